#pragma once
// A rectangular touch area on a world node. The input dispatch sends it one press, then a drag report
// on every later frame while the touch is held (moved or not), then one release. Only the press needs
// the area enabled: once a touch has been taken, it is followed to its release even if the area is
// switched off meanwhile, so the game never loses the end of a touch.
#include <functional>

#include "platform/Component.h"
#include "platform/Types.h"

namespace plat {

class TouchArea : public Component {
  public:
    using Handler = std::function<void(Vec2 screenPx)>;

    explicit TouchArea(Vec2 localSize = {1, 1}) : size_(localSize) {}

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    Vec2 size() const { return size_; }  // world units at scale 1, centred on the node
    void SetSize(Vec2 s) { size_ = s; }

    Handler onPress, onDrag, onRelease;

  private:
    bool enabled_ = true;
    Vec2 size_;
};

}  // namespace plat
