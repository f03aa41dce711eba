/*
 * Builds the till program and returns the frame's result as exit code.
 */
#include "tillslip/tillslip_program.h"

int main(int argc, char** argv) { return frame::RunProgram(argc, argv, tillslip::MakeProgram()); }
