#include "data/RecordCount.h"

#include "extension/io/IOHelper.h"

int readRecordCount(FILE* file, int elementBytes)
{
    if (!file) return 0;
    int count = IOHelper::readInt(file);
    bool ended = std::feof(file) != 0;
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(file);
    long left = end - here;
    if (ended || count < 0 || static_cast<long long>(count) * elementBytes > left) {
        std::fgetc(file);  // at the end: the stream reports that it ended (the seeks forgot it)
        return 0;
    }
    std::fseek(file, here, SEEK_SET);
    return count;
}
