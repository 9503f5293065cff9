#pragma once
// The text form of the arcade progress: one block per map, "*" then one "+open-star-score" entry per level,
// e.g. "*+1-3-6100+1-0-0+0-0-0*+0-0-0".
#include <map>
#include <string>
#include <vector>

#include "shell/MapData.h"

namespace progress_text {

using Maps = std::map<int, std::vector<MapDataRef>>;  // map key 1, 2, ... -> its levels in order

// Fresh progress: `maps` blocks of `levelsPerMap` entries, only the very first level open.
std::string Fresh(int maps, int levelsPerMap);

// Reads the whole text into `out` (emptied first). False, with what went wrong in `why`, when a piece is
// missing, a number is not a plain decimal integer, or a value is out of its range; `out` is then empty.
// Pieces after the third of a level entry are ignored.
bool Parse(const std::string& text, Maps& out, std::string& why);

std::string Write(const Maps& maps);

}  // namespace progress_text
