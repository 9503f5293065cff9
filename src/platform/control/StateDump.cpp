/*
 * Describes the running game as one JSON object for tests and tools. DumpState collects the
 * clocks, store, sounds, links, log and the game's own state, and DumpNodes adds the scene as a
 * flat array. DumpNode fills that array by walking the world tree and then the UI tree, each
 * parent before its children. Positions are given both in the node's own units and as a centre and
 * size on the screen.
 */
#include "platform/control/StateDump.h"

#include <cmath>

#include "platform/LinkOpener.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"
#include "platform/Time.h"
#include "platform/TouchArea.h"
#include "platform/audio/AudioOutput.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiSlider.h"
#include "platform/ui/UiText.h"

namespace plat {
namespace {
// Rounds to three decimals, so 1.23456 becomes 1.235. The JSON library stores the float as a
// double and may print further digits, so compare with a tolerance.
float Round3(float v) {
    return std::round(v * 1000.f) / 1000.f;
}

// An inactive node hides its whole subtree. An active node that neither draws nor reacts to touch
// is left out itself, but its children are still visited.
void DumpNode(Runtime& rt, Node& n, nlohmann::json& out) {
    if (!n.activeSelf()) return;
    Scene& scene = rt.scene();
    nlohmann::json j;
    bool draws = false, touches = false;
    if (n.isUi()) {
        const Rect r = n.CanvasRect();
        const float H = static_cast<float>(scene.screenHeight());
        const Vec3 lp = n.localPosition();
        j["x"] = Round3(lp.x);
        j["y"] = Round3(lp.y);
        j["z"] = Round3(lp.z);
        j["px"] = Round3(r.x + r.width * 0.5f);
        // The rectangle's y counts up from the bottom, while py counts down from the top. With a
        // height of 1920, y 100 and a rectangle 50 high, the centre is at 1920 - 125 = 1795.
        j["py"] = Round3(H - (r.y + r.height * 0.5f));
        j["pw"] = Round3(r.width);
        j["ph"] = Round3(r.height);
        j["alpha"] = Round3(n.EffectiveAlpha());
        if (auto* img = n.GetComponent<UiImage>(); img && img->picture()) {
            j["picture"] = img->picture()->name;
            draws = true;
        }
        if (auto* t = n.GetComponent<UiText>()) {
            j["text"] = t->text();
            draws = true;
        }
        auto* el = n.GetComponent<UiElement>();
        auto* b = n.GetComponent<UiButton>();
        const bool reacts = b || n.GetComponent<UiSlider>() || n.GetComponent<UiScrollView>();
        if (reacts) {
            touches = true;
            // Written only for nodes with a button, slider or scroll view. False means the node is
            // listed but takes no touch now.
            j["touch"] = el && el->raycastTarget() && n.TouchesAllowed();
        }
        if (b) j["interactable"] = b->interactable();
        if (auto* s = n.GetComponent<UiSlider>()) j["value"] = Round3(s->value());
        if (auto* s = n.GetComponent<UiScrollView>()) j["value"] = Round3(s->value());
    } else {
        const Vec3 p = n.WorldPosition();
        j["x"] = Round3(p.x);
        j["y"] = Round3(p.y);
        j["z"] = Round3(p.z);
        const Vec2 c = scene.camera().WorldToScreen(p.xy());
        const float ppu = scene.camera().PixelsPerUnit();
        j["px"] = Round3(c.x);
        j["py"] = Round3(c.y);
        Vec2 size{};
        if (auto* s = n.GetComponent<Sprite>(); s && s->picture()) {
            j["picture"] = s->picture()->name;
            j["alpha"] = Round3(s->color().a);
            size = s->BoundsSize();
            draws = true;
        }
        if (auto* a = n.GetComponent<TouchArea>()) {
            j["touch"] = a->enabled();
            touches = true;
            if (!draws) {
                // The area's own size counts only when no sprite picture has set one. An area 2 by
                // 1 at scale 1.5 and 100 pixels per unit gives 300 by 150.
                const Vec2 ws = n.WorldScale();
                size = {a->size().x * ws.x, a->size().y * ws.y};
            }
        }
        // A mirrored node can have a negative scale; its size must still come out positive.
        j["pw"] = Round3(std::fabs(size.x) * ppu);
        j["ph"] = Round3(std::fabs(size.y) * ppu);
    }
    if (draws || touches) {
        j["path"] = n.Path();
        out.push_back(std::move(j));
    }
    // The entry was moved into the array above, so j must not be used from here on.
    for (auto& c : n.children()) DumpNode(rt, *c, out);
}
}  // namespace

nlohmann::json DumpNodes(Runtime& rt) {
    // Starts as an array, because a default JSON value would be written as null when nothing is
    // listed.
    nlohmann::json nodes = nlohmann::json::array();
    DumpNode(rt, *rt.scene().worldRoot(), nodes);
    DumpNode(rt, *rt.scene().uiRoot(), nodes);
    return nodes;
}

nlohmann::json DumpState(Runtime& rt) {
    nlohmann::json s;
    s["time"] = Time::realtimeSinceStartup();
    s["gameTime"] = Time::time();
    s["frame"] = Time::frameCount();
    s["nodes"] = DumpNodes(rt);
    s["store"] = rt.store().Dump();
    nlohmann::json sounds = nlohmann::json::array();
    for (auto& r : AudioOutput::Get().TakeRecorded())
        sounds.push_back({{"clip", r.clip}, {"kind", r.kind}, {"volume", Round3(r.volume)}});
    s["sounds"] = sounds;
    s["links"] = rt.links().TakeOpened();
    s["log"] = Log::TakeRecent();
    // The "game" key is missing when the game has set no callback, so readers must allow for that.
    if (rt.gameState) s["game"] = rt.gameState();
    return s;
}

}  // namespace plat
