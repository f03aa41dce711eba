/*
 * Runs the purchase-order program and returns the frame's exit code.
 */
#include "buybook/buybook_program.h"

int main(int argc, char** argv) { return frame::RunProgram(argc, argv, buybook::MakeProgram()); }
