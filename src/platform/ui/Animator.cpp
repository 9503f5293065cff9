/*
 * Plays named clips on a node, one at a time per animator. Play applies the first frame at once,
 * Update advances the clip by unscaled time with t clamped to 1, and Finish ends it. The static
 * playing_ rises only when an idle animator starts and falls in Finish.
 */
#include "platform/ui/Animator.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/Time.h"
#include "platform/ui/UiGroup.h"

namespace plat {
namespace clips {
namespace {
void ScaleFade(Node& n, Node& scaled, float scale, float alpha) {
    scaled.SetLocalScale({scale, scale});
    auto* g = n.GetComponent<UiGroup>();
    if (!g) g = n.AddComponent<UiGroup>();
    g->SetAlpha(alpha);
}
float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}
}  // namespace

AnimationClip Open() {
    return {0.25f, [](Node& n, Node& scaled, float t) {
                const float e = EaseOut(t);
                // Halfway, t = 0.5 gives e = 0.75: scale 0.9625, alpha 0.75.
                ScaleFade(n, scaled, 0.85f + 0.15f * e, e);
            }};
}
AnimationClip Close() {
    return {0.2f, [](Node& n, Node& scaled, float t) { ScaleFade(n, scaled, 1.f - 0.15f * t * t, 1.f - t); }};
}
}  // namespace clips

Animator::Animator() {
    clips_["Open"] = clips::Open();
    clips_["Close"] = clips::Close();
}

Animator::~Animator() {
    Finish();
}

void Animator::Finish() {
    // The guard lets the destructor call this after a clip has ended without lowering the count
    // twice.
    if (!current_.empty()) --playing_;
    current_.clear();
}

bool Animator::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end()) return false;
    // Replacing a running clip leaves the count as it is.
    if (current_.empty()) ++playing_;
    current_ = name;
    elapsed_ = 0;
    if (it->second.apply && node()) it->second.apply(*node(), scaleTarget ? *scaleTarget : *node(), 0.f);
    return true;
}

float Animator::ClipLength(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? 0.f : it->second.length;
}

void Animator::Update() {
    if (current_.empty()) return;
    auto it = clips_.find(current_);
    if (it == clips_.end()) {
        Finish();
        return;
    }
    elapsed_ += Time::unscaledDeltaTime();
    // The floor avoids dividing by zero for a clip of length 0.
    const float len = std::max(1e-4f, it->second.length);
    const float t = std::min(1.f, elapsed_ / len);
    if (it->second.apply) it->second.apply(*node(), scaleTarget ? *scaleTarget : *node(), t);
    if (t >= 1.f) Finish();
}

}  // namespace plat
