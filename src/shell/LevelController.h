#pragma once
// One level button of the arcade map: its number, its stars, the lock, and a marker once it has been
// played. It shares its record with the progress table, so a win written through the record shows here
// the next time the map is opened.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Picture.h"
#include "shell/MapData.h"

namespace plat {
class UiImage;
class UiText;
}  // namespace plat

class LevelController : public plat::Component {
  public:
    bool IsLock = true;
    int Level = 0;  // 0-based over all maps
    int Star = 0;
    MapDataRef mapData;

    std::array<plat::PictureRef, 2> lockImages;  // [0] open, [1] locked
    std::array<plat::PictureRef, 2> starImg;     // [0] empty, [1] earned
    plat::UiText* LevelText = nullptr;
    std::vector<plat::UiImage*> StarList;
    plat::UiImage* Block = nullptr;
    // The button's own child nodes the binding switches: 0, 1 and 2 carry the stars, 4 the played marker.
    static constexpr int kPlayedChild = 4;

    void InitData(const MapDataRef& _mapData, int _mapLevel);
    void OnThisLevelClick();
    void InitOnNextLevel();
};
