#include "play/DealSave.h"

#include "engine/Compute.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Tweener.h"
#include "platform/store/SettingsStore.h"
#include "play/PlayGameController.h"
#include "play/PopupController.h"
#include "shell/SceneManager.h"
#include "table/DrawCard.h"
#include "table/Table.h"

DealSave* DealSave::instance = nullptr;

namespace {
plat::SettingsStore* Store() {
    plat::Runtime* rt = plat::Runtime::Get();
    return rt ? &rt->store() : nullptr;
}
}  // namespace

DealSave::~DealSave() {
    if (instance == this) instance = nullptr;
}

void DealSave::Awake() {
    instance = this;
}

DealText DealSave::Capture() {
    DealText d;
    if (const Compute* c = Compute::m_Instance) {
        d.Collums = c->Collums;
        d.CardFlip = c->CardFlip;
        d.History = c->m_Undo;
        d.ClockStarted = !c->isFirstTouch;
    }
    if (const Table* t = Table::m_Instance; t && t->m_CardDraw) {
        d.Stock = t->m_CardDraw->ListCardResult;
        d.Waste = t->m_CardDraw->ListCardDrawed;
    }
    if (const PlayGameController* p = PlayGameController::instance) {
        d.Time = p->m_Time;
        d.Moves = p->m_MoveCount;
        d.UndoPressed = p->isUndoPressed;
        d.LoseCounted = p->isLoseCounted;
        d.Auto = p->isAuto;
    }
    if (const SceneManager* sm = SceneManager::instance) {
        d.Arcade = sm->m_GameMode == SceneManager::eGameMode::Arcade;
        d.Level = d.Arcade ? sm->CurrentLevel : 0;
    }
    d.ModeDraw = GameData::MODEDRAW;
    return d;
}

bool DealSave::Settled() {
    const Table* t = Table::m_Instance;
    const Compute* c = Compute::m_Instance;
    const PlayGameController* p = PlayGameController::instance;
    if (!t || !c || !p || !p->isPlayGame) return false;
    if (!t->isDealt || t->ChiaBai || t->isShowAnimation || !Table::Result.empty() || c->isDrag) return false;
    if (PopupController::instance && PopupController::instance->isShown()) return false;
    const plat::Tweener& tweener = plat::Tweener::Get();
    for (const Card* card : t->Cards)
        if (card && tweener.Moving(card->node())) return false;
    return true;
}

bool DealSave::Won() {
    const Compute* c = Compute::m_Instance;
    if (!c) return false;
    size_t home = 0;
    for (int f = GameData::NUMBER_COLLUM; f < GameData::TOTAL_COLLUM; ++f) home += c->Collums[f].size();
    return home == GameData::NUMBER_CARD;
}

DealSave::Signature DealSave::Live() {
    // Every settled change moves one of these: a move, a draw or an undo the history and the counter, a
    // turn of the waste the history. Read straight from the game, so that a frame at rest costs no copy
    // of the deal. The clock is not among them: it is written with each change, not at every tick, since
    // a store write waits for the disk (about 4 ms) and would cost a frame every second.
    Signature s{};
    const Compute* c = Compute::m_Instance;
    const Table* t = Table::m_Instance;
    const PlayGameController* p = PlayGameController::instance;
    const SceneManager* sm = SceneManager::instance;
    if (!c || !t || !t->m_CardDraw || !p) return s;
    size_t k = 0;
    for (int v :
         {static_cast<int>(c->m_Undo.size()), p->m_MoveCount, int{!c->isFirstTouch}, int{p->isUndoPressed},
          int{p->isLoseCounted}, int{p->isAuto}, sm ? static_cast<int>(sm->m_GameMode) : -1,
          sm ? sm->CurrentLevel : -1, static_cast<int>(GameData::MODEDRAW),
          static_cast<int>(t->m_CardDraw->ListCardResult.size()),
          static_cast<int>(t->m_CardDraw->ListCardDrawed.size())})
        s[k++] = v;
    for (const auto& list : c->Collums) s[k++] = static_cast<int>(list.size());
    for (int n : c->CardFlip) s[k++] = n;
    return s;
}

void DealSave::Update() {
    plat::SettingsStore* store = Store();
    const Table* t = Table::m_Instance;
    const PlayGameController* p = PlayGameController::instance;
    if (!store || !t || !p || !p->isPlayGame) return;
    if (!askedToResume_) {
        // The first deal of the run has just been asked for (its cards wait for the deal animation): the
        // saved deal of this way of play, if any, takes its place.
        askedToResume_ = true;
        const SceneManager* sm = SceneManager::instance;
        const bool arcade = sm && sm->m_GameMode == SceneManager::eGameMode::Arcade;
        if (!t->isDealt && !t->ChiaBai && Resume(arcade, arcade ? sm->CurrentLevel : 0)) return;
    }
    if (!finished_ && (Won() || (PopupController::instance && PopupController::instance->isShown()))) {
        Forget();
        return;
    }
    if (!t->isDealt) {
        // A new deal is being laid: the one before is abandoned or was won.
        finished_ = false;
        if (stored_ || store->HasKey(kKey)) store->DeleteKey(kKey);
        stored_ = false;
        return;
    }
    if (finished_) return;
    const Signature now = Live();
    if (stored_ && now == saved_) return;
    if (!Settled()) return;
    store->SetString(kKey, Capture().Write());
    saved_ = now;
    stored_ = true;
}

void DealSave::Forget() {
    finished_ = true;
    stored_ = false;
    if (plat::SettingsStore* store = Store(); store && store->HasKey(kKey)) store->DeleteKey(kKey);
}

bool DealSave::Resume(bool arcade, int level) {
    plat::SettingsStore* store = Store();
    if (!store || !store->HasKey(kKey)) return false;
    std::string why;
    const std::optional<DealText> d = DealText::Read(store->GetString(kKey), &why);
    if (!d) {
        plat::Log::Warn("Saved deal ignored, dealing afresh: " + why);
        store->DeleteKey(kKey);
        return false;
    }
    if (d->Arcade != arcade || (arcade && d->Level != level)) return false;
    if (!Table::m_Instance || !Table::m_Instance->m_CardDraw || !Compute::m_Instance ||
        !PlayGameController::instance)
        return false;
    Restore(*d);
    saved_ = Live();
    stored_ = true;
    finished_ = false;
    plat::Log::Info("Resumed the saved deal: " + std::to_string(d->Moves) + " moves, " +
                    std::to_string(d->Time) + " s");
    return true;
}

void DealSave::Restore(const DealText& d) {
    if (d.ModeDraw != GameData::MODEDRAW && SceneManager::instance)
        SceneManager::instance->SettingMode(d.ModeDraw == GameData::eModeDraw::OneCard);
    Compute& c = *Compute::m_Instance;
    c.Reset();
    c.Collums = d.Collums;
    c.CardFlip = d.CardFlip;
    c.UpdateAllCollum();
    c.m_Undo = d.History;
    c.isFirstTouch = !d.ClockStarted;
    Table& t = *Table::m_Instance;
    t.m_CardDraw->ListCardResult = d.Stock;
    t.m_CardDraw->ListCardDrawed = d.Waste;
    t.LayOutPosition();
    PlayGameController& p = *PlayGameController::instance;
    p.SetMoveCount(d.Moves);
    p.isUndoPressed = d.UndoPressed;
    p.isLoseCounted = d.LoseCounted;
    p.ShowAutoWinButton(d.Auto);
    // The clock goes on from the saved second, its next tick a second from now.
    if (d.ClockStarted) p.StartTimeCount();
    p.SetTime(d.Time);
}
