#pragma once
// Repeating calls and timed sequences. A sequence is a list of steps (actions, waits in game seconds,
// waits in real seconds) run on the main loop; each belongs to an owner so that closing what it serves
// cancels it. Game-time waits stop while the time scale is 0; real-time waits go on.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace plat {

class Sequence {
  public:
    Sequence& Do(std::function<void()> fn);
    Sequence& Wait(double gameSeconds);
    Sequence& WaitRealtime(double realSeconds);
    // Waits while the predicate says so (checked once per frame).
    Sequence& WaitWhile(std::function<bool()> pred);
    uint64_t id() const { return id_; }

  private:
    friend class Timers;
    struct Step {
        enum Kind { Action, WaitGame, WaitReal, WaitPred } kind;
        double seconds = 0;
        std::function<void()> fn;
        std::function<bool()> pred;
    };
    uint64_t id_ = 0;
    const void* owner_ = nullptr;
    std::vector<Step> steps_;
    size_t pos_ = 0;
    double waited_ = 0;
    bool begun_ = false;
};

class Timers {
  public:
    static Timers& Get();

    // Calls fn after firstDelay game seconds, then every interval game seconds, until cancelled.
    uint64_t InvokeRepeating(const void* owner, std::function<void()> fn, double firstDelay, double interval);
    // A new sequence; its first steps run on the next timer pass.
    Sequence& StartSequence(const void* owner);
    void Cancel(uint64_t id);
    void CancelOwned(const void* owner);
    void CancelAll();
    bool IsRunning(uint64_t id) const;

    // Loop only: runs due repeating calls and advances sequences.
    void Advance();  // against the game and real clocks of Time
    // Seconds until something is due: {game, real}; negative when nothing is pending of that kind.
    std::pair<double, double> NextDeadlines() const;
    bool HasFrameWaits() const;  // a sequence polls a predicate every frame

  private:
    struct Repeat {
        uint64_t id;
        const void* owner;
        std::function<void()> fn;
        double next, interval;
    };
    std::vector<Repeat> repeats_;
    std::vector<std::unique_ptr<Sequence>> seqs_;
    double gameNow_ = 0;
    uint64_t nextId_ = 1;
};

}  // namespace plat
