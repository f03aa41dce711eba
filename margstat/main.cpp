/*
 * Runs the hooks of MakeProgram in the frame and returns its exit code.
 */
#include "margstat/margstat_program.h"

int main(int argc, char** argv) { return frame::RunProgram(argc, argv, margstat::MakeProgram()); }
