#pragma once
// The small scene the game starts in: it shows the title at once and opens the main scene shortly after.
#include "platform/Component.h"
#include "platform/Runtime.h"

namespace app {

inline constexpr const char* kBootScene = "Boot";

class Loading : public plat::Component {
  public:
    static constexpr double kWaitSeconds = 1.5;
    void Start() override;
};

void RegisterBootScene(plat::Runtime& rt);

}  // namespace app
