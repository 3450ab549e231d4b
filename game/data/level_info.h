#pragma once
// The best score of one level.
#include <cstdint>

class LEVEL_INFO
{
  public:
    int32_t pack = 0;  // 1 to 6
    int32_t level = 0; // 1 to 20
    int64_t MaxScore = 0;

    bool operator==(const LEVEL_INFO&) const = default;
};
