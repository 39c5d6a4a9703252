#pragma once
// The headless picture export:
//   tafelgrafix --export BILD [--size BREITExHOEHE] [--bereich XMIN XMAX YMIN YMAX] [TERMZEILE ...]
// argv[1] is "--export". Returns the exit code: 0 written, 1 the file could not be written,
// 2 bad arguments.

int ExportModus(int argc, char** argv);
