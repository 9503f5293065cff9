#pragma once
// "Winnable deals": while the player plays, a worker thread proves the next deal winnable. The
// candidates are prepared on the main thread from the game's own random source, exactly as the table
// prepares a deal, so the draws stay in the game's order; only the solving runs beside. At the next
// classic deal the first candidate proved won takes the table's place, after a wait of at most 100 ms; when
// none is proved by then the first one not proved lost is dealt, and the log says so. A change of the
// draw mode solves the same candidates again for the new mode. Off (the stored default), nothing
// changes and no draw is made.
#include <array>
#include <atomic>
#include <future>
#include <memory>
#include <vector>

#include "engine/GameData.h"
#include "platform/Component.h"

class DealFinder : public plat::Component {
  public:
    using Deck = std::array<int, GameData::NUMBER_CARD>;
    static DealFinder* instance;
    static constexpr const char* kKey = "WINNABLE_DEALS";
    static constexpr int kCandidates = 8;
    static constexpr double kWaitSeconds = 0.1;

    static bool On();
    static void SetOn(bool on);

    ~DealFinder() override;
    void Awake() override;
    void Update() override;

    // The table has prepared `deck` for a new deal: with the switch on, a proved deal takes its place.
    void ChooseDeal(Deck& deck);

    // Candidates are being solved, or wait to be (switched on, or the draw mode changed).
    bool pending() const;
    // A candidate proved won waits for the next deal.
    bool ready() const;

  private:
    // Per candidate: 0 not yet decided, 1 won, 2 lost, 3 unknown.
    using Verdicts = std::array<std::atomic<int>, kCandidates>;
    struct Batch {
        std::vector<Deck> decks;
        bool drawThree = false;
        std::shared_ptr<std::atomic<bool>> cancel;
        std::shared_ptr<Verdicts> verdicts;
        std::future<void> done;
    };
    void Prepare(const Deck& from);
    void Solve();
    void Retire();
    void Drop();
    int Proved() const;

    Batch batch_;
    bool haveBatch_ = false;
};
