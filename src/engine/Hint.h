#pragma once
// One suggested move: the run to move and every place that could take it, with the spot it would land on.
#include <vector>

#include "platform/Types.h"

struct Hint {
    int Index = 0;                    // deepest card of the run in its column; 0 for the waste
    int Collum = 0;                   // source tableau column; 0 for the waste
    std::vector<int> ListDes;         // foundations first, then tableau columns, each ascending
    std::vector<plat::Vec3> ListPos;  // landing spot of each entry of ListDes
    std::vector<int> ListCard;        // the run, deepest first
};
