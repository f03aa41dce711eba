/*
 * Hands the command line and the ranklist hooks to RunProgram.
 */
#include "ranklist/ranklist_program.h"

int main(int argc, char** argv) { return frame::RunProgram(argc, argv, ranklist::MakeProgram()); }
