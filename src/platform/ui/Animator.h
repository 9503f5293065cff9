#pragma once
// Named animation clips on a UI node ("Open", "Close": a short scale-and-fade). A clip drives the node's
// scale and the alpha of its UI group over its length, in real seconds so popups animate while game
// time is stopped.
#include <functional>
#include <map>
#include <string>

#include "platform/Component.h"

namespace plat {

struct AnimationClip {
    float length = 0.25f;  // seconds
    // t runs 0..1; `node` carries the animator (its group alpha), `scaled` is what the clip scales.
    std::function<void(Node& node, Node& scaled, float t)> apply;
};

namespace clips {
AnimationClip Open();   // scale 0.85 -> 1, alpha 0 -> 1, eased out, 0.25 s
AnimationClip Close();  // scale 1 -> 0.85, alpha 1 -> 0, 0.2 s
}  // namespace clips

class Animator : public Component {
  public:
    Animator();  // comes with "Open" and "Close"
    ~Animator() override;
    // Clips playing anywhere: the loop keeps running frames while any is.
    static int PlayingCount() { return playing_; }
    void AddClip(const std::string& name, AnimationClip clip) { clips_[name] = std::move(clip); }
    bool Play(const std::string& name);  // false when there is no such clip
    float ClipLength(const std::string& name) const;
    bool playing() const { return !current_.empty(); }
    const std::string& current() const { return current_; }
    void Update() override;

    // What the clips scale: the animator's own node unless set (a popup scales its panel, not the
    // full-screen shade behind it).
    Node* scaleTarget = nullptr;

  private:
    std::map<std::string, AnimationClip> clips_;
    void Finish();
    static inline int playing_ = 0;
    std::string current_;
    float elapsed_ = 0;
};

}  // namespace plat
