/*
 * Compares the board in every frame with the one last given to the solver and starts a new check
 * when they differ. Update drives it all: Start copies the board and sends the solving to the
 * background, a later pass collects the finished answer, and Answered decides whether the notice
 * appears. The cancel flag is shared with the running work, so a check can be dropped without
 * waiting for it. Leaving the deal clears everything remembered about it.
 */
#include "play/WinCheck.h"

#include <chrono>

#include "engine/Compute.h"
#include "engine/GameData.h"
#include "platform/Background.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "play/DealSave.h"
#include "play/PlayGameController.h"
#include "table/DrawCard.h"
#include "table/Table.h"

WinCheck* WinCheck::instance = nullptr;

namespace {
// A worker may think for a while; where the check runs on the main thread it gets a frame's worth.
solver::Limits CheckLimits(const std::atomic<bool>* cancel) {
    solver::Limits l;
    l.cancel = cancel;
    if (plat::kHasThreads) {
        l.maxNodes = 500'000;
        l.maxSeconds = 3.0;
    } else {
        l.maxNodes = 100'000;
        l.maxSeconds = 0.05;
    }
    return l;
}

bool SameBoard(const solver::EngineBoard& a, const Compute& c, const DrawCard& d) {
    // Face-up state, stock, waste and draw mode count as well as the columns, so changing the draw
    // mode over the same cards also makes the old answer invalid.
    return a.collums == c.Collums && a.cardFlip == c.CardFlip && a.stock == d.ListCardResult &&
           a.waste == d.ListCardDrawed &&
           a.drawThree == (GameData::MODEDRAW == GameData::eModeDraw::ThreeCard);
}

bool Ready(const std::future<solver::Result>& f) {
    // A deferred answer (no threads) is ready as soon as it is asked for.
    return f.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}
}  // namespace

WinCheck::~WinCheck() {
    Cancel();
    if (instance == this) instance = nullptr;
}

void WinCheck::Awake() {
    instance = this;
    plat::background::Start();
    if (notice) notice->SetActive(false);
}

bool WinCheck::noticeShown() const {
    return notice && notice->activeSelf();
}

void WinCheck::Cancel() {
    // A dropped answer waits for nothing: the work stops on its own at the flag.
    if (current_.cancel) current_.cancel->store(true);
    current_ = {};
    running_ = false;
}

void WinCheck::ForgetDeal() {
    Cancel();
    HideNotice();
    haveChecked_ = false;
    pending_ = false;
    verdict_.clear();
    noticed_.clear();
    dismissedAt_.reset();
}

void WinCheck::Start(const solver::EngineBoard& board) {
    checked_ = board;
    haveChecked_ = true;
    verdict_.clear();
    solver::Position p;
    solver::FoundationSlots slots;
    // A board that cannot be converted gets "unknown" at once. As haveChecked_ is already set, it
    // is not tried again until the board changes.
    if (!solver::FromEngine(board, p, slots)) {
        verdict_ = "unknown";
        return;
    }
    checkedKey_ = p.Key();
    checkedHistory_ = Compute::m_Instance ? Compute::m_Instance->m_Undo.size() : 0;
    current_.cancel = std::make_shared<std::atomic<bool>>(false);
    // The task holds its own reference to the flag and its own copy of the position. It can
    // therefore outlive current_ and never reads the live table.
    std::shared_ptr<std::atomic<bool>> cancel = current_.cancel;
    current_.answer =
        plat::RunInBackground([p, cancel] { return solver::Solve(p, CheckLimits(cancel.get())); });
    running_ = true;
}

void WinCheck::Answered(const solver::Result& r) {
    verdict_ = solver::VerdictName(r.verdict);
    if (r.verdict != solver::Verdict::lost) return;
    // A dismissal at history length 12 silences a lost position at 15. Undoing to 11 makes Update
    // clear the mark, and the notice may show again.
    if (dismissedAt_ && checkedHistory_ >= *dismissedAt_) return;
    if (!noticed_.insert(checkedKey_).second) return;
    plat::Log::Info("No way to win from here (" + std::to_string(r.nodes) + " positions)");
    if (notice) notice->SetActive(true);
}

void WinCheck::Update() {
    const Table* t = Table::m_Instance;
    const Compute* c = Compute::m_Instance;
    const PlayGameController* p = PlayGameController::instance;
    if (!t || !c || !p || !t->m_CardDraw || !p->isPlayGame || !t->isDealt) {
        // No deal on the table, or a new one being laid.
        if (haveChecked_ || running_ || pending_) ForgetDeal();
        return;
    }
    if (dismissedAt_ && c->m_Undo.size() < *dismissedAt_) dismissedAt_.reset();  // undone to before it

    if (!haveChecked_ || !SameBoard(checked_, *c, *t->m_CardDraw)) {
        // The board has changed (or is changing): the old answer no longer applies.
        HideNotice();
        if (running_) Cancel();
        verdict_.clear();
        pending_ = true;
        // While the save is not settled, checked_ keeps the old board and pending_ stays true, so
        // the comparison is repeated in the next frame.
        if (!DealSave::Settled()) return;
        solver::EngineBoard board;
        board.collums = c->Collums;
        board.cardFlip = c->CardFlip;
        board.stock = t->m_CardDraw->ListCardResult;
        board.waste = t->m_CardDraw->ListCardDrawed;
        board.drawThree = GameData::MODEDRAW == GameData::eModeDraw::ThreeCard;
        Start(board);
    }
    if (running_ && Ready(current_.answer)) {
        // A future gives its result only once, so current_ is reset straight after. Without
        // threads the solving itself may run inside this call, which is why its limits are so
        // small there.
        const solver::Result r = current_.answer.get();
        current_ = {};
        running_ = false;
        Answered(r);
    }
    pending_ = running_;
}

void WinCheck::Dismiss() {
    // Only a visible notice can be dismissed; otherwise a stray call would silence later
    // positions.
    if (!noticeShown()) return;
    if (Compute::m_Instance) dismissedAt_ = Compute::m_Instance->m_Undo.size();
    HideNotice();
}

void WinCheck::HideNotice() {
    if (notice && notice->activeSelf()) notice->SetActive(false);
}
