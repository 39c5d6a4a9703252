#include "cli.h"
#include "mainwindow/programm.h"

int main(int argc, char** argv) {
    int code = KommandozeilenModus(argc, argv);
    if (code >= 0) return code;
    return Programmstart(argc, argv);
}
