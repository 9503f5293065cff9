#pragma once
// The board view: the 52 card views and 11 slot frames, the deck order of the deal, the deal animation,
// the gathering for a new game, card backs, and everything that shows what the board model decided:
// drags, drops, turn-overs, undo, hints, the auto-win run and the celebration. Holds no game rules.
// Reached through Table::m_Instance.
#include <array>
#include <functional>
#include <vector>

#include "engine/BoardView.h"
#include "engine/GameData.h"
#include "engine/Hint.h"
#include "engine/Rule.h"
#include "engine/Undo.h"
#include "platform/Component.h"
#include "platform/Scene.h"
#include "platform/Types.h"
#include "table/Card.h"
#include "table/Rectange.h"

class DrawCard;

class Table : public plat::Component, public BoardView {
  public:
    static Table* m_Instance;
    static std::vector<int> Result;  // the run in hand or in flight, deepest card first

    // Scene configuration
    ::DrawCard* m_CardDraw = nullptr;
    plat::NodeTemplate m_BG;            // one slot frame
    plat::NodeTemplate m_CardTemplate;  // one card view (a node with a Card component)

    std::array<int, GameData::NUMBER_CARD> CardValues{};  // deck order: columns, then the stock
    const CollumPositions* PositionCollum = nullptr;      // the board model's own array
    plat::Vec2 PositionOrigin{};
    CardViews Cards{};
    std::array<plat::Node*, GameData::TOTAL_COLLUM> BG{};
    bool isDrag = false;  // the run in hand has been lifted
    plat::Vec2 PositionDraw{};
    std::vector<int> m_Hint;                         // cards showing a hint border
    std::vector<std::function<void()>> Chiabaixong;  // run once the deal has landed
    std::vector<int> ListCardFlip;                   // cards whose touch areas BlockClick switched off
    Rectange rectange;
    bool isShowAnimation = false;
    bool ChiaBai = false;  // a deal is running
    bool isDealt = false;  // the deal has landed: until then the table takes no input
    int cardBackIndex = 0;

    ~Table() override;
    void Awake() override;
    void Start() override;
    static Table* GetInstance() { return m_Instance; }

    // ---- Deal and board ----
    void InitTable();
    // The card views and slot frames are made as the table starts, switched off, and taken by the first
    // deal: making them was most of the Classic tap's frame. A new window size updates their pictures.
    void MakeViewsAhead();
    const std::vector<plat::Node*>& cardsAhead() const { return cardsAhead_; }
    const std::vector<plat::Node*>& slotsAhead() const { return slotsAhead_; }
    void CloneCard();
    void InitPositionInTable();
    void CloneBG();
    void Restart();
    void ShufferCards();
    void ShufferCollum(int collum);
    void CheckCollum(int collum);
    void CHIABAI();
    void MoveCardsToCollum(int collum);
    void SetAttributrCollum(int collum);
    void HandleOndone();
    void ResetTable();
    // Shows the position the board model and the stock hold now, every card straight at its place (a
    // saved deal coming back), and opens the table for play.
    void LayOutPosition();
    void ResetAllCard();
    void InitCardDraw();
    void ResetCard(const std::vector<int>& list);
    void DrawCard();
    void ChangeCardBack(int index);
    bool GetStateCard(int cardValue) const;
    std::vector<int>& GetListCarDrawed() override;
    std::vector<int>& GetListCardResult() override;
    static int SumNumber(int number);
    void ResetResult();

    // ---- Input during motion ----
    // The table takes input only once the deal has landed, and not during the celebration.
    bool TakesInput() const;
    // Input never meets a card in flight: before a press, a stock tap, an undo, a hint or the auto-win
    // run, every card still moving lands at once, with all its bookkeeping.
    void LandFlights();

    // ---- Moves and turn-overs ----
    void AddResult(const std::vector<int>& cards) override;
    void DragCard(plat::Vec2 position) override;
    void Handle_OnCardEndDrag(plat::Vec3 position, int collum, int index, int cardflip, int value) override;
    void Handle_OnCardEndDrag(plat::Vec3 position, int index, int collum) override;
    void MoveCardResultToCollum(plat::Vec3 position, int collum, int index, int cardflip, int value);
    void SetAttributeCardResult(int collum, int index, int cardflip, int value);
    void AnimationCard(int value);
    void FlipCard(int value);
    // The face the board model gives a card: tableau cards by their column's face-down count,
    // foundation and waste cards up, stock cards down.
    bool IsFaceUpInModel(int value) const;
    void BlockClick() override;
    void EnableClick();
    void BlockAllCard() override;
    void EnablekAllCard();

    // ---- Hints ----
    void HideHint() override;
    void ShowHint();
    void HandleShowHint(std::vector<Hint>& hintdes) override;
    void ShowAllHint(std::vector<Hint>& hintdes, int index);
    void ShowHintDraw();
    void SetDefaultCardHint(const std::vector<int>& hint, const std::vector<plat::Vec3>& defaultpos);

    // ---- Undo ----
    void Undo(const ::Undo& undo, int cardflip, bool isFlip) override;
    void HandleUndo();
    void SetListCardUndoAttri(const ::Undo& undo);
    void AnimationUpCard(int value);

    // ---- End of a game ----
    void RunAutoWin();
    void ShowAnimationWIn();
    void StopAnimation();

  private:
    std::vector<plat::Node*> cardsAhead_, slotsAhead_;  // made ahead, not taken yet
    bool HasCard(int value) const;
    std::vector<int> StockOfDeal() const;  // the deal's stock, in stock-list order
    // Gives the landed run its place, re-forms the waste, turns the uncovered card, opens input again.
    void LandRun(std::vector<int> run, int collum, int index, int cardflip, int value);
};
