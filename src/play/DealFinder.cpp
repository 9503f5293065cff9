#include "play/DealFinder.h"

#include <chrono>
#include <string>

#include "engine/CardControl.h"
#include "platform/Background.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/store/SettingsStore.h"
#include "shell/SceneManager.h"
#include "solver/Deal.h"
#include "solver/Solver.h"

DealFinder* DealFinder::instance = nullptr;

namespace {
enum : int { kOpen = 0, kWon = 1, kLost = 2, kUnknown = 3 };

plat::SettingsStore* Store() {
    plat::Runtime* rt = plat::Runtime::Get();
    return rt ? &rt->store() : nullptr;
}

bool DrawThree() {
    return GameData::MODEDRAW == GameData::eModeDraw::ThreeCard;
}

bool Ready(const std::future<void>& f) {
    return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

// A worker proves most deals in a few milliseconds; where the solving runs on the main thread (no
// threads), the whole batch gets about one wait's worth.
solver::Limits CandidateLimits(const std::atomic<bool>* cancel) {
    solver::Limits l;
    l.cancel = cancel;
    if (plat::kHasThreads) {
        l.maxNodes = 2'000'000;
        l.maxSeconds = 1.0;
    } else {
        l.maxNodes = 20'000;
        l.maxSeconds = DealFinder::kWaitSeconds / DealFinder::kCandidates;
    }
    return l;
}
}  // namespace

bool DealFinder::On() {
    plat::SettingsStore* s = Store();
    return s && s->GetInt(kKey) == 1;
}

void DealFinder::SetOn(bool on) {
    if (plat::SettingsStore* s = Store()) s->SetInt(kKey, on ? 1 : 0);
}

DealFinder::~DealFinder() {
    Drop();
    if (instance == this) instance = nullptr;
}

void DealFinder::Awake() {
    instance = this;
}

bool DealFinder::pending() const {
    if (!haveBatch_) return On();
    if (batch_.drawThree != DrawThree()) return true;  // to be solved again at the next frame
    return batch_.done.valid() && !Ready(batch_.done) && Proved() < 0;
}

bool DealFinder::ready() const {
    return haveBatch_ && batch_.drawThree == DrawThree() && Proved() >= 0;
}

int DealFinder::Proved() const {
    if (!batch_.verdicts) return -1;
    for (int i = 0; i < static_cast<int>(batch_.decks.size()); ++i)
        if ((*batch_.verdicts)[i].load() == kWon) return i;
    return -1;
}

void DealFinder::Retire() {
    // A dropped answer waits for nothing: the work stops on its own at the flag.
    if (batch_.cancel) batch_.cancel->store(true);
    batch_.done = {};
}

void DealFinder::Drop() {
    Retire();
    batch_ = {};
    haveBatch_ = false;
}

void DealFinder::Prepare(const Deck& from) {
    // The table's own preparation, on copies: the same draws from the game's random source, in turn.
    batch_ = {};
    batch_.decks.assign(kCandidates, from);
    CardControl prepare;
    for (Deck& d : batch_.decks) {
        CardControl(d, GameData::eCardControl::Shuffer);
        prepare.ShufferCollum(d, 5);
        prepare.ShufferCollum(d, 6);
        prepare.CheckCollum(d, 2);
        prepare.CheckCollum(d, 3);
        prepare.CheckCollum(d, 4);
    }
    haveBatch_ = true;
    Solve();
}

void DealFinder::Solve() {
    Retire();
    batch_.drawThree = DrawThree();
    batch_.cancel = std::make_shared<std::atomic<bool>>(false);
    batch_.verdicts = std::make_shared<Verdicts>();
    for (auto& v : *batch_.verdicts) v.store(kOpen);
    auto cancel = batch_.cancel;
    auto verdicts = batch_.verdicts;
    const std::vector<Deck> decks = batch_.decks;
    const bool three = batch_.drawThree;
    batch_.done = plat::RunInBackground([decks, three, cancel, verdicts] {
        for (size_t i = 0; i < decks.size() && !cancel->load(); ++i) {
            solver::Position p;
            solver::FoundationSlots slots;
            if (!solver::FromEngine(solver::BoardFromDeck(decks[i], three), p, slots)) {
                (*verdicts)[i].store(kUnknown);
                continue;
            }
            const solver::Result r = solver::Solve(p, CandidateLimits(cancel.get()));
            (*verdicts)[i].store(r.verdict == solver::Verdict::won    ? kWon
                                 : r.verdict == solver::Verdict::lost ? kLost
                                                                      : kUnknown);
            if (r.verdict == solver::Verdict::won) return;
        }
    });
}

void DealFinder::Update() {
    if (!On()) {
        if (haveBatch_) Drop();
        return;
    }
    if (!haveBatch_) {
        // Switched on (or the game started with it on): the first deal is looked for at once, from the
        // order a fresh table starts from.
        Deck fresh{};
        CardControl(fresh, GameData::eCardControl::Init);
        Prepare(fresh);
        return;
    }
    // A deal proved for the other draw mode proves nothing for this one.
    if (batch_.drawThree != DrawThree()) Solve();
}

void DealFinder::ChooseDeal(Deck& deck) {
    // Arcade levels keep their own deals.
    if (!On() ||
        (SceneManager::instance && SceneManager::instance->m_GameMode != SceneManager::eGameMode::Classis))
        return;
    if (!haveBatch_) Prepare(deck);
    if (batch_.drawThree != DrawThree()) Solve();
    if (batch_.done.valid()) {
        if (plat::kHasThreads)
            batch_.done.wait_for(std::chrono::duration<double>(kWaitSeconds));
        else
            batch_.done.get();  // runs the batch here, on its small budget
    }
    int pick = Proved();
    if (pick >= 0) {
        plat::Log::Info("Winnable deal: candidate " + std::to_string(pick) + " proved won");
    } else {
        pick = 0;
        for (int i = 0; i < static_cast<int>(batch_.decks.size()); ++i)
            if ((*batch_.verdicts)[i].load() != kLost) {
                pick = i;
                break;
            }
        plat::Log::Warn("Winnable deal not proved in time: dealing candidate " + std::to_string(pick) +
                        " unproved");
    }
    deck = batch_.decks[static_cast<size_t>(pick)];
    // The next deal is looked for while this one is played.
    Retire();
    Prepare(deck);
}
