#pragma once
// Start of the windowed program: creates the application, the windows in their order and runs
// the event loop.

int Programmstart(int argc, char** argv);
