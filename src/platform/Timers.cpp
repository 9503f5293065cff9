/*
 * Runs code later on the main loop, either repeatedly at an interval or as a chain of steps with
 * waits between them. Callers append steps to the Sequence that StartSequence returns, and Advance
 * works through repeats and sequences against the clocks of Time, so waits progress only as those
 * clocks move. Cancelling by id or owner empties a sequence's slot instead of removing it; Advance
 * sweeps empty slots at its end, which keeps its indexes valid when a callback cancels.
 */
#include "platform/Timers.h"

#include <algorithm>

#include "platform/Time.h"

namespace plat {
namespace {
// Tolerance in seconds for the due checks, so a sum of frame steps landing a hair under its
// deadline still counts as due.
constexpr double kEps = 1e-7;
}

Sequence& Sequence::Do(std::function<void()> fn) {
    steps_.push_back({Step::Action, 0, std::move(fn), {}});
    return *this;
}
Sequence& Sequence::Wait(double s) {
    steps_.push_back({Step::WaitGame, s, {}, {}});
    return *this;
}
Sequence& Sequence::WaitRealtime(double s) {
    steps_.push_back({Step::WaitReal, s, {}, {}});
    return *this;
}
Sequence& Sequence::WaitWhile(std::function<bool()> pred) {
    steps_.push_back({Step::WaitPred, 0, {}, std::move(pred)});
    return *this;
}

Timers& Timers::Get() {
    static Timers instance;
    return instance;
}

uint64_t Timers::InvokeRepeating(const void* owner, std::function<void()> fn, double firstDelay,
                                 double interval) {
    const uint64_t id = nextId_++;
    // An interval of zero or less becomes one second, since otherwise the due time would never
    // move past the clock.
    repeats_.push_back({id, owner, std::move(fn), Time::time() + firstDelay, interval > 0 ? interval : 1.0});
    return id;
}

// The sequence lives on the heap, so growth of seqs_ does not move it. Advance destroys it once
// its last step is done, and also if it has no steps, so add the steps before the next pass.
Sequence& Timers::StartSequence(const void* owner) {
    auto s = std::make_unique<Sequence>();
    s->id_ = nextId_++;
    s->owner_ = owner;
    seqs_.push_back(std::move(s));
    return *seqs_.back();
}

void Timers::Cancel(uint64_t id) {
    std::erase_if(repeats_, [&](const Repeat& r) { return r.id == id; });
    for (auto& s : seqs_)
        if (s && s->id_ == id) s.reset();
}

void Timers::CancelOwned(const void* owner) {
    std::erase_if(repeats_, [&](const Repeat& r) { return r.owner == owner; });
    for (auto& s : seqs_)
        if (s && s->owner_ == owner) s.reset();
}

void Timers::CancelAll() {
    repeats_.clear();
    seqs_.clear();
}

bool Timers::IsRunning(uint64_t id) const {
    for (auto& r : repeats_)
        if (r.id == id) return true;
    for (auto& s : seqs_)
        if (s && s->id_ == id) return true;
    return false;
}

void Timers::Advance() {
    const double game = Time::time();
    const double real = Time::realtimeSinceStartup();

    // Repeating calls: ids are looked up again after each call, which may cancel or add entries.
    std::vector<uint64_t> ids;
    for (auto& r : repeats_) ids.push_back(r.id);
    for (uint64_t id : ids) {
        for (int guard = 0; guard < 8; ++guard) {  // bounded catch-up after a stall
            auto it =
                std::find_if(repeats_.begin(), repeats_.end(), [&](const Repeat& r) { return r.id == id; });
            if (it == repeats_.end() || game < it->next - kEps) break;
            // Counted from the due time, not from now, so the rhythm does not drift. With next at
            // 1.0, interval 0.1 and the clock at 2.0, eight calls run and next becomes 1.8; the
            // rest follow in the next pass.
            it->next += it->interval;
            // Copied, because the call may cancel this entry and destroy the stored function while
            // it runs.
            auto fn = it->fn;
            fn();
        }
    }

    // Sequences: run steps until one has to wait. Sequences started meanwhile run on the next pass.
    const size_t n = seqs_.size();
    for (size_t i = 0; i < n && i < seqs_.size(); ++i) {
        while (i < seqs_.size() && seqs_[i] && seqs_[i]->pos_ < seqs_[i]->steps_.size()) {
            Sequence& s = *seqs_[i];
            auto& step = s.steps_[s.pos_];
            if (step.kind == Sequence::Step::Action) {
                // Stepped past before the call, because s may be gone after it; the loop condition
                // then looks at the slot afresh.
                ++s.pos_;
                auto fn = step.fn;
                fn();  // may cancel this very sequence
                continue;
            }
            if (step.kind == Sequence::Step::WaitPred) {
                if (step.pred && step.pred()) break;
                ++s.pos_;
                continue;
            }
            const double now = step.kind == Sequence::Step::WaitGame ? game : real;
            // The deadline is fixed when the wait is first reached: Wait(0.5) reached at 10.0 ends
            // in the first pass at about 10.5 or later.
            if (!s.begun_) {
                s.begun_ = true;
                s.waited_ = now + step.seconds;  // deadline of this wait
            }
            if (now < s.waited_ - kEps) break;
            s.begun_ = false;
            ++s.pos_;
        }
        if (i < seqs_.size() && seqs_[i] && seqs_[i]->pos_ >= seqs_[i]->steps_.size()) seqs_[i].reset();
    }
    std::erase_if(seqs_, [](auto& s) { return !s; });
}

std::pair<double, double> Timers::NextDeadlines() const {
    double g = -1, r = -1;
    const double game = Time::time(), real = Time::realtimeSinceStartup();
    // Negative stands for nothing pending, so overdue values are raised to 0 to keep them distinct
    // from it.
    auto keep = [](double& best, double v) {
        v = std::max(0.0, v);
        if (best < 0 || v < best) best = v;
    };
    for (auto& rep : repeats_) keep(g, rep.next - game);
    for (auto& s : seqs_) {
        if (!s || s->pos_ >= s->steps_.size()) continue;
        // A wait not yet begun counts its full length. Action and predicate steps report 0 real
        // seconds, as they need the very next pass.
        auto& step = s->steps_[s->pos_];
        if (step.kind == Sequence::Step::WaitGame)
            keep(g, s->begun_ ? s->waited_ - game : step.seconds);
        else if (step.kind == Sequence::Step::WaitReal)
            keep(r, s->begun_ ? s->waited_ - real : step.seconds);
        else
            keep(r, 0);
    }
    return {g, r};
}

// Looks only at the step each sequence has reached; a predicate further along does not count yet.
bool Timers::HasFrameWaits() const {
    for (auto& s : seqs_)
        if (s && s->pos_ < s->steps_.size() && s->steps_[s->pos_].kind == Sequence::Step::WaitPred)
            return true;
    return false;
}

}  // namespace plat
