#pragma once
// One arcade level's record: its number within its map, the stars and score of its latest win and whether
// it is still locked. The progress table, the level buttons and the level being played share the same
// records, so a change through any of them is a change of the table.
#include <memory>

class MapData {
  public:
    MapData(int level, int open, int star, int score)
        : Level(level), Star(star), Score(score), IsLock(open == 0) {}

    int Level = 0;  // 1-based within its map
    int Star = 0;
    int Score = 0;  // 0 until the level is won
    bool IsLock = true;
};

using MapDataRef = std::shared_ptr<MapData>;
