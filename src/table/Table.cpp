// The table's deal and board view: building the views, dealing, gathering for a new game, card backs.
#include "table/Table.h"

#include <string>

#include "engine/CardControl.h"
#include "engine/Compute.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Tweener.h"
#include "play/AudioController.h"
#include "play/DealFinder.h"
#include "play/PlayGameController.h"
#include "table/DrawCard.h"
#include "table/RestingCards.h"

Table* Table::m_Instance = nullptr;
std::vector<int> Table::Result;

namespace {
constexpr float kSlotDepth = 0.01f;
constexpr float kGatherSeconds = 0.1f;
constexpr float kDealFirstSeconds = 0.1f;  // plus kDealStepSeconds per card of the column
constexpr float kDealStepSeconds = 0.05f;
// A landing can start further moves (the waste fan, the next step of a hint): a few rounds settle all.
constexpr int kLandingRounds = 64;
}  // namespace

Table::~Table() {
    if (m_Instance == this) m_Instance = nullptr;
    if (Compute::m_Table == this) Compute::m_Table = nullptr;
}

void Table::Awake() {
    m_Instance = this;
    Compute::m_Table = this;
}

void Table::AddResult(const std::vector<int>& cards) {
    Result.insert(Result.end(), cards.begin(), cards.end());
}

void Table::Start() {
    if (PlayGameController::instance) PlayGameController::instance->SetMoveCount(0);
    Chiabaixong.push_back([this] { HandleOndone(); });
    MakeViewsAhead();
}

void Table::MakeViewsAhead() {
    if (Cards[0] || !cardsAhead_.empty()) return;
    // In the order the deal made them: the cards, then the slots.
    for (int i = 0; i < GameData::NUMBER_CARD; ++i) {
        plat::Node* n = m_CardTemplate.Instantiate(node());
        if (!n) break;
        n->SetActive(false);
        cardsAhead_.push_back(n);
    }
    for (int i = 0; i < GameData::TOTAL_COLLUM && !cardsAhead_.empty(); ++i) {
        plat::Node* n = m_BG.Instantiate(node());
        if (!n) break;
        n->SetActive(false);
        slotsAhead_.push_back(n);
    }
}

bool Table::HasCard(int value) const {
    return value >= 0 && value < GameData::NUMBER_CARD && Cards[value];
}

void Table::InitTable() {
    if (!Compute::m_Instance || !m_CardDraw) {
        plat::Log::Error("Table: InitTable needs the board model and the stock");
        return;
    }
    if (!Cards[0]) CloneCard();  // the views are made once and reused for every deal
    InitPositionInTable();
    if (!BG[0]) CloneBG();
    CardControl(CardValues, GameData::eCardControl::Init);
    isDealt = false;
    Restart();
    for (int i = 0; i < GameData::NUMBER_CARD; ++i) {
        if (!Cards[i]) continue;
        Cards[i]->SetValue(i);
        Cards[i]->node()->SetWorldPosition({PositionOrigin, 0});
        Cards[i]->SetisFlip(false);
    }
    InitCardDraw();
    for (Card* card : Cards) {
        if (!card) continue;
        card->SetCardBack(cardBackIndex);
        card->ChangeBackGround();
    }
    m_CardDraw->SetCardBack(cardBackIndex);
}

void Table::CloneCard() {
    const bool ahead = cardsAhead_.size() == GameData::NUMBER_CARD;
    for (int i = 0; i < GameData::NUMBER_CARD; ++i) {
        plat::Node* n = ahead ? cardsAhead_[i] : m_CardTemplate.Instantiate(node());
        if (ahead) n->SetActive(true);
        Card* card = n ? n->GetComponent<Card>() : nullptr;
        if (!card) {
            plat::Log::Error("Table: the card template made no card view");
            return;
        }
        n->SetLocalScale({GameData::CARD_SCALE, GameData::CARD_SCALE});
        Cards[i] = card;
    }
    cardsAhead_.clear();
}

void Table::InitPositionInTable() {
    PositionCollum = &Compute::m_Instance->GetPositionAllCollum();
    PositionDraw = Compute::m_Instance->GetPositionDraw();
    PositionOrigin = Compute::m_Instance->GetPositionOrigin();
}

void Table::CloneBG() {
    const bool ahead = slotsAhead_.size() == GameData::TOTAL_COLLUM;
    for (int i = 0; i < GameData::TOTAL_COLLUM; ++i) {
        plat::Node* n = ahead ? slotsAhead_[i] : m_BG.Instantiate(node());
        if (ahead) n->SetActive(true);
        if (!n) {
            plat::Log::Error("Table: no slot frame template");
            return;
        }
        n->SetLocalScale({GameData::CARD_SCALE, GameData::CARD_SCALE});
        n->SetWorldPosition({(*PositionCollum)[i], kSlotDepth});
        BG[i] = n;
    }
    slotsAhead_.clear();
}

void Table::Restart() {
    ShufferCards();
    ShufferCollum(5);
    ShufferCollum(6);
    CheckCollum(2);
    CheckCollum(3);
    CheckCollum(4);
    // With "Winnable deals" on, a deal proved winnable takes this one's place.
    if (DealFinder::instance) DealFinder::instance->ChooseDeal(CardValues);
    if (Compute::m_Instance) Compute::m_Instance->InitData(CardValues);
}

void Table::ShufferCards() {
    CardControl(CardValues, GameData::eCardControl::Shuffer);
}

void Table::ShufferCollum(int collum) {
    CardControl().ShufferCollum(CardValues, collum);
}

void Table::CheckCollum(int collum) {
    CardControl().CheckCollum(CardValues, collum);
}

int Table::SumNumber(int number) {
    return CardControl::SumNumber(number);
}

void Table::CHIABAI() {
    ChiaBai = true;
    MoveCardsToCollum(0);
}

void Table::MoveCardsToCollum(int collum) {
    if (!ChiaBai) return;
    const int s = SumNumber(collum);
    // The previous column's top card turns up while this column is dealt.
    if (collum != 0 && s >= 1 && s - 1 < GameData::NUMBER_CARD) AnimationCard(CardValues[s - 1]);
    if (collum >= GameData::NUMBER_COLLUM || collum < 0 || !PositionCollum) return;
    const plat::Vec2 base = (*PositionCollum)[collum];
    float t = kDealFirstSeconds;
    for (int i = 0; i <= collum; ++i) {
        if (!ChiaBai) {
            plat::Tweener::Get().CancelAll();
            return;
        }
        const int v = CardValues[s + i];
        if (AudioController::instance) AudioController::instance->PlaySoundSortCard();
        t += kDealStepSeconds;
        if (!HasCard(v)) continue;
        plat::Tween& tween = plat::Tweener::Get().Move(
            Cards[v]->node(), plat::Vec3{base.x, base.y - GameData::CARD_RATIO * i, static_cast<float>(-i)},
            t, plat::Ease::InCubic);
        if (i == collum) {
            tween.OnComplete([this, collum] {
                SetAttributrCollum(collum);
                MoveCardsToCollum(collum + 1);
                if (collum == GameData::NUMBER_COLLUM - 1)
                    for (auto& done : Chiabaixong) done();
            });
        }
    }
}

void Table::SetAttributrCollum(int collum) {
    const int s = SumNumber(collum);
    for (int i = 0; i <= collum; ++i) {
        const int v = CardValues[s + i];
        if (!HasCard(v)) continue;
        Cards[v]->SetCollum(collum);
        Cards[v]->SetIndex(i);
    }
}

void Table::HandleOndone() {
    if (PlayGameController::instance) PlayGameController::instance->ActiveUI(true);
    if (m_CardDraw) m_CardDraw->EnableDraw(true);
    rectange.Reset();
    ChiaBai = false;
    isDealt = true;
}

void Table::ResetTable() {
    plat::Tweener::Get().CancelAll();  // stops a deal or a celebration in progress
    HideHint();
    ChiaBai = false;
    isDealt = false;  // no input while the cards gather and the next deal flies
    // A run whose landing was just cancelled must not follow the next drag.
    ResetResult();
    isDrag = false;
    for (int i = 0; i < GameData::NUMBER_CARD; ++i) {
        if (!Cards[i]) continue;
        plat::Tween& t = plat::Tweener::Get().Move(Cards[i]->node(), PositionOrigin, kGatherSeconds);
        if (i == GameData::NUMBER_CARD - 1)
            t.OnComplete([this] {
                ResetAllCard();
                InitCardDraw();
            });
    }
    if (Compute::m_Instance) Compute::m_Instance->Reset();
    Restart();
    // The stock and the waste of the new deal at once, so that every card is in one list at every
    // frame; the gathering's end gives the cards their places in the stock.
    if (m_CardDraw) m_CardDraw->InitCardDraw(StockOfDeal());
}

void Table::LayOutPosition() {
    plat::Tweener::Get().CancelAll();  // no deal animation, nothing left of the deal InitTable made
    HideHint();
    ChiaBai = false;
    ResetResult();
    isDrag = false;
    ListCardFlip.clear();
    Compute* compute = Compute::m_Instance;
    if (!compute || !m_CardDraw) return;
    for (Card* card : Cards)
        if (card) card->ResetCard();
    for (int col = 0; col < GameData::TOTAL_COLLUM; ++col) {
        const std::vector<int>& list = compute->Collums[col];
        for (int i = 0; i < static_cast<int>(list.size()); ++i) {
            if (!HasCard(list[i])) continue;
            Card* card = Cards[list[i]];
            card->SetisFlip(col >= GameData::NUMBER_COLLUM || i >= compute->CardFlip[col]);
            card->SetCollum(col);
            card->SetIndex(i);
            card->TurnInteractable(true);
        }
        PlaceRestingCards(Cards, col);
    }
    const std::vector<int>& stock = m_CardDraw->ListCardResult;
    for (int k = 0; k < static_cast<int>(stock.size()); ++k) {
        if (!HasCard(stock[k])) continue;
        Cards[stock[k]]->node()->SetWorldPosition({PositionOrigin, 0});
        Cards[stock[k]]->SetIndex(k);
        Cards[stock[k]]->TurnInteractable(true);
    }
    const std::vector<int>& waste = m_CardDraw->ListCardDrawed;
    for (int k = 0; k < static_cast<int>(waste.size()); ++k) {
        if (!HasCard(waste[k])) continue;
        Card* card = Cards[waste[k]];
        card->node()->SetWorldPosition({PositionDraw, static_cast<float>(-k)});
        card->SetIndex(k);
        card->Open();
        card->TurnInteractable(false);
    }
    m_CardDraw->SortListCardDraw(Cards);
    if (stock.empty())
        m_CardDraw->EndDraw();
    else
        m_CardDraw->ResetCardDraw();
    HandleOndone();
}

void Table::ResetAllCard() {
    for (Card* card : Cards) {
        if (!card) continue;
        card->ResetCard();
        card->TurnInteractable(true);
    }
}

std::vector<int> Table::StockOfDeal() const {
    return std::vector<int>(CardValues.begin() + GameData::TOTALCARD_INCOLLUM, CardValues.end());
}

void Table::InitCardDraw() {
    const std::vector<int> list = StockOfDeal();
    for (int k = 0; k < static_cast<int>(list.size()); ++k)
        if (HasCard(list[k])) Cards[list[k]]->SetIndex(k);
    if (m_CardDraw) m_CardDraw->InitCardDraw(list);
}

void Table::ResetCard(const std::vector<int>& list) {
    // Only the recycled cards' own tweens stop (their fan moves and quick turns). Stopping every tween,
    // as a new game does, would also freeze a card still flying to its column or half-way through
    // turning face up after the move that came just before this tap.
    for (int v : list) {
        if (!HasCard(v)) continue;
        plat::Tweener::Get().CancelNode(Cards[v]->node());
        Cards[v]->Default();
        Cards[v]->node()->SetLocalScale({GameData::CARD_SCALE, GameData::CARD_SCALE});
        Cards[v]->node()->SetWorldPosition({PositionOrigin, 0});
    }
    if (m_CardDraw) m_CardDraw->EnableDraw(true);
}

bool Table::TakesInput() const {
    return isDealt && !isShowAnimation;
}

void Table::LandFlights() {
    plat::Tweener& tweener = plat::Tweener::Get();
    for (int round = 0; round < kLandingRounds; ++round) {
        std::vector<const plat::Node*> moving;
        for (Card* card : Cards)
            if (card && tweener.Moving(card->node())) moving.push_back(card->node());
        if (moving.empty()) return;
        tweener.Finish(moving);  // every card first reaches its spot, then the landings run
    }
    plat::Log::Warn("Table: cards still moving after every landing");
}

void Table::DrawCard() {
    HideHint();
    LandFlights();
    if (m_CardDraw) m_CardDraw->Draw(GameData::MODEDRAW, Cards);
}

void Table::ChangeCardBack(int index) {
    for (Card* card : Cards) {
        if (!card) continue;
        card->SetCardBack(index);
        card->ChangeBackGround();
    }
    if (m_CardDraw) m_CardDraw->SetCardBack(index);
}

bool Table::GetStateCard(int cardValue) const {
    return HasCard(cardValue) && Cards[cardValue]->isFlip();
}

std::vector<int>& Table::GetListCarDrawed() {
    static std::vector<int> none;
    if (!m_CardDraw) return none = {};
    return m_CardDraw->GetListCardDrawed();
}

std::vector<int>& Table::GetListCardResult() {
    static std::vector<int> none;
    if (!m_CardDraw) return none = {};
    return m_CardDraw->GetListCardResult();
}

void Table::ResetResult() {
    Result.clear();
}
