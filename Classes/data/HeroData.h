// HeroData: the hero's part of the records; it has no fields of its own and is not saved.
#pragma once

#include "data/XData.h"

class HeroData : public XData {
public:
    static HeroData* shared();
    static void purgeShared();

    void resetData() override {}
    void readData(FILE*) override {}
    void writeData(FILE*) override {}

private:
    HeroData() = default;
};
