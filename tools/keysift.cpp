// KEYSIFT: the outside sort program of the cost of goods detail. Sorts the lines of
// TEMP.DAT in the current directory in ascending byte order of the whole line (trailing
// blanks count, no case folding) and rewrites it with CR LF line ends through a
// temporary file and a rename. Exit status 0, or 1 with a message on standard error.
#include "tools/sort/line_sort.h"

int main() { return linesort::SortLines({"keysift", "TEMP.DAT", "TEMP.DAT", "TEMP.DAT.KEYSIFT"}); }
