#pragma once
// The board model: the cards of the seven tableau columns and four foundations, how many of each column
// are still face down, where every place sits on screen, the touch in progress, the undo history and
// the hints found last. The card views only mirror it. Reached through Compute::m_Instance.
#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/BoardView.h"
#include "engine/GameData.h"
#include "engine/Hint.h"
#include "engine/PlayView.h"
#include "engine/Rule.h"
#include "engine/Undo.h"
#include "platform/Component.h"
#include "platform/Types.h"

class Compute : public plat::Component {
  public:
    static Compute* m_Instance;
    // The table and the play screen register themselves here when they are created; either may be
    // missing (the model alone in a test), and then nothing is shown.
    static BoardView* m_Table;
    static PlayView* m_Play;

    CollumPositions PosCollums{};      // bottom card of each tableau column, each foundation
    plat::Vec2 PositionOrigin{};       // the stock
    plat::Vec2 PositionDraw{};         // the waste
    CollumLists Collums{};             // index 0 = bottom card
    LastCardValues LastCardCollums{};  // top card of each place; valid only while it is non-empty
    Rule m_Rule;
    std::vector<int> m_Result;         // legal targets of the touch in progress
    std::vector<int> CurrentCardDarg;  // cards picked up by the touch in progress, bottom first
    FaceDownCounts CardFlip{};         // face-down cards at the bottom of each tableau column
    static float Dept;                 // depth of the last pressed waste card
    int CurrentCollum = 0;             // place under the dragged cards; 0 when idle
    bool isDrag = false;
    std::vector<Hint> m_Hint;
    plat::Vec2 CardOriginPosition{};  // where the current touch started
    std::vector<::Undo> m_Undo;
    std::string m_LostPosition;  // the position last declared lost in this deal; empty if none
    bool isFirstTouch = true;    // the first touch of a deal starts the game clock
    int CountHint = 0;

    ~Compute() override;
    // Creation in the scene: becomes the instance and lays out the places (the screen metrics must be
    // set by then).
    void Awake() override;

    static Compute* GetInstance() { return m_Instance; }

    // ---- Layout and model bookkeeping ----
    void InitPosition(GameData::eScreen screen);
    void ModePortrait();
    void ModeLancape();
    plat::Vec2 GetFirstPositionCollum() const { return PosCollums[0]; }
    plat::Vec2 GetPositionCollum(int collum) const;
    CollumPositions& GetPositionAllCollum() { return PosCollums; }
    plat::Vec2 GetPositionOrigin() const { return PositionOrigin; }
    plat::Vec2 GetPositionDraw() const { return PositionDraw; }
    plat::Vec3 ComputeDesPosition(bool value, int collum, int index, int _value) const;
    void InitData(std::span<const int> cards);
    void InitDataCollum(std::span<const int> cards, int collum, int index, int range);
    void UpdateCollum(int collum);
    void UpdateAllCollum();
    void ClearNumberCollums();
    void Reset();
    void RemoveList(std::vector<int>& list);
    void RemoveListHint();
    CollumLists& GetAllCollums() { return Collums; }
    FaceDownCounts& GetArrayCardFlip() { return CardFlip; }
    void DebugCurrentCollum() const;
    void DebugAll() const;
    void DebugListCardFlip() const;

    // ---- Press, drag and release ----
    void HandleOnTouch(int collum, int index, int value, plat::Vec2 position);
    void HandleOnDrag(plat::Vec2 position, int collum, int index = 0);
    void HandleEndDrag(int collum, int index, int value, plat::Vec2 position);
    int ComputeCurrentIndex(plat::Vec2 position, int currentcollum) const;
    bool IsCardMove(plat::Vec2 position) const;
    int HandleOnDragTrue(int collum, int index);
    int UpdateCardIsTouch(int collum, int index);
    void CheckFlip(::Undo& undo, int collum, int index) const;
    int IsFlipCard();
    void ResetResult();
    void ResetCurrentCardDrag();

    // ---- End of a deal ----
    void CheckWin();
    bool ChecAutokWin() const;
    bool CheckLose() const;
    // The loss condition, once per position: false when this very position was declared lost already,
    // so asking again for a hint there does not end the deal a second time.
    bool CheckNewLose();
    // The same test over given waste and stock lists.
    bool CheckLose(const std::vector<int>& listcarddrawed, const std::vector<int>& listcardresult) const;
    std::vector<int> GetListCardAutoWin() const;
    // The auto-win run: every tableau card and every card of `stockandwaste` goes onto the foundation
    // of its suit (GetListAttributeDesCollum) at once, in rank order; the views fly after the model.
    void MoveAllHome(const std::vector<int>& stockandwaste);
    std::vector<int> GetListAttributeDesCollum() const;

    // ---- Undo ----
    void AddUndo(int index, int collum, int collumdes, int value);
    void AddUndo(int index, int collum, int collumdes, const std::vector<int>& value);
    void Undo();
    void ClearUndo();

    // ---- Hints ----
    void HandleCheckHint();
    // Fills m_Hint from the board and the given waste list (the search half of HandleCheckHint).
    void SearchHint(const std::vector<int>& listcarddrawed);

  private:
    // Moves `CurrentCardDarg` from `collum` (from `index` up) onto place `des`; returns the index of the
    // first moved card in `des`.
    int MoveCurrentTo(int collum, int index, int des);
    void RaiseMoveCount() const;
    static std::string ListText(const std::vector<int>& list);
    // Every place, the face-down counts, the waste and the stock, as one text.
    std::string PositionKey() const;

    bool registered_ = false;  // became m_Instance in Awake
};
