// The card-back chooser: under a top bar with back, the nine backs in a grid of three, each large
// enough to judge, with its name under it; the chosen one framed in gold, the ones still to earn veiled
// with a padlock and the number of levels that earns them.
#include <algorithm>
#include <memory>
#include <string>

#include "app/ArcadeScreens.h"
#include "app/ScreenParts.h"
#include "art/CardArt.h"
#include "art/MapArt.h"
#include "art/ScreenArt.h"
#include "platform/Scene.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "shell/CardBackValue.h"
#include "shell/CardPackController.h"
#include "shell/SceneManager.h"

namespace app {
namespace {
constexpr float kTopBarH = 72.f;
constexpr float kCaptionH = 30.f;
constexpr int kColumns = 3;
constexpr float kGapX = 22, kGapY = 16;

constexpr float kNeedsFont = 18, kNeedsLineH = 22;
constexpr plat::Color kNeedsColour{1, 0.93f, 0.7f, 1};

// What earns back i: "45 levels", or only the number when "levels" goes on a line of its own.
std::string NeedsText(int i, bool numberOnly) {
    const std::string n = std::to_string(CardPackController::kLevelsPerBack * i);
    return numberOnly ? n : n + " levels";
}
}  // namespace

CardPackController* BuildCardBackScreen(UiKit& kit, const ShellArt& art) {
    plat::Scene& scene = kit.scene();
    const float u = kit.u();
    const float W = scene.screenWidth() / u;
    plat::Node* root = ShadedBackdrop(kit, "CardBacks", art);
    auto* cards = root->AddComponent<CardPackController>();
    cards->CardBackController = root->GetComponent<plat::UiGroup>();
    DropPicturesWhenHidden(root);  // the nine backs

    kit.Image("TopBar", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W, kTopBarH},
              kit.Pic("CardBacksTopBar", [](float u) { return art::BarStrip(1, Px(kTopBarH, u), true); }))
        ->GetComponent<plat::UiImage>()
        ->SetRaycastTarget(false);
    FitText(kit, "Title", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W - 2 * (kShellTouchMin + 16), 40},
            "Card Backs", 28, true, {1, 1, 1, 1});
    const plat::Vec2 barButton{kShellTouchMin + 8, kTopBarH};
    plat::UiButton* back = kit.Button("OnBackClick", root, {0, 1}, {barButton.x / 2 + 4, -kTopBarH / 2},
                                      barButton, nullptr, [cards] { cards->OnBackClick(); });
    kit.Image("Icon", back->node(), {0.5f, 0.5f}, {0, 0}, {32, 32},
              kit.Pic("CardBacksBack", [](float u) { return art::DrawIcon(art::Icon::Back, Px(32, u)); }));
    FitText(kit, "Hint", root, {0.5f, 1}, {0, -kTopBarH - 26}, {W - 40, 30}, "Arcade levels earn new backs",
            20, false, kShellCaption);

    // The grid: three across, as large as the screen's height allows; laid out again after a resize.
    struct Grid {
        float cw = 0, ch = 0, cellH = 0;
        float colW = 0;         // a column: the card, or more where the card is narrow (a short screen)
        bool twoLines = false;  // "120 levels" is wider than a narrow card: the number over the word
        plat::PictureRef chosen, veil;
    };
    auto grid = std::make_shared<Grid>();
    plat::Node* items = kit.Box("Items", root, {0.5f, 1}, {0, 0}, {W, 0});
    cards->ParentItemCardBack = items;
    cards->CardBack.resize(art::kBackCount);
    // Sizes and places one item by the grid.
    auto place = [grid](plat::Node* n, int i) {
        const float u = n->scene()->screenWidth() / kShellDesignWidth;
        const int row = i / kColumns, col = i % kColumns;
        n->SetSize(plat::Vec2{grid->cw, grid->ch} * u);
        n->SetAnchoredPosition(
            plat::Vec2{(col - 1) * (grid->colW + kGapX), (1 - row) * grid->cellH + kCaptionH / 2} * u);
        if (plat::Node* c = n->Find("Chosen")) {
            c->SetSize(plat::Vec2{grid->cw + 12, grid->ch + 12} * u);
            c->GetComponent<plat::UiImage>()->SetPicture(grid->chosen);
        }
        if (plat::Node* l = n->Find("Locked")) {
            l->SetSize(plat::Vec2{grid->cw, grid->ch} * u);
            l->GetComponent<plat::UiImage>()->SetPicture(grid->veil);
        }
        // Under the padlock and inside the card: on one line, or as two lines on a narrow card.
        const float lineShift = grid->twoLines ? kNeedsLineH / 2 : 0;
        if (plat::Node* needs = n->Find("Locked/Needs")) {
            needs->SetSize(plat::Vec2{grid->cw - 8, kNeedsLineH} * u);
            needs->SetAnchoredPosition(plat::Vec2{0, grid->ch * 0.2f + lineShift} * u);
            if (auto* t = needs->GetComponent<plat::UiText>()) t->SetText(NeedsText(i, grid->twoLines));
        }
        if (plat::Node* unit = n->Find("Locked/NeedsUnit")) {
            unit->SetActive(grid->twoLines);
            if (auto* t = unit->GetComponent<plat::UiText>()) t->SetText("levels");
            unit->SetSize(plat::Vec2{grid->cw - 8, kNeedsLineH} * u);
            unit->SetAnchoredPosition(plat::Vec2{0, grid->ch * 0.2f - lineShift} * u);
        }
        if (plat::Node* name = n->Find("Name")) {
            name->SetSize(plat::Vec2{grid->colW + kGapX - 4, kCaptionH} * u);
            name->SetAnchoredPosition(plat::Vec2{0, -kCaptionH / 2 - 2} * u);
        }
    };
    auto* relayout = root->AddComponent<HeightLayout>();
    relayout->Seen(scene.screenWidth(), scene.screenHeight());
    relayout->layout = [&scene, grid, items, cards, place] {
        const float u = scene.screenWidth() / kShellDesignWidth;
        const float W = scene.screenWidth() / u, H = scene.screenHeight() / u;
        // The bottom keeps clear of the banner.
        const float top = kTopBarH + 52, bottom = 96;
        const float rowRoom = (H - top - bottom) / 3 - kGapY - kCaptionH;
        grid->cw = std::min({150.f, (W - (kColumns + 1) * kGapX) / kColumns, rowRoom / 1.4f});
        grid->ch = grid->cw * 1.4f;
        grid->colW = std::max(grid->cw, (W - (kColumns + 1) * kGapX) / kColumns);
        const std::string widest = NeedsText(art::kBackCount - 1, false);
        grid->twoLines = plat::MeasureText(widest, kNeedsFont * u, true) / u > grid->cw - 8;
        grid->cellH = grid->ch + kCaptionH + kGapY;
        // Drawn with the backs when the chooser shows.
        grid->chosen = plat::MakeLazyPicture(
            "CardBackChosen",
            [w = Px(grid->cw + 12, u), h = Px(grid->ch + 12, u)] { return art::ChosenMark(w, h); }, 1, 1);
        grid->veil = plat::MakeLazyPicture(
            "CardBackLocked", [w = Px(grid->cw, u), h = Px(grid->ch, u)] { return art::LockVeil(w, h); }, 1,
            1);
        items->SetSize(plat::Vec2{W, 3 * grid->cellH} * u);
        items->SetAnchoredPosition(plat::Vec2{0, -top - 1.5f * grid->cellH} * u);
        // Drawn when the chooser first shows them: many players never open it.
        for (int i = 0; i < art::kBackCount; ++i)
            cards->CardBack[i] = plat::MakeLazyPicture(
                "CardBackChoice" + std::to_string(i),
                [i, px = Px(grid->cw, u)] { return art::CardBackPicture(i, px); }, 1, 1);
        for (CardBackValue* item : cards->CardBackItemController) {
            place(item->node(), item->IndexCard);
            if (item->CardBack) item->CardBack->SetPicture(cards->CardBack[item->IndexCard]);
        }
    };
    relayout->layout();

    // Items are made one after another; each takes the next index for its button's name.
    auto made = std::make_shared<int>(0);
    cards->TemplateCardBack.build = [u, cards, made, grid](plat::Node* parent) {
        const int i = (*made)++;
        // Items are made when the chooser starts, after the screen's own kit is gone; the state dump
        // lists them itself.
        UiKit k(*parent->scene(), u);
        plat::UiButton* b = k.Button("OnCardBackClick(" + std::to_string(i) + ")", parent, {0.5f, 0.5f},
                                     {0, 0}, {grid->cw, grid->ch}, grid->veil, nullptr);
        auto* item = b->node()->AddComponent<CardBackValue>();
        b->onClick = [cards, item] { cards->OnCardBackClick(item); };
        item->CardBack = b->node()->GetComponent<plat::UiImage>();
        item->BlockCard =
            k.Image("Chosen", b->node(), {0.5f, 0.5f}, {0, 0}, {grid->cw + 12, grid->ch + 12}, grid->chosen);
        item->UnlockCard =
            k.Image("Locked", b->node(), {0.5f, 0.5f}, {0, 0}, {grid->cw, grid->ch}, grid->veil);
        for (const char* line : {"Needs", "NeedsUnit"})
            k.Text(line, item->UnlockCard, {0.5f, 0}, {0, grid->ch * 0.2f}, {grid->cw - 8, kNeedsLineH}, "",
                   kNeedsFont, true, kNeedsColour);
        k.Text("Name", b->node(), {0.5f, 0}, {0, -kCaptionH / 2 - 2}, {grid->colW + kGapX - 4, kCaptionH}, "",
               19, true, kShellCaption);
        return b->node();
    };
    cards->ArrangeItem = [place](plat::Node* n, int i) {
        place(n, i);
        if (plat::Node* name = n->Find("Name"))
            if (auto* t = name->GetComponent<plat::UiText>()) t->SetText(art::BackName(i));
    };

    cards->animation = AddFadeClips(root);
    SceneManager::HideGroup(cards->CardBackController);
    return cards;
}

}  // namespace app
