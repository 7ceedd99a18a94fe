#include "data/RecordCount.h"

#include "extension/io/IOHelper.h"

int readRecordCount(FILE* file, int elementBytes)
{
    if (!file) return 0;
    int count = IOHelper::readInt(file);
    long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return 0;
    long end = std::ftell(file);
    long left = end - here;
    if (count < 0 || static_cast<long long>(count) * elementBytes > left) return 0;  // stays at the end
    std::fseek(file, here, SEEK_SET);
    return count;
}
