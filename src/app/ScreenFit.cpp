#include "app/ScreenFit.h"

#include <cmath>

#include "app/ScreenParts.h"
#include "app/UiPictures.h"
#include "engine/Compute.h"
#include "engine/GameData.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"
#include "platform/Tweener.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "table/DrawCard.h"
#include "table/GameControl.h"
#include "table/Table.h"

namespace app {
namespace {

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.5f;
}

// The interface is sized in units of the screen width: every offset, size and font grows by the same
// factor, and what covered the whole screen covers the new one. Sliced pictures are drawn again for the
// new unit `u` and their pieces placed by their new pixels.
void RescaleUi(plat::Node& n, float k, float u, plat::Vec2 oldScreen, plat::Vec2 newScreen) {
    plat::UiRect& r = n.rect();
    if (Near(r.size.x, oldScreen.x) && Near(r.size.y, oldScreen.y)) {
        n.SetSize(newScreen);
        n.SetAnchoredPosition(r.anchoredPosition * k);
    } else {
        n.SetSize({r.size.x * k, r.size.y * k});
        n.SetAnchoredPosition(r.anchoredPosition * k);
    }
    if (auto* text = n.GetComponent<plat::UiText>()) text->SetFontPx(text->fontPx() * k);
    for (auto& child : n.children()) RescaleUi(*child, k, u, oldScreen, newScreen);
    if (auto* slices = n.GetComponent<UnitSlices>()) slices->Redraw(u);
}

// The UI nodes showing one of the table's old pictures show its new one.
void SwapPictures(plat::Node& n,
                  const std::vector<std::pair<const plat::Picture*, plat::PictureRef>>& swaps) {
    if (auto* im = n.GetComponent<plat::UiImage>(); im && im->picture())
        for (const auto& [old, now] : swaps)
            if (im->picture().get() == old) im->SetPicture(now);
    for (auto& child : n.children()) SwapPictures(*child, swaps);
}

void ShowPicture(plat::Node* n, const plat::PictureRef& picture) {
    if (!n) return;
    if (auto* s = n->GetComponent<plat::Sprite>()) s->SetPicture(picture);
}

}  // namespace

void ScreenFit::Awake() {
    if (plat::Runtime* rt = plat::Runtime::Get()) rt->onResize = [this](int w, int h) { Resized(w, h); };
}

ScreenFit::~ScreenFit() {
    if (plat::Runtime* rt = plat::Runtime::Get()) rt->onResize = nullptr;
}

void ScreenFit::Resized(int width, int height) {
    plat::Scene* scene = node()->scene();
    const plat::Vec2 oldScreen{static_cast<float>(uiW_), static_cast<float>(uiH_)};
    const plat::Vec2 newScreen{static_cast<float>(width), static_cast<float>(height)};
    const float k = newScreen.x / oldScreen.x;
    const float u = newScreen.x / kShellDesignWidth;
    for (auto& child : scene->uiRoot()->children()) RescaleUi(*child, k, u, oldScreen, newScreen);
    RedrawUnitPictures(*scene, u);
    uiW_ = width;
    uiH_ = height;
    pending_ = true;
    // Until the table is laid out again, the camera shows its old layout scaled to the new width, so
    // what is seen and what a touch hits stay the same.
    if (GameData::SCREEN_WIDTH > 0)
        scene->camera().SetOrthographicSize(height / (2 * 100.f * (width / GameData::SCREEN_WIDTH)));
    Update();
}

void ScreenFit::Update() {
    if (!pending_ || plat::Tweener::Get().Animating() || plat::Input::Get().TouchHeld()) return;
    pending_ = false;
    RelayoutTable();
}

void ScreenFit::RelayoutTable() {
    plat::Scene& scene = *node()->scene();
    const int w = scene.screenWidth(), h = scene.screenHeight();
    const float oldW = GameData::SCREEN_WIDTH, oldH = GameData::SCREEN_HEIGHT;
    if (oldW <= 0 || (oldW == w && oldH == h)) return;

    // New pictures first: the cards are drawn at their new pixel width, not stretched.
    TablePictures pics = MakeTablePictures(DrawTableArt(w, h), w, h);
    // The shell's screens show the felt, the aces and a back: they take the new ones too, and nothing
    // holds the old pictures after this.
    std::vector<std::pair<const plat::Picture*, plat::PictureRef>> swaps;
    if (table_.felt && table_.felt->picture()) swaps.push_back({table_.felt->picture().get(), pics.felt});
    for (size_t i = 0; i < table_.faces.size() && i < pics.faces.size(); ++i)
        swaps.push_back({table_.faces[i].get(), pics.faces[i]});
    for (size_t i = 0; i < table_.backs.size() && i < pics.backs.size(); ++i)
        swaps.push_back({table_.backs[i].get(), pics.backs[i]});
    SwapPictures(*scene.uiRoot(), swaps);
    table_.faces = pics.faces;
    table_.backs = pics.backs;
    if (table_.felt) table_.felt->SetPicture(pics.felt);
    if (table_.table) SetTableTemplates(scene, *table_.table, pics);

    if (table_.gameControl) {
        if (table_.gameControl->m_SpriteCard) table_.gameControl->m_SpriteCard->SetPicture(pics.faces[0]);
        table_.gameControl->InitGameData();
    }
    Compute* compute = table_.compute;
    Table* table = table_.table;
    DrawCard* stock = table_.stock;
    if (!compute || !table || !stock) return;
    compute->ModePortrait();
    table->InitPositionInTable();
    const plat::Vec2 scale{GameData::CARD_SCALE, GameData::CARD_SCALE};

    // Every place of the layout keeps its share of the width and its distance from the top edge in
    // card units, so one map takes each card from its old place to its new one, wherever it lies.
    const float k = w / oldW;
    auto map = [&](plat::Vec3 p) { return plat::Vec3{p.x * k, h / 200.f - (oldH / 200.f - p.y) * k, p.z}; };

    for (Card* card : table->Cards) {
        if (!card) continue;
        card->m_SpriteCard = pics.faces;
        card->CardBacks = pics.backs;
        card->ChangeBackGround();
        ShowPicture(card->m_Border, pics.hint);
        plat::Node* n = card->node();
        n->SetWorldPosition(map(n->WorldPosition()));
        n->SetLocalScale(scale);
        card->SetPositionCollum();
    }
    for (plat::Node* n : table->cardsAhead()) {  // not dealt yet: their pictures only
        Card* card = n->GetComponent<Card>();
        if (!card) continue;
        card->m_SpriteCard = pics.faces;
        card->CardBacks = pics.backs;
        card->ChangeBackGround();
        ShowPicture(card->m_Border, pics.hint);
    }
    for (plat::Node* slot : table->slotsAhead()) ShowPicture(slot, pics.slot);
    for (plat::Node* slot : table->BG) {
        if (!slot) continue;
        ShowPicture(slot, pics.slot);
        slot->SetWorldPosition(map(slot->WorldPosition()));
        slot->SetLocalScale(scale);
    }

    const bool stockEmpty = stock->m_SpriteRender && stock->m_SpriteRender->picture() &&
                            stock->m_SpriteRender->picture()->name == "emptyStock";
    stock->m_Background = {pics.backs[0], pics.emptyStock};
    stock->CardBacks = pics.backs;
    if (stockEmpty)
        stock->EndDraw();
    else
        stock->SetCardBack(stock->CardBackIndex);
    ShowPicture(stock->m_Border, pics.hint);
    stock->OriginPosition = compute->GetPositionOrigin();
    stock->DrawPosition = compute->GetPositionDraw();
    stock->node()->SetLocalScale(scale);
    stock->node()->SetWorldPosition({stock->OriginPosition, stock->node()->WorldPosition().z});
    scene.Touch();
}

}  // namespace app
