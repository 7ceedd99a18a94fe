// Reading list counts from a save record without trusting them.
#pragma once

#include <cstdio>

// Reads a list count written before `elementBytes`-sized entries. A count that is negative
// or larger than what is left of the file can hold cannot come from the writer: it is
// treated as the end of the file (the stream is moved to its end and reports it through
// feof, and 0 is returned), so nothing is read or allocated past the file.
int readRecordCount(FILE* file, int elementBytes = 4);
