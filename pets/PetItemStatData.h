#pragma once
// The option totals over every cat: the summed values and the number of entries, per option kind.

#include <map>

#include "foundation/Dev.h"

struct PetItemStatData {
  std::map<Dev::ClassStatType, float> data;   // every kind present
  std::map<Dev::ClassStatType, int> keyValue;  // entries counted, every kind present

  PetItemStatData() {
    for (int i = 0; i < Dev::GetEnumCount<Dev::ClassStatType>(); ++i) {
      data[static_cast<Dev::ClassStatType>(i)] = 0;
      keyValue[static_cast<Dev::ClassStatType>(i)] = 0;
    }
  }
  PetItemStatData(std::map<Dev::ClassStatType, float> totals, std::map<Dev::ClassStatType, int> counts)
      : data(std::move(totals)), keyValue(std::move(counts)) {}
};
