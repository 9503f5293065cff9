#include "table/Card.h"

#include <string>

#include "engine/CollumLayout.h"
#include "engine/Compute.h"
#include "engine/Config.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"
#include "platform/TouchArea.h"
#include "table/Table.h"

void Card::Awake() {
    m_Transform = node();
    Background = node()->GetComponent<plat::Sprite>();
    m_Box = node()->GetComponent<plat::TouchArea>();
    if (!Background || !m_Box) plat::Log::Warn("Card: the card node lacks its sprite or touch area");
    if (m_Box) {
        m_Box->onPress = [this](plat::Vec2 px) { OnPress(px); };
        m_Box->onDrag = [this](plat::Vec2 px) { OnDrag(px); };
        m_Box->onRelease = [this](plat::Vec2 px) { OnRelease(px); };
    }
}

void Card::Start() {
    // A card placed before its first frame keeps the base it was given.
    if (Compute::m_Instance && !placed_) Position = {Compute::m_Instance->GetPositionOrigin(), 0};
}

void Card::SetValue(int value) {
    m_Value = value;
    ChangeSprite();
}

void Card::SetIndex(int index) {
    m_Index = index;
    ChangePosition();
}

void Card::SetCollum(int collum) {
    m_Collum = collum;
    SetPositionCollum();
}

void Card::SetisFlip(bool value) {
    IsFlip = value;
    ChangeBackGround();
}

void Card::ShowPicture(const plat::PictureRef& picture) {
    if (Background && picture) Background->SetPicture(picture);
}

void Card::ChangeSprite() {
    if (m_Value < 0 || m_Value >= static_cast<int>(m_SpriteCard.size())) {
        plat::Log::Warn("Card: no face picture for value " + std::to_string(m_Value));
        return;
    }
    ShowPicture(m_SpriteCard[m_Value]);
}

void Card::ChangeBackGround() {
    if (IsFlip) {
        ChangeSprite();
        return;
    }
    if (CardBacks.empty()) {
        plat::Log::Warn("Card: no card back pictures");
        return;
    }
    const bool known = IndexCardBack >= 0 && IndexCardBack < static_cast<int>(CardBacks.size());
    if (!known)
        plat::Log::Warn("Card: no card back " + std::to_string(IndexCardBack) + ", showing the first");
    ShowPicture(CardBacks[known ? IndexCardBack : 0]);
}

void Card::SetPositionCollum() {
    if (!Compute::m_Instance) return;
    placed_ = true;
    const plat::Vec2 base = m_Collum < GameData::TOTAL_COLLUM
                                ? Compute::m_Instance->GetPositionCollum(m_Collum)
                                : Compute::m_Instance->GetPositionDraw();
    Position = {base, 0};
}

void Card::ChangePosition() {
    if (!m_Transform) return;
    const float z = static_cast<float>(-m_Index);
    if (m_Collum > GameData::TOTAL_COLLUM) {
        // In the stock or the waste the card keeps its place on screen; only its depth follows.
        const plat::Vec3 now = m_Transform->WorldPosition();
        m_Transform->SetWorldPosition({now.x, now.y, z});
        return;
    }
    float y = Position.y;
    if (m_Collum < GameData::NUMBER_COLLUM && m_Index >= 0)
        y = Compute::m_Instance ? CollumLayout::CardY(*Compute::m_Instance, m_Collum, m_Index)
                                : y - GameData::CARD_RATIO * m_Index;
    m_Transform->SetWorldPosition({Position.x, y, z});
}

void Card::TurnInteractable(bool value) {
    if (m_Box) m_Box->SetEnabled(value);
}

void Card::ResetCard() {
    IsFlip = false;
    ChangeBackGround();
    m_Collum = GameData::TOTAL_COLLUM + 1;
    SetPositionCollum();
    m_Index = -1;
    ChangePosition();  // z = 1: behind every other card
    HideHint();
    // Also undoes a turn animation cut off half-way.
    if (m_Transform) m_Transform->SetLocalScale({GameData::CARD_SCALE, GameData::CARD_SCALE});
}

void Card::ShowHint() {
    if (m_Border) m_Border->SetActive(true);
}

void Card::HideHint() {
    if (m_Border) m_Border->SetActive(false);
}

void Card::Default() {
    IsFlip = false;
    ChangeBackGround();
}

void Card::Open() {
    IsFlip = true;
    ChangeBackGround();
}

void Card::SetCardBack(int index) {
    IndexCardBack = index;
}

bool Card::AcceptsInput() const {
    return IsFlip && Config::IsClickCard && Compute::m_Instance && Table::m_Instance &&
           Table::m_Instance->TakesInput();
}

bool Card::UnderFinger(plat::Vec2 screenPx) const {
    if (!node()->scene() || !m_Box) return false;
    plat::TouchArea* area = nullptr;
    plat::UiElement* element = nullptr;
    plat::Input::Get().HitTest(*node()->scene(), screenPx, &area, &element);
    return area == m_Box;
}

void Card::OnPress(plat::Vec2 screenPx) {
    if (!AcceptsInput()) return;
    // A press never takes a card in flight: everything still moving lands first, and the press goes on
    // only if this card still lies under the finger and still takes touches.
    Table::m_Instance->LandFlights();
    if (!AcceptsInput() || !UnderFinger(screenPx)) return;
    const plat::Vec3 at = m_Transform->WorldPosition();
    // A waste card goes back to the depth it was pressed at when the drop is refused.
    if (m_Collum >= GameData::TOTAL_COLLUM) Compute::Dept = at.z;
    touchTaken_ = true;
    Compute::m_Instance->HandleOnTouch(m_Collum, m_Index, m_Value, at.xy());
}

void Card::OnDrag(plat::Vec2 screenPx) {
    if (!touchTaken_ || !AcceptsInput() || !node()->scene()) return;
    Compute::m_Instance->HandleOnDrag(node()->scene()->camera().ScreenToWorld(screenPx), m_Collum);
}

void Card::OnRelease(plat::Vec2 screenPx) {
    // A touch the board model took is always ended, even when input was blocked meanwhile (an overlay
    // opened mid-drag): otherwise the model would stay mid-drag and ignore every later press.
    // A press that was refused has nothing to end.
    const bool taken = touchTaken_;
    touchTaken_ = false;
    if (!taken || !Compute::m_Instance) return;
    Compute::m_Instance->HandleEndDrag(m_Collum, m_Index, m_Value, m_Transform->WorldPosition().xy());
}
