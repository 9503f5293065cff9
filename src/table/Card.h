#pragma once
// The on-screen view of one playing card: its picture (face or back), touch area and hint border, and
// where it lies (column code and index). It decides nothing: touches go to the board model, and the
// model and the table tell it where to lie and which side to show.
#include <array>
#include <vector>

#include "engine/GameData.h"
#include "platform/Component.h"
#include "platform/Types.h"
#include "platform/render/Picture.h"

namespace plat {
class Node;
class Sprite;
class TouchArea;
}  // namespace plat

class Card : public plat::Component {
  public:
    // Scene configuration
    std::vector<plat::PictureRef> m_SpriteCard;  // faces, indexed by card value
    std::vector<plat::PictureRef> CardBacks;
    plat::Node* m_Border = nullptr;  // hint border, a child node

    plat::TouchArea* m_Box = nullptr;
    plat::Node* m_Transform = nullptr;
    plat::Vec3 Position{};  // base position of the card's place, z = 0
    plat::Sprite* Background = nullptr;
    int IndexCardBack = 0;

    // A fresh view lies in the stock: column code 12, index -1, face down.
    int m_Value = 0;
    int m_Index = -1;
    int m_Collum = GameData::TOTAL_COLLUM + 1;
    bool IsFlip = false;

    void Awake() override;
    void Start() override;

    int Value() const { return m_Value; }
    void SetValue(int value);  // shows the face picture of `value`
    int Index() const { return m_Index; }
    void SetIndex(int index);  // places the card at its spot in its place
    int Collum() const { return m_Collum; }
    void SetCollum(int collum);  // stores the base position of that place
    bool isFlip() const { return IsFlip; }
    void SetisFlip(bool value);  // shows face or back

    void ChangeSprite();
    void ChangeBackGround();
    void SetPositionCollum();
    void ChangePosition();
    void TurnInteractable(bool value);
    void ResetCard();
    void ShowHint();
    void HideHint();
    void Default();
    void Open();
    void SetCardBack(int index);

    // Touch handlers (the touch area calls them with window pixels).
    void OnPress(plat::Vec2 screenPx);
    void OnDrag(plat::Vec2 screenPx);
    void OnRelease(plat::Vec2 screenPx);

  private:
    bool AcceptsInput() const;
    bool UnderFinger(plat::Vec2 screenPx) const;  // this card's touch area is the one a press would hit
    bool touchTaken_ = false;                     // this card's press reached the board model
    void ShowPicture(const plat::PictureRef& picture);
    bool placed_ = false;  // SetPositionCollum has run
};

using CardViews = std::array<Card*, GameData::NUMBER_CARD>;
