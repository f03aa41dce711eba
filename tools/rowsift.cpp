// ROWSIFT: the outside sort program of the description index. Reads TEMP.DAT in the
// current directory and writes DESCDEX.DAT with every line unchanged, ascending by the
// unsigned bytes of columns 1-19, lines with equal descriptions in their TEMP.DAT order,
// CR LF line ends, through a temporary file and a rename. Exit status 0, or 1 with a
// message on standard error and DESCDEX.DAT untouched.
#include "tools/sort/line_sort.h"

int main() {
    return linesort::SortLines({"rowsift", "TEMP.DAT", "DESCDEX.DAT", "DESCDEX.DAT.ROWSIFT", 19});
}
