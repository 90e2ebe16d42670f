/*
 * Hands the command line to the editor and returns its result.
 */
#include "shell/startup.h"

int main(int argc, char** argv) { return orvel::ui::RunEditor(argc, argv); }
