// The arcade map's, the level buttons' and the card backs' part of the headless state dump.
#include <cmath>
#include <string>

#include "app/ArcadeScreens.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiScrollView.h"
#include "shell/CardBackValue.h"
#include "shell/CardPackController.h"
#include "shell/LevelController.h"
#include "shell/MapsController.h"
#include "shell/PopUpMsgController.h"
#include "shell/SceneManager.h"

namespace app {
namespace {
// Three decimals keep the dump short: 12.34567 becomes 12.346.
float R3(float v) {
    return std::round(v * 1000.f) / 1000.f;
}

struct Spot {
    float px, py;
    bool shown;  // drawn and able to take a touch
};

// Gives the node's centre with y turned over, since the canvas counts y from the bottom and the
// dump from the top: on a 960-pixel-high screen, a rectangle at y 100 and 40 high has its centre
// at 120 and gets py 840. The flag doesn't test whether the node lies on the screen; DumpArcade
// adds that for levels.
Spot Where(plat::Scene& scene, plat::Node* n) {
    const plat::Rect r = n->CanvasRect();
    const bool shown = n->activeInHierarchy() && n->EffectiveAlpha() > 0 && n->TouchesAllowed();
    return {R3(r.x + r.width / 2), R3(scene.screenHeight() - (r.y + r.height / 2)), shown};
}

// A node without a UiButton is still listed, as not interactable. Entries are keyed by name, so a
// repeated name replaces the earlier entry.
void AddButton(nlohmann::json& game, const std::string& name, plat::Node* n, const Spot& s) {
    auto* b = n->GetComponent<plat::UiButton>();
    game["buttons"][name] = {{"interactable", b && b->interactable()}, {"px", s.px}, {"py", s.py}};
}
}  // namespace

// Without a SceneManager the game object stays untouched, and a missing controller leaves out its
// own keys, so a reader must allow for their absence.
void DumpArcade(plat::Scene& scene, nlohmann::json& game) {
    using nlohmann::json;
    SceneManager* sm = SceneManager::instance;
    if (!sm) return;
    if (!game.contains("buttons")) game["buttons"] = json::object();
    // If `popups` doesn't exist yet, push_back turns the new null value into an array.
    if (sm->PopUpMsgController && SceneManager::IsVisible(sm->PopUpMsgController->Alpha))
        game["popups"].push_back("PopUpMsgController");
    if (MapsController* maps = sm->mapsController) {
        int active = -1;
        for (size_t i = 0; i < maps->miniMap.size(); ++i)
            if (maps->miniMap[i] && maps->miniMap[i]->activeSelf()) active = active < 0 ? int(i) : -2;
        game["map"] = {{"page", maps->currentMap},
                       {"scroll", maps->scrollView ? maps->scrollView->value() : 0.f},
                       {"miniMap", active},
                       {"gliding", maps->gliding()},
                       {"currentLevelUnlock", maps->CurrentLevelUnlock}};
        // With no scroll view this stays a zero rectangle, and only a centre at exactly x 0 would
        // count as in view.
        plat::Rect view{};
        if (maps->scrollView && maps->scrollView->node()) view = maps->scrollView->node()->CanvasRect();
        json levels = json::array();
        for (LevelController* lc : maps->CurrentLevelList) {
            if (!lc || !lc->node()) continue;
            Spot s = Where(scene, lc->node());
            const plat::Rect r = lc->node()->CanvasRect();
            const float cx = r.x + r.width / 2;
            // Only the centre's x is compared, edges included: in a view from 0 to 540, a level
            // centred at 540 counts and one at 541 doesn't, even if part of it still shows.
            s.shown = s.shown && cx >= view.x && cx <= view.x + view.width;
            const auto& kids = lc->node()->children();
            // The size is tested before the index, so a level with too few children reads as not
            // played.
            const bool played = kids.size() > LevelController::kPlayedChild &&
                                kids[LevelController::kPlayedChild]->activeSelf();
            levels.push_back({{"level", lc->Level},
                              {"open", !lc->IsLock},
                              {"stars", lc->Star},
                              {"score", lc->mapData ? lc->mapData->Score : 0},
                              {"played", played},
                              {"px", s.px},
                              {"py", s.py},
                              {"visible", s.shown}});
            // `levels` keeps the ones scrolled away too, but `buttons` gets only those that can be
            // pressed where they are.
            if (s.shown)
                AddButton(game, "OnThisLevelClick(" + std::to_string(lc->Level) + ")", lc->node(), s);
        }
        game["levels"] = std::move(levels);
    }
    if (CardPackController* cards = sm->CardPackController) {
        json backs = json::array();
        plat::SettingsStore* store = plat::Runtime::Get() ? &plat::Runtime::Get()->store() : nullptr;
        for (CardBackValue* item : cards->CardBackItemController) {
            if (!item || !item->node()) continue;
            const Spot s = Where(scene, item->node());
            const int i = item->IndexCard;
            // `available` comes from the saved settings, while the next two report which marks are
            // switched on: BlockCard is the chosen frame and UnlockCard the padlock veil, so an
            // active UnlockCard means locked.
            backs.push_back(
                {{"index", i},
                 {"available", store && store->GetInt(CardPackController::AvailabilityKey(i)) == 1},
                 {"chosen", item->BlockCard && item->BlockCard->activeSelf()},
                 {"locked", item->UnlockCard && item->UnlockCard->activeSelf()},
                 {"px", s.px},
                 {"py", s.py}});
            if (s.shown) AddButton(game, "OnCardBackClick(" + std::to_string(i) + ")", item->node(), s);
        }
        game["cardBacks"] = std::move(backs);
    }
}

}  // namespace app
