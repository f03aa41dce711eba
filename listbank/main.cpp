/*
 * Starts the report printer by handing its hooks to the frame.
 */
#include "listbank/listbank_program.h"

int main(int argc, char** argv) { return frame::RunProgram(argc, argv, listbank::MakeProgram()); }
