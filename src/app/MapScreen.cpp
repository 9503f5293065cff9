// The arcade map: under a top bar with back and like, twelve pages side by side on a scroll view, each a
// board with a winding trail through twenty level medallions from the bottom up; under them the arrows
// and the mini-map of the pages.
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "app/ArcadeScreens.h"
#include "app/ScreenParts.h"
#include "art/CardArt.h"
#include "art/MapArt.h"
#include "art/PopupArt.h"
#include "platform/Scene.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "shell/LevelController.h"
#include "shell/MapsController.h"
#include "shell/SceneManager.h"

namespace app {
namespace {
// Builds the map's node tree in design pixels, hides it and returns its controller. Slot gives a
// level's place on a board, and both the medallion buttons and the trail stops drawn into the
// board picture come from it, so the two stay in step. The builder hands the controller the scroll
// view, the list of levels and the page dots, and the buttons call back into that controller. A
// layout closure held by HeightLayout works out the same geometry again from the current screen
// size; it walks the level list and the buttons' children, so those must exist before it first
// runs.
constexpr float kTopBarH = 72.f;
constexpr float kBottomH = 116.f;
constexpr int kColumns = 4, kRows = 5, kLevelsPerPage = kColumns * kRows;
constexpr float kStarPx = 24.f;
constexpr float kPageLabelH = 44.f;

// The view tells the map when the player drags it: the arrows then start from where it rests.
class MapScrollView : public plat::UiScrollView {
  public:
    MapsController* maps = nullptr;
    void OnPointerDown(plat::Vec2 p) override {
        downX_ = p.x;
        UiScrollView::OnPointerDown(p);
    }
    void OnPointerDrag(plat::Vec2 p) override {
        // The test is against the x of the press, so a purely vertical wobble of the finger does
        // not count as scrolling. The controller hears of the drag before the base class handles
        // it; with no controller set the view still scrolls.
        if (p.x != downX_ && maps) maps->Scrolling(true);
        UiScrollView::OnPointerDrag(p);
    }

  private:
    float downX_ = 0;
};

// Level i of a page sits on row i / 4 from the bottom, left to right on even rows and back on odd ones.
// The medallions, open and locked, `medal` design pixels across (it follows the screen's height).
std::array<plat::PictureRef, 2> Medals(UiKit& kit, float medal) {
    // Index 0 is the open face and index 1 the locked one; the layout closure picks a face by
    // IsLock in this order. `medal` is captured by value because the drawing function is given
    // nothing but u.
    return {kit.Pic("LevelOpen", [medal](float u) { return art::LevelMedal(Px(medal, u), true); }),
            kit.Pic("LevelLocked", [medal](float u) { return art::LevelMedal(Px(medal, u), false); })};
}

// Returns the centre of slot i relative to the board's centre, with y pointing up. For i = 5, row
// is 1 and k is 1, so col is 4 - 1 - 1 = 2; i = 4 gives col 3, straight above level 3, which is
// what makes the trail turn back. The 16 taken from the height is 8 below the bottom row and 8
// around the label.
plat::Vec2 Slot(int i, float boardW, float boardH) {
    const int row = i / kColumns, k = i % kColumns;
    const int col = row % 2 ? kColumns - 1 - k : k;
    const float cw = boardW / kColumns;
    const float rh = (boardH - kPageLabelH - 16) / kRows;
    return {-boardW / 2 + cw * (col + 0.5f), -boardH / 2 + 8 + rh * (row + 0.5f)};
}
}  // namespace

MapsController* BuildMapScreen(UiKit& kit, const ShellArt& art) {
    plat::Scene& scene = kit.scene();
    const float u = kit.u();
    const float W = scene.screenWidth() / u, H = scene.screenHeight() / u;
    plat::Node* root = kit.Image("Map", nullptr, {0.5f, 0.5f}, {0, 0}, {W, H}, art.felt);
    root->AddComponent<plat::UiGroup>();
    // The felt can be dropped while the map is hidden, so its picture must not be counted on to
    // stay in memory between visits.
    DropPicturesWhenHidden(root);  // the board: 6 MB at 1080x1920
    // No shade over the felt here: the boards cover the middle, and a full-screen blend under pages that
    // move every frame of a drag would cost more than the rest of the frame.
    auto* maps = root->AddComponent<MapsController>();
    maps->map = root->GetComponent<plat::UiGroup>();

    // Top bar: back, the title, like.
    kit.Image("TopBar", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W, kTopBarH},
              kit.Pic("MapTopBar", [](float u) { return art::BarStrip(1, Px(kTopBarH, u), true); }))
        ->GetComponent<plat::UiImage>()
        ->SetRaycastTarget(false);
    // Both buttons end kShellTouchMin + 12 from their edge of the screen, and the title leaves
    // kShellTouchMin + 16 on each side, so a gap of 4 keeps them apart.
    FitText(kit, "Title", root, {0.5f, 1}, {0, -kTopBarH / 2}, {W - 2 * (kShellTouchMin + 16), 40}, "Arcade",
            28, true, {1, 1, 1, 1});
    const plat::Vec2 barButton{kShellTouchMin + 8, kTopBarH};
    plat::UiButton* back = kit.Button("OnBackClick", root, {0, 1}, {barButton.x / 2 + 4, -kTopBarH / 2},
                                      barButton, nullptr, [maps] { maps->OnBackClick(); });
    kit.Image("Icon", back->node(), {0.5f, 0.5f}, {0, 0}, {32, 32},
              kit.Pic("MapBack", [](float u) { return art::DrawIcon(art::Icon::Back, Px(32, u)); }));
    plat::UiButton* like = kit.Button("OnLikeClick", root, {1, 1}, {-barButton.x / 2 - 4, -kTopBarH / 2},
                                      barButton, nullptr, [maps] { maps->OnLikeClick(); });
    kit.Image("Icon", like->node(), {0.5f, 0.5f}, {0, 0}, {34, 34},
              kit.Pic("MapLike", [](float u) { return art::LikeGlyph(Px(34, u)); }));

    // The pages.
    const float viewH = H - kTopBarH - kBottomH;
    // The view fills what the two bars leave and is anchored to the bottom edge. With H = 960,
    // viewH is 960 - 72 - 116 = 772 and the centre lies at 116 + 386 = 502.
    plat::Node* view = kit.Box("Pages", root, {0.5f, 0}, {0, kBottomH + viewH / 2}, {W, viewH});
    auto* scroll = view->AddComponent<MapScrollView>();
    scroll->maps = maps;
    maps->scrollView = scroll;
    // One screen width for each page, anchored at the view's left edge, so page n is centred at W
    // * (n + 0.5).
    plat::Node* content = kit.Box("Content", view, {0, 0.5f}, {0, 0}, {W * MapsController::kPages, viewH});
    scroll->content = content;

    const float boardW = W - 24, boardH = viewH - 12;
    const float rowH = (boardH - kPageLabelH - 16) / kRows;
    // A row must hold the medallion, its stars and 8 of air. With viewH = 772, boardH is 760 and
    // rowH is (760 - 60) / 5 = 140; 140 - 24 - 8 = 108 is then capped at 96. On low screens the
    // lower bound keeps the medallion large enough to touch.
    const float medal = std::clamp(rowH - kStarPx - 8, kShellTouchMin, 96.f);
    std::vector<plat::Vec2> stops;
    for (int i = 0; i < kLevelsPerPage; ++i) {
        const plat::Vec2 s = Slot(i, boardW, boardH);
        // Slots count from the board's centre with y up, while the picture wants pixels from its
        // top left corner with y down, hence the shift by half a board and the flipped y.
        stops.push_back({(s.x + boardW / 2) * u, (boardH / 2 - s.y) * u});
    }
    // Drawn when the map first shows: many players never open it.
    const plat::PictureRef board = plat::MakeLazyPicture(
        "MapBoard", [w = Px(boardW, u), h = Px(boardH, u), stops] { return art::MapBoard(w, h, stops); }, 1,
        1);
    const std::array<plat::PictureRef, 2> medals = Medals(kit, medal);
    const std::array<plat::PictureRef, 2> stars{
        kit.Pic("LevelStarEmpty", [](float u) { return art::PopupStar(Px(kStarPx, u), false); }),
        kit.Pic("LevelStar", [](float u) { return art::PopupStar(Px(kStarPx, u), true); })};
    const plat::PictureRef played =
        kit.Pic("LevelPlayed", [](float u) { return art::PlayedBadge(Px(26, u)); });
    // The number scales with the medallion within limits: a medallion of 96 would give 38.4 and is
    // held to 34.
    const float numberPx = std::clamp(medal * 0.4f, 22.f, 34.f);

    // The level buttons stay out of the kit's list: the state dump shows only those in view.
    UiKit levelKit(scene, u);
    for (int page = 0; page < MapsController::kPages; ++page) {
        plat::Node* p =
            kit.Box("Page" + std::to_string(page), content, {0, 0.5f}, {W * (page + 0.5f), 0}, {W, viewH});
        plat::Node* b = kit.Image("Board", p, {0.5f, 0.5f}, {0, 0}, {boardW, boardH}, board);
        kit.Text("Label", b, {0.5f, 1}, {0, -kPageLabelH / 2 - 4}, {boardW, kPageLabelH},
                 "Map " + std::to_string(page + 1), 26, true, {0.36f, 0.22f, 0.06f, 1});
        for (int i = 0; i < kLevelsPerPage; ++i) {
            // Levels count from zero across all pages, and the label shows one more: slot 7 of
            // page 3 is level 67 and reads 68.
            const int level = page * kLevelsPerPage + i;
            const plat::Vec2 s = Slot(i, boardW, boardH);
            // The button is raised by half a star, so that the medallion and the stars hanging
            // below it together sit about centred on the slot. It starts with the locked face and
            // no handler, since its handler needs the controller that is added to its node next.
            plat::UiButton* button =
                levelKit.Button("OnThisLevelClick(" + std::to_string(level) + ")", b, {0.5f, 0.5f},
                                {s.x, s.y + kStarPx / 2}, {medal, medal}, medals[1], nullptr);
            auto* lc = button->node()->AddComponent<LevelController>();
            button->onClick = [lc] { lc->OnThisLevelClick(); };
            lc->lockImages = medals;
            lc->starImg = stars;
            lc->Block = button->node()->GetComponent<plat::UiImage>();
            // Children 0..2: the stars, in a shallow arc under the medallion; 3: the number; 4: played.
            for (int k = 0; k < 3; ++k) {
                // The layout closure finds these children by index, so a new child must go after
                // them, and their offsets are repeated there. The stars stand at x = -26, 0 and
                // 26, the middle one 4 lower than its neighbours.
                plat::Node* st = kit.Image("Star" + std::to_string(k), button->node(), {0.5f, 0.5f},
                                           {(k - 1) * (kStarPx + 2), -medal / 2 - (k == 1 ? 8.f : 4.f)},
                                           {kStarPx, kStarPx}, stars[0]);
                st->SetActive(false);
                lc->StarList.push_back(st->GetComponent<plat::UiImage>());
            }
            lc->LevelText = kit.Text("Number", button->node(), {0.5f, 0.5f}, {0, 2}, {medal, medal * 0.6f},
                                     std::to_string(level + 1), numberPx, true, {1, 0.97f, 0.86f, 1});
            lc->LevelText->node()->SetActive(false);
            kit.Image("Played", button->node(), {0.5f, 0.5f}, {medal * 0.36f, medal * 0.36f}, {26, 26},
                      played)
                ->SetActive(false);
            lc->Level = level;
            maps->CurrentLevelList.push_back(lc);
        }
    }

    // Everything that follows the screen's height: the view, the pages, the boards and the medallions.
    auto* relayout = root->AddComponent<HeightLayout>();
    relayout->Seen(scene.screenWidth(), scene.screenHeight());
    // The pictures drawn for the start are kept for the first pass; a new size draws its own.
    struct Drawn {
        int w = 0, h = 0;
        plat::PictureRef board;
        std::array<plat::PictureRef, 2> medals;
    };
    auto drawn = std::make_shared<Drawn>(Drawn{scene.screenWidth(), scene.screenHeight(), board, medals});
    // Runs long after the builder has returned, so it captures the scene and nodes but not the
    // builder's kit or numbers. The formulas repeat those above; change both together, or the
    // first pass will undo the builder's placing.
    relayout->layout = [&scene, maps, view, content, scroll, drawn] {
        const float u = scene.screenWidth() / kShellDesignWidth;
        const float W = scene.screenWidth() / u, H = scene.screenHeight() / u;
        const float viewH = H - kTopBarH - kBottomH;
        const float boardW = W - 24, boardH = viewH - 12;
        const float rowH = (boardH - kPageLabelH - 16) / kRows;
        const float medal = std::clamp(rowH - kStarPx - 8, kShellTouchMin, 96.f);
        // Nodes take screen pixels here, hence the factor u; the kit's calls above take design
        // pixels.
        view->SetSize(plat::Vec2{W, viewH} * u);
        view->SetAnchoredPosition(plat::Vec2{0, kBottomH + viewH / 2} * u);
        content->SetSize(plat::Vec2{W * MapsController::kPages, viewH} * u);
        // False on the first pass, which therefore reuses the builder's pictures. Later passes at
        // an unchanged size also skip the drawing and only place the nodes.
        if (drawn->w != scene.screenWidth() || drawn->h != scene.screenHeight()) {
            std::vector<plat::Vec2> stops;
            for (int i = 0; i < kLevelsPerPage; ++i) {
                const plat::Vec2 st = Slot(i, boardW, boardH);
                stops.push_back({(st.x + boardW / 2) * u, (boardH / 2 - st.y) * u});
            }
            drawn->board = plat::MakeLazyPicture(
                "MapBoard",
                [w = Px(boardW, u), h = Px(boardH, u), stops] { return art::MapBoard(w, h, stops); }, 1, 1);
            UiKit kit(scene, u);
            drawn->medals = Medals(kit, medal);
            drawn->w = scene.screenWidth();
            drawn->h = scene.screenHeight();
        }
        const plat::PictureRef board = drawn->board;
        const std::array<plat::PictureRef, 2> medals = drawn->medals;
        const float numberPx = std::clamp(medal * 0.4f, 22.f, 34.f);
        for (LevelController* lc : maps->CurrentLevelList) {
            plat::Node* b = lc->node();
            plat::Node* boardNode = b->parent();
            plat::Node* page = boardNode->parent();
            const int i = lc->Level % kLevelsPerPage;
            // The first level of a page also lays out its page and board, once per page, reached
            // through the button's parents. Level 40 is the first of page 2, centred at 2.5 W.
            if (i == 0) {
                page->SetSize(plat::Vec2{W, viewH} * u);
                page->SetAnchoredPosition(plat::Vec2{W * (lc->Level / kLevelsPerPage + 0.5f), 0} * u);
                boardNode->SetSize(plat::Vec2{boardW, boardH} * u);
                boardNode->GetComponent<plat::UiImage>()->SetPicture(board);
            }
            const plat::Vec2 st = Slot(i, boardW, boardH);
            b->SetSize(plat::Vec2{medal, medal} * u);
            b->SetAnchoredPosition(plat::Vec2{st.x, st.y + kStarPx / 2} * u);
            lc->lockImages = medals;
            // The lock state is read anew, so a level opened since the build keeps its open face.
            if (lc->Block) lc->Block->SetPicture(medals[lc->IsLock ? 1 : 0]);
            const auto& kids = b->children();
            for (int k = 0; k < 3; ++k)
                kids[k]->SetAnchoredPosition(
                    plat::Vec2{(k - 1) * (kStarPx + 2), -medal / 2 - (k == 1 ? 8.f : 4.f)} * u);
            kids[3]->SetSize(plat::Vec2{medal, medal * 0.6f} * u);
            kids[3]->SetAnchoredPosition(plat::Vec2{0, 2} * u);
            if (lc->LevelText) lc->LevelText->SetFontPx(numberPx * u);
            kids[LevelController::kPlayedChild]->SetAnchoredPosition(
                plat::Vec2{medal * 0.36f, medal * 0.36f} * u);
        }
        scroll->SetValue(scroll->value(), false);  // the content is placed again for its new size
    };
    // Called only now that the levels and their children are complete.
    relayout->layout();

    // Bottom strip: the arrows at the sides, the mini-map between them.
    kit.Image("BottomBar", root, {0.5f, 0}, {0, kBottomH / 2}, {W, kBottomH},
              kit.Pic("MapBottomBar", [](float u) { return art::BarStrip(1, Px(kBottomH, u), false); }))
        ->GetComponent<plat::UiImage>()
        ->SetRaycastTarget(false);
    const plat::Vec2 arrow{88, 80};
    const plat::Color arrowColor{0.10f, 0.22f, 0.15f, 0.95f};
    // Mirrors one button to either side: the centre is 88 / 2 + 12 = 56 in from its own edge. The
    // picture names start with the button's name, which keeps the two arrows' pictures apart.
    auto arrowButton = [&](const std::string& name, bool left, std::function<void()> fn) {
        plat::UiButton* a = kit.Button(
            name, root, {left ? 0.f : 1.f, 0}, {(left ? 1 : -1) * (arrow.x / 2 + 12), kBottomH / 2}, arrow,
            kit.Pic(name + "Bg",
                    [arrow, arrowColor](float u) {
                        return art::ButtonBg(Px(arrow.x, u), Px(arrow.y, u), arrowColor);
                    }),
            std::move(fn));
        kit.Image("Icon", a->node(), {0.5f, 0.5f}, {0, 3}, {44, 44},
                  kit.Pic(name + "Icon", [left](float u) { return art::ArrowGlyph(Px(44, u), left); }));
    };
    arrowButton("LeftArrow", true, [maps] { maps->LeftArrow(); });
    arrowButton("RightArrow", false, [maps] { maps->RightArrow(); });
    // The dots share the width between the arrows. With W = 540 and twelve pages, (540 - 224) / 12
    // is about 26.3, so the gap shrinks from 28 and the row still fits.
    const float dot = 22.f, gap = std::min(28.f, (W - 2 * (arrow.x + 24)) / MapsController::kPages);
    const plat::PictureRef dim =
        kit.Pic("MiniMapDot", [dot](float u) { return art::MiniMapDot(Px(dot, u), false); });
    const plat::PictureRef lit =
        kit.Pic("MiniMapDotLit", [dot](float u) { return art::MiniMapDot(Px(dot, u), true); });
    for (int page = 0; page < MapsController::kPages; ++page) {
        // Centres the row: with twelve pages the first dot is at -5.5 gaps and the last at 5.5.
        const float x = (page - (MapsController::kPages - 1) / 2.f) * gap;
        plat::Node* d =
            kit.Image("Dot" + std::to_string(page), root, {0.5f, 0}, {x, kBottomH / 2}, {dot, dot}, dim);
        d->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
        // The lit dot lies over the dim one and starts hidden. Its index in miniMap is the page
        // number.
        plat::Node* on = kit.Image("Current", d, {0.5f, 0.5f}, {0, 0}, {dot, dot}, lit);
        on->GetComponent<plat::UiImage>()->SetRaycastTarget(false);
        on->SetActive(false);
        maps->miniMap.push_back(on);
    }

    maps->animation = AddFadeClips(root);
    SceneManager::HideGroup(maps->map);
    return maps;
}

}  // namespace app
