// XData: a part of the save records that can reset itself to defaults, read itself from an
// open record stream and write itself to one.
#pragma once

#include <cstdio>

class XData {
public:
    virtual ~XData() = default;
    virtual void resetData() = 0;
    virtual void readData(FILE* file) = 0;
    virtual void writeData(FILE* file) = 0;
};
