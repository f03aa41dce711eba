/*
 * Runs the program built by MakeProgram and returns its exit code.
 */
#include "stockpad/stockpad_program.h"

int main(int argc, char** argv) { return frame::RunProgram(argc, argv, stockpad::MakeProgram()); }
