/*
 * Gathers a snapshot of the running game into one JSON object, reading the board model, table,
 * play screen and shell through their static instances. An instance that doesn't exist yet is
 * tolerated: some keys are then left out, others get an empty or zero value, so a reader must
 * allow for both. Cards and the stock reach pixels through the camera, while buttons are computed
 * from their canvas rectangles.
 */
#include "app/GameStateDump.h"

#include <cmath>

#include "app/AdScreen.h"
#include "engine/Compute.h"
#include "engine/Config.h"
#include "engine/GameData.h"
#include "platform/Scene.h"
#include "platform/TouchArea.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiText.h"
#include "play/DealFinder.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "play/WinCheck.h"
#include "shell/CardPackController.h"
#include "shell/HomeController.h"
#include "shell/LoadingController.h"
#include "shell/MapsController.h"
#include "shell/PopUpRateController.h"
#include "shell/SceneManager.h"
#include "shell/SettingController.h"
#include "table/Card.h"
#include "table/DrawCard.h"
#include "table/Table.h"

namespace app {
namespace {
// Rounds to three decimals: 1.23456 becomes 1.235.
float R3(float v) {
    return std::round(v * 1000.f) / 1000.f;
}

// The two braced numbers form a JSON array, x first, which is why callers can index the result
// with 0 and 1.
nlohmann::json Pixel(plat::Scene& scene, plat::Vec2 world) {
    const plat::Vec2 p = scene.camera().WorldToScreen(world);
    return {R3(p.x), R3(p.y)};
}
}  // namespace

namespace {
// The topmost screen that is shown (at its place): during a cross-fade the one leaving until it has
// left, though it takes no touches any more.
std::string VisibleScreen() {
    SceneManager* sm = SceneManager::instance;
    if (!sm) return "";
    // A screen counts as shown only when its local position is exactly zero. Alpha plays no part,
    // so a screen must be moved away from zero to stop being reported.
    auto shown = [](const plat::UiGroup* g) {
        return g && g->node()->localPosition().x == 0 && g->node()->localPosition().y == 0;
    };
    // The order of these tests decides the answer when several screens sit at zero: Loading wins
    // over all the others, and PlayGame is named only if none of the rest is in place.
    if (sm->LoadingController && shown(sm->LoadingController->Loading)) return "Loading";
    if (sm->HomeController && shown(sm->HomeController->Alpha)) return "Home";
    if (sm->mapsController && shown(sm->mapsController->map)) return "Map";
    if (sm->CardPackController && shown(sm->CardPackController->CardBackController)) return "CardBacks";
    if (sm->SettingController && shown(sm->SettingController->Setting)) return "Settings";
    if (sm->PlayGameController && shown(sm->PlayGameController->PlayGame)) return "PlayGame";
    return "";
}
}  // namespace

nlohmann::json DumpGame(plat::Scene& scene, const std::multimap<std::string, plat::UiButton*>& buttons) {
    using nlohmann::json;
    json g = json::object();
    Compute* c = Compute::m_Instance;
    Table* t = Table::m_Instance;
    PlayGameController* p = PlayGameController::instance;
    DrawCard* d = t ? t->m_CardDraw : nullptr;
    // Without a Compute instance these keys are missing altogether, not empty.
    if (c) {
        g["collums"] = json::array();
        for (auto& col : c->Collums) g["collums"].push_back(col);
        // Copied into vectors of int so that the entries are written as numbers.
        g["cardFlip"] = json(std::vector<int>(c->CardFlip.begin(), c->CardFlip.end()));
        g["lastCardCollums"] = json(std::vector<int>(c->LastCardCollums.begin(), c->LastCardCollums.end()));
        g["undo"] = json::array();
        for (auto& u : c->m_Undo)
            g["undo"].push_back({{"Index", u.Index},
                                 {"Collum", u.Collum},
                                 {"CollumDes", u.CollumDes},
                                 {"ListCard", u.ListCard},
                                 {"IsFlip", u.IsFlip}});
        g["hints"] = json::array();
        for (auto& h : c->m_Hint)
            g["hints"].push_back(
                {{"Index", h.Index}, {"Collum", h.Collum}, {"ListDes", h.ListDes}, {"ListCard", h.ListCard}});
    }
    // The draw pile is reached through the table, so both lists are empty when either is missing.
    g["stock"] = d ? json(d->ListCardResult) : json::array();
    g["waste"] = d ? json(d->ListCardDrawed) : json::array();
    g["moveCount"] = p ? p->m_MoveCount : 0;
    g["moveText"] = p && p->MoveText ? p->MoveText->text() : "";
    g["time"] = p ? p->m_Time : 0;
    g["timeText"] = p && p->TimeText ? p->TimeText->text() : "";
    g["isClickCard"] = Config::IsClickCard;
    g["chiaBai"] = t ? t->ChiaBai : false;
    g["isShowAnimation"] = t ? t->isShowAnimation : false;
    g["isAuto"] = p ? p->isAuto : false;
    g["modeDraw"] = static_cast<int>(GameData::MODEDRAW);

    // Created up front so that the key exists even with nothing open. Names are added in the order
    // of the checks, here and further down, which says nothing about which popup lies on top.
    g["popups"] = json::array();
    if (p) {
        if (p->AutoWinPopUp && p->AutoWinPopUp->activeSelf()) g["popups"].push_back("AutoWinPopUp");
        if (p->LosePopUp && p->LosePopUp->activeSelf()) g["popups"].push_back("LosePopUp");
    }
    if (PopupController::instance && PopupController::instance->isShown())
        g["popups"].push_back("PopupController");
    if (WinCheck::instance && WinCheck::instance->noticeShown()) g["popups"].push_back("NoWinNotice");
    g["winCheck"] = {{"pending", WinCheck::instance && WinCheck::instance->pending()},
                     {"verdict", WinCheck::instance ? WinCheck::instance->verdict() : ""}};
    g["winnableDeals"] = {{"on", DealFinder::On()},
                          {"pending", DealFinder::instance && DealFinder::instance->pending()},
                          {"ready", DealFinder::instance && DealFinder::instance->ready()}};
    if (PopUpRateController::instance && PopUpRateController::instance->isShown())
        g["popups"].push_back("PopUpRateController");
    if (SceneManager* sm = SceneManager::instance) {
        // Any mode other than Arcade is written as "Classis".
        g["mode"] = sm->m_GameMode == SceneManager::eGameMode::Arcade ? "Arcade" : "Classis";
        g["currentLevel"] = sm->CurrentLevel;
    }
    g["screen"] = VisibleScreen();
    g["settingsPanel"] = SettingController::ActivePanel();
    g["stats"] = json::array();
    if (SceneManager::instance && SceneManager::instance->SettingController)
        for (plat::UiText* t : SceneManager::instance->SettingController->gameData)
            g["stats"].push_back(t ? t->text() : "");
    AddAdState(g);
    g["buttons"] = json::object();
    for (auto& [name, b] : buttons) {
        // Inactive and fully transparent buttons are left out. Among visible buttons sharing a
        // handler name, the later one replaces the earlier, as the JSON object holds one entry per
        // name.
        if (!b || !b->node()->activeInHierarchy() || b->node()->EffectiveAlpha() <= 0) continue;
        const plat::Rect r = b->node()->CanvasRect();
        // Gives the button's centre, with y turned round to count from the top: on a 960 high
        // screen, a rectangle at y 100 with height 80 has its centre at 140, so py is 820.
        g["buttons"][name] = {{"interactable", b->interactable()},
                              {"px", R3(r.x + r.width / 2)},
                              {"py", R3(scene.screenHeight() - (r.y + r.height / 2))}};
        if (name == "WinnableDeals") g["buttons"][name]["on"] = DealFinder::On();
    }
    // The key is absent when there is no draw pile to point at.
    if (d && d->node()) {
        const auto px = Pixel(scene, d->node()->WorldPosition().xy());
        g["stockPx"] = px;
    }
    g["cards"] = json::array();
    if (t) {
        for (int v = 0; v < GameData::NUMBER_CARD; ++v) {
            Card* card = t->Cards[v];
            // Missing cards are skipped, so a position in the list needn't equal the card's value;
            // look cards up by "value".
            if (!card || !card->node()) continue;
            const plat::Vec3 w = card->node()->WorldPosition();
            const auto px = Pixel(scene, w.xy());
            // x, y and z are world coordinates, while px and py are the same point in screen
            // pixels.
            g["cards"].push_back({{"value", card->Value()},
                                  {"collum", card->Collum()},
                                  {"index", card->Index()},
                                  {"faceUp", card->isFlip()},
                                  {"x", R3(w.x)},
                                  {"y", R3(w.y)},
                                  {"z", R3(w.z)},
                                  {"px", px[0]},
                                  {"py", px[1]},
                                  {"touch", card->m_Box && card->m_Box->enabled()},
                                  {"hint", card->m_Border && card->m_Border->activeSelf()}});
        }
    }
    return g;
}

}  // namespace app
