#pragma once
// The one finger and the keys. Backends queue raw events; at the start of each frame Dispatch turns them
// into a press (on the frame the finger goes down), a drag report on every later frame while it is held,
// moved or not, and a release (alone on its frame). The front-most enabled target under the finger takes
// the touch: UI widgets before the world; a visible UI group with touches on blocks the table beneath it.
#include <deque>
#include <memory>
#include <set>
#include <string>

#include "platform/Types.h"

namespace plat {

class Scene;
class Node;
class TouchArea;
class UiElement;

struct FingerEvent {
    enum Type { Down, Move, Up } type;
    Vec2 px;  // window pixels, origin top left, y down
};

class Input {
  public:
    static Input& Get();

    void QueueFinger(FingerEvent e) { queue_.push_back(e); }
    void QueueKey(const std::string& name) { pendingKeys_.insert(name); }
    // True on the frame the key went down ("escape" is the device back key).
    bool GetKeyDown(const std::string& name) const { return keys_.count(name) > 0; }
    bool TouchHeld() const { return held_ || pendingRelease_; }
    bool HasQueued() const { return !queue_.empty() || !pendingKeys_.empty() || pendingRelease_; }
    Vec2 FingerPosition() const { return pos_; }

    void Dispatch(Scene& scene);
    void Reset();

    // What the finger would hit at px (for tests and tools): the UI node or world node, or nullptr.
    Node* HitTest(Scene& scene, Vec2 px, TouchArea** area, UiElement** element);

  private:
    void Press(Scene& scene, Vec2 px);
    void Release(Scene& scene, Vec2 px);

    std::deque<FingerEvent> queue_;
    std::set<std::string> pendingKeys_, keys_;
    bool held_ = false;
    bool pendingRelease_ = false;
    Vec2 pos_{};
    Vec2 pressPos_{};
    TouchArea* area_ = nullptr;
    UiElement* element_ = nullptr;
    std::weak_ptr<int> targetLife_;
};

}  // namespace plat
