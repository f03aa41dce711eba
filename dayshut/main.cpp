/*
 * Runs the dayshut program under frame; RunProgram's result becomes the exit status.
 */
#include "dayshut/dayshut_program.h"

int main(int argc, char** argv) { return frame::RunProgram(argc, argv, dayshut::MakeProgram()); }
