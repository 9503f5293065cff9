#pragma once
// Asks the solver, after every settled change of the board, whether the position can still be won, on
// a worker thread so that no frame waits for it; a newer position cancels the check of the one before.
// A position proved lost shows the quiet "No way to win from here" notice, once per position; a
// dismissed notice stays away for that position and the moves after it, until an undo goes back
// before it or a new deal is laid.
#include <atomic>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>

#include "platform/Component.h"
#include "solver/Solver.h"

namespace plat {
class Node;
}

class WinCheck : public plat::Component {
  public:
    static WinCheck* instance;
    plat::Node* notice = nullptr;  // filled by the play screen

    ~WinCheck() override;
    void Awake() override;
    void Update() override;

    // A position waits for its answer (being solved, or not settled yet).
    bool pending() const { return pending_; }
    // The answer for the position on the table: "won", "lost", "unknown", or "" while there is none.
    const std::string& verdict() const { return verdict_; }
    bool noticeShown() const;

    void Dismiss();
    void HideNotice();

  private:
    struct Check {
        std::shared_ptr<std::atomic<bool>> cancel;
        std::future<solver::Result> answer;
    };
    void Cancel();
    void Start(const solver::EngineBoard& board);
    void Answered(const solver::Result& r);
    void ForgetDeal();

    solver::EngineBoard checked_;  // the board of the last check started
    bool haveChecked_ = false;
    uint64_t checkedKey_ = 0;
    size_t checkedHistory_ = 0;
    bool running_ = false;
    bool pending_ = false;
    std::string verdict_;
    Check current_;
    std::unordered_set<uint64_t> noticed_;  // positions of this deal the notice was shown for
    std::optional<size_t> dismissedAt_;     // history length at a dismissal
};
