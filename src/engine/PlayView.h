#pragma once
// What the board model asks of the play screen: the clock, the move counter and the ends of a game.
// The play screen implements it.
class PlayView {
  public:
    virtual ~PlayView() = default;

    virtual void StartTimeCount() = 0;
    virtual int MoveCount() const = 0;
    virtual void SetMoveCount(int value) = 0;
    virtual void ShowWin() = 0;
    virtual void ShowAutoWin() = 0;
};
