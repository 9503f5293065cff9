#include "table/DrawCard.h"

#include <algorithm>
#include <string>

#include "engine/Compute.h"
#include "engine/Config.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/TouchArea.h"
#include "platform/Tweener.h"
#include "play/AudioController.h"
#include "play/PlayGameController.h"
#include "table/Table.h"

namespace {
constexpr float kStockLockSeconds = 0.4f;  // taps on the stock are ignored this long after each tap
constexpr float kDrawOneSeconds = 0.2f;
constexpr float kDrawThreeSeconds = 0.1f;
constexpr float kFanSeconds = 0.2f;
constexpr float kQuickTurnSeconds = 0.05f;
constexpr float kEmptyStockAlpha = 0.2f;
constexpr int kStockCode = GameData::TOTAL_COLLUM;

void RaiseMoveCount() {
    if (auto* play = PlayGameController::instance) play->SetMoveCount(play->MoveCount() + 1);
}
void PlayCardSound() {
    if (AudioController::instance) AudioController::instance->PlaySoundSortCard();
}
bool Valid(int v) {
    return v >= 0 && v < GameData::NUMBER_CARD;
}
}  // namespace

DrawCard::~DrawCard() {
    if (reenableTween_) plat::Tweener::Get().Cancel(reenableTween_);
}

void DrawCard::Awake() {
    m_SpriteRender = node()->GetComponent<plat::Sprite>();
    m_Box = node()->GetComponent<plat::TouchArea>();
    if (!m_SpriteRender || !m_Box) plat::Log::Warn("DrawCard: the stock node lacks its sprite or touch area");
    if (m_Box) m_Box->onPress = [this](plat::Vec2 px) { OnPress(px); };
}

void DrawCard::Start() {
    node()->SetLocalScale({GameData::CARD_SCALE, GameData::CARD_SCALE});
    if (Compute::m_Instance) {
        OriginPosition = Compute::m_Instance->GetPositionOrigin();
        DrawPosition = Compute::m_Instance->GetPositionDraw();
    }
    // In front of every resting card, behind a dragged run.
    node()->SetWorldPosition({OriginPosition, 1 - GameData::DEPT});
}

void DrawCard::OnPress(plat::Vec2) {
    if (Config::IsClickCard && Table::m_Instance && Table::m_Instance->TakesInput())
        Table::m_Instance->DrawCard();
}

void DrawCard::Draw(GameData::eModeDraw mode, CardViews& Cards) {
    const int n = static_cast<int>(ListCardResult.size());
    EnableDraw(false);
    reenableTween_ = plat::Tweener::Get()
                         .DelayedCall(kStockLockSeconds,
                                      [this] {
                                          reenableTween_ = 0;
                                          EnableDraw(true);
                                      })
                         .id();

    Compute* compute = Compute::m_Instance;
    if (n == 0) {
        if (compute) compute->AddUndo(-1, kStockCode, kStockCode, -1);
        Reset();
        return;
    }
    if (mode == GameData::eModeDraw::OneCard || n <= 2) {
        RaiseMoveCount();
        const int v = ListCardResult[n - 1];
        if (!Valid(v) || !Cards[v]) return;
        Card* card = Cards[v];
        const plat::Vec3 to{DrawPosition, static_cast<float>(-(GameData::NUMBER_CARDDRAW - (n - 1)))};
        plat::Tweener::Get()
            .Move(card->node(), to, kDrawOneSeconds, plat::Ease::InCubic)
            .OnComplete([this, &Cards, v] { AnimationCard(Cards, v, true); });
        if (mode == GameData::eModeDraw::OneCard) PlayCardSound();
        ListCardDrawed.push_back(v);
        ListCardResult.pop_back();
        if (compute) compute->AddUndo(card->Index(), kStockCode, kStockCode, v);
        SortCardDraw(Cards);
        SetUpCardDraw(Cards);
        if (ListCardResult.empty()) EndDraw();
        return;
    }
    std::vector<int> drawn;
    for (int i = 0; i < 3; ++i) {
        const int k = static_cast<int>(ListCardResult.size()) - 1;
        const int v = ListCardResult[k];
        if (!Valid(v) || !Cards[v]) return;
        Cards[v]->SetisFlip(true);
        const plat::Vec3 to{DrawPosition, static_cast<float>(-(GameData::NUMBER_CARDDRAW - k))};
        plat::Tweener::Get().Move(Cards[v]->node(), to, kDrawThreeSeconds, plat::Ease::InCubic);
        PlayCardSound();
        ListCardDrawed.push_back(v);
        drawn.push_back(v);
        ListCardResult.pop_back();
        SortCardDraw(Cards);
        SetUpCardDraw(Cards);
        if (k == 0) EndDraw();
    }
    // The first drawn card's place in the stock list: what is left, plus the two drawn after it.
    if (compute) compute->AddUndo(static_cast<int>(ListCardResult.size()) + 2, kStockCode, kStockCode, drawn);
    RaiseMoveCount();
}

void DrawCard::SortCardDraw(CardViews& Cards) {
    const int n = static_cast<int>(ListCardDrawed.size());
    const float x0 = DrawPosition.x, y0 = DrawPosition.y, r = GameData::CARDDRAW_RATIO;
    auto move = [&](int value, plat::Vec3 to) {
        if (Valid(value) && Cards[value]) plat::Tweener::Get().Move(Cards[value]->node(), to, kFanSeconds);
    };
    if (n == 0) return;
    if (n == 1) {
        const int v = ListCardDrawed[0];
        move(v, {x0, y0, Valid(v) && Cards[v] ? static_cast<float>(-Cards[v]->Index()) : 0.f});
        return;
    }
    if (n <= GameData::LIMIT_CARDDRAWSHOW) {
        // The newest at the waste position, older ones stepping away from the stock.
        for (int j = 0; j < n; ++j)
            move(ListCardDrawed[j], {x0 - r * (n - 1 - j), y0, static_cast<float>(-j)});
        return;
    }
    for (int i = 0; i < GameData::LIMIT_CARDDRAWSHOW; ++i)
        move(ListCardDrawed[n - 1 - i], {x0 - r * i, y0, static_cast<float>(-(n - 1 - i))});
    // Older cards stack under the third newest.
    for (int j = 0; j <= n - 4; ++j) move(ListCardDrawed[j], {x0 - 2 * r, y0, static_cast<float>(-j)});
}

void DrawCard::SetUpCardDraw(CardViews& Cards) {
    const int n = static_cast<int>(ListCardDrawed.size());
    auto turn = [&](int value, bool on) {
        if (Valid(value) && Cards[value]) Cards[value]->TurnInteractable(on);
    };
    if (n >= 2) {
        turn(ListCardDrawed[n - 2], false);
        turn(ListCardDrawed[n - 1], true);
    } else if (n == 1) {
        turn(ListCardDrawed[0], true);
    }
}

void DrawCard::SortListCardDraw(CardViews& Cards) {
    SortCardDraw(Cards);
    SetUpCardDraw(Cards);
}

void DrawCard::RemoveCard(CardViews& Cards, int value) {
    auto it = std::find(ListCardDrawed.begin(), ListCardDrawed.end(), value);
    if (it != ListCardDrawed.end()) ListCardDrawed.erase(it);
    SetUpCardDraw(Cards);
    SortCardDraw(Cards);
}

void DrawCard::InitCardDraw(const std::vector<int>& list) {
    ListCardResult = list;
    ListCardDrawed.clear();
}

void DrawCard::Reset() {
    ResetCardDraw();
    EnableDraw(false);
    // The first card drawn becomes the top of the stock again.
    ListCardResult.assign(ListCardDrawed.rbegin(), ListCardDrawed.rend());
    ListCardDrawed.clear();
    // Switching the stock off above also dropped the 0.4 s re-enable of this tap: the turned-over
    // stock opens at once (Table::ResetCard), and no late call can open it after the table shut it.
    if (Table::m_Instance) Table::m_Instance->ResetCard(ListCardResult);
}

void DrawCard::ShowStockPicture(const plat::PictureRef& picture, float alpha) {
    if (!m_SpriteRender) return;
    if (picture) m_SpriteRender->SetPicture(picture);
    m_SpriteRender->SetColor({1, 1, 1, alpha});
}

void DrawCard::EndDraw() {
    if (m_Background.size() < 2) {
        plat::Log::Warn("DrawCard: no empty-stock picture");
        return;
    }
    ShowStockPicture(m_Background[1], kEmptyStockAlpha);
}

void DrawCard::ResetCardDraw() {
    SetCardBack(CardBackIndex);
}

void DrawCard::SetCardBack(int index) {
    CardBackIndex = index;
    if (index < 0 || index >= static_cast<int>(CardBacks.size())) {
        plat::Log::Warn("DrawCard: no card back " + std::to_string(index));
        if (CardBacks.empty()) return;
        index = 0;
    }
    // A card back always shows at full strength, also after the empty stock faded the picture.
    ShowStockPicture(CardBacks[index], 1.f);
}

void DrawCard::EnableDraw(bool isDraw) {
    // Whoever shuts the stock also ends the 0.4 s lock of the last tap, so that its re-enable cannot
    // open a stock shut for another reason (a win, a loss, the celebration, a flight).
    if (!isDraw && reenableTween_) {
        plat::Tweener::Get().Cancel(reenableTween_);
        reenableTween_ = 0;
    }
    if (m_Box) m_Box->SetEnabled(isDraw);
}

void DrawCard::AnimationCard(CardViews& Cards, int value, bool isDraw) {
    if (!Valid(value) || !Cards[value]) return;
    plat::Tweener::Get()
        .ScaleX(Cards[value]->node(), 0, kQuickTurnSeconds)
        .OnComplete([this, &Cards, value, isDraw] { FlipCard(Cards, value, isDraw); });
}

void DrawCard::FlipCard(CardViews& Cards, int value, bool isDraw) {
    if (!Valid(value) || !Cards[value]) return;
    Card* card = Cards[value];
    // Face up only while the card is still in the waste: a draw undone in flight is back on the stock.
    card->SetisFlip(Table::m_Instance ? Table::m_Instance->IsFaceUpInModel(value) : !card->isFlip());
    plat::Tweener::Get().ScaleX(card->node(), GameData::CARD_SCALE, kQuickTurnSeconds);
}

std::vector<int>& DrawCard::GetListCardDraw() {
    ListCardDrawed.insert(ListCardDrawed.end(), ListCardResult.begin(), ListCardResult.end());
    return ListCardDrawed;
}

void DrawCard::Undo(CardViews& Cards, const ::Undo& undo) {
    auto& tweener = plat::Tweener::Get();
    if (undo.Index == -1) {
        // Recycle: the waste comes back in the order it had before.
        ListCardDrawed.insert(ListCardDrawed.end(), ListCardResult.begin(), ListCardResult.end());
        std::reverse(ListCardDrawed.begin(), ListCardDrawed.end());
        ListCardResult.clear();
        for (int v : ListCardDrawed)
            if (Valid(v) && Cards[v]) Cards[v]->Open();
        SortCardDraw(Cards);
        SetUpCardDraw(Cards);
        EndDraw();  // the stock is empty again
        return;
    }
    if (undo.Collum != kStockCode) {
        // A waste card comes back from a column.
        for (int v : undo.ListCard) {
            if (!Valid(v) || !Cards[v]) continue;
            Cards[v]->SetCollum(undo.Collum);
            Cards[v]->SetIndex(undo.Index);
            tweener.Move(Cards[v]->node(), plat::Vec3{DrawPosition, static_cast<float>(-undo.Index)},
                         GameData::TIME_MOVEDRAW);
            ListCardDrawed.push_back(v);
            SortCardDraw(Cards);
            SetUpCardDraw(Cards);
        }
        return;
    }
    // A draw: the cards fly back and leave the waste from its end, which restores the stock order. The
    // waste is laid out once they have all left it, in either mode: laid out after each card (as for a
    // record of one), a record of three undone after the settings switched to draw one would send the
    // cards still listed in the waste back to their waste places, and they would rest there while the
    // stock holds them.
    const bool wasEmpty = ListCardResult.empty();
    const int count = static_cast<int>(undo.ListCard.size());
    for (int i = 0; i < count; ++i) {
        const int v = undo.ListCard[i];
        if (!Valid(v) || !Cards[v]) continue;
        Cards[v]->TurnInteractable(false);  // back on the stock: never a card to pick up
        plat::Tween& t =
            tweener.Move(Cards[v]->node(), plat::Vec3{OriginPosition, 0}, GameData::TIME_MOVEDRAW);
        if (i == count - 1) t.OnComplete([this, &Cards, undo] { SetListCardDrawUndoAttri(Cards, undo); });
        if (!ListCardDrawed.empty()) {
            ListCardResult.push_back(ListCardDrawed.back());
            ListCardDrawed.pop_back();
        }
    }
    SortCardDraw(Cards);
    SetUpCardDraw(Cards);
    if (wasEmpty && !ListCardResult.empty()) ResetCardDraw();  // the stock holds cards again
}

void DrawCard::SetListCardDrawUndoAttri(CardViews& Cards, const ::Undo& undo) {
    // Only cards still on the stock turn face down: a quick tap may have drawn them again meanwhile.
    for (int v : undo.ListCard)
        if (Valid(v) && Cards[v] &&
            std::find(ListCardDrawed.begin(), ListCardDrawed.end(), v) == ListCardDrawed.end())
            Cards[v]->Default();
}

void DrawCard::ShowHintDraw() {
    if (m_Border) m_Border->SetActive(true);
}

void DrawCard::TurnOffShowHint() {
    if (m_Border) m_Border->SetActive(false);
}

static std::string ListText(const std::vector<int>& list) {
    std::string text;
    for (int v : list) text += std::to_string(v) + " ";
    return text;
}

void DrawCard::DebugListCard() const {
    plat::Log::Info("Stock: " + ListText(ListCardResult));
}

void DrawCard::DebugListCardDrawEd() const {
    plat::Log::Info("Waste: " + ListText(ListCardDrawed));
}

void DrawCard::DebugUndo() const {
    if (Compute::m_Instance)
        plat::Log::Info("Undo records: " + std::to_string(Compute::m_Instance->m_Undo.size()));
}
