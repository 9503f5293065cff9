#pragma once
// Keeps the deal in progress in the settings store, so that a game killed by the system comes back where
// it was: after every settled change (a move or an undo that has landed, a draw, a turn of the waste) the
// deal is written, with the clock as it stands then, as one text under "SAVED_DEAL", one write each; a new
// deal or a win drops it. The first deal of a run is replaced by the saved one of the same way of play and
// arcade level.
#include <array>
#include <optional>
#include <string>

#include "engine/DealText.h"
#include "platform/Component.h"

class DealSave : public plat::Component {
  public:
    static DealSave* instance;
    static constexpr const char* kKey = "SAVED_DEAL";

    ~DealSave() override;
    void Awake() override;
    void Update() override;

    // Lays the saved deal of this way of play (and arcade level) on the table, with its history, clock
    // and moves, when there is one. A damaged text is dropped with one log line. False: deal afresh.
    bool Resume(bool arcade, int level);
    // The deal has ended (won): it is not to be continued.
    void Forget();

    // The deal on the table now.
    static DealText Capture();
    // The table rests: the deal has landed, nothing is held or flying, no result is shown.
    static bool Settled();
    // Every card is home (the result popup may not be up yet).
    static bool Won();

  private:
    using Signature = std::array<int, 11 + GameData::TOTAL_COLLUM + GameData::NUMBER_COLLUM>;
    static Signature Live();
    void Restore(const DealText& d);
    Signature saved_{};  // what the store holds, while stored_
    bool stored_ = false;
    bool finished_ = false;  // the deal was won: nothing is saved until the next deal is laid
    bool askedToResume_ = false;
};
