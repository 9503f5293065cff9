#pragma once
// The stock and the waste: the two card lists the board model does not hold, the stock picture with its
// own touch area, one or three cards per tap, the waste fan of at most three visible cards, the turn of
// the waste back onto the empty stock, and an undo record for every tap.
#include <vector>

#include "engine/GameData.h"
#include "engine/Undo.h"
#include "platform/Component.h"
#include "platform/Types.h"
#include "platform/render/Picture.h"
#include "table/Card.h"

namespace plat {
class Node;
class Sprite;
class TouchArea;
}  // namespace plat

class DrawCard : public plat::Component {
  public:
    // Scene configuration
    std::vector<plat::PictureRef> m_Background;  // element 1: the empty-stock picture
    std::vector<plat::PictureRef> CardBacks;
    plat::Node* m_Border = nullptr;  // hint border around the stock

    plat::TouchArea* m_Box = nullptr;
    plat::Sprite* m_SpriteRender = nullptr;
    std::vector<int> ListCardResult;  // the stock, top card last
    std::vector<int> ListCardDrawed;  // the waste, newest card last
    plat::Vec2 OriginPosition{};
    plat::Vec2 DrawPosition{};
    int CardBackIndex = 0;

    ~DrawCard() override;
    void Awake() override;
    void Start() override;

    void Draw(GameData::eModeDraw mode, CardViews& Cards);
    void SortCardDraw(CardViews& Cards);
    void SetUpCardDraw(CardViews& Cards);
    void SortListCardDraw(CardViews& Cards);
    void RemoveCard(CardViews& Cards, int value);
    void InitCardDraw(const std::vector<int>& list);
    void Reset();
    void EndDraw();
    void ResetCardDraw();
    void SetCardBack(int index);
    void EnableDraw(bool isDraw);
    void AnimationCard(CardViews& Cards, int value, bool isDraw);
    void FlipCard(CardViews& Cards, int value, bool isDraw);
    std::vector<int>& GetListCardResult() { return ListCardResult; }
    std::vector<int>& GetListCardDrawed() { return ListCardDrawed; }
    int GetLastCardDrawed() const { return ListCardDrawed.empty() ? -1 : ListCardDrawed.back(); }
    std::vector<int>& GetListCardDraw();
    void Undo(CardViews& Cards, const ::Undo& undo);
    void SetListCardDrawUndoAttri(CardViews& Cards, const ::Undo& undo);
    void ShowHintDraw();
    void TurnOffShowHint();
    void DebugListCard() const;
    void DebugListCardDrawEd() const;
    void DebugUndo() const;

    void OnPress(plat::Vec2 screenPx);

  private:
    void ShowStockPicture(const plat::PictureRef& picture, float alpha);
    uint64_t reenableTween_ = 0;
};
