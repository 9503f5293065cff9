// The cards' drop shadows as drawn: every card darkens the felt around it, a column darkens its sides
// evenly from its first card to its last (stacked cards never add up to a darker smear), a card lying
// exactly under another casts none, and a dragged card is lifted: a larger shadow, further off.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "art/ShadowArt.h"
#include "engine/Compute.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Runtime.h"
#include "platform/Sprite.h"
#include "platform/render/Image.h"
#include "play/PlayGameController.h"
#include "support/GameFixture.h"
#include "table/Card.h"
#include "table/CardShadows.h"
#include "table/Table.h"

using testing_support::GameFixture;

namespace {

constexpr int kW = 1080, kH = 1920;
constexpr float kCardW = kW / 8.f, kCardH = kCardW * 1.4f;

CardShadows* Shadows(GameFixture& f) {
    plat::Node* n = f.t.scene().worldRoot()->Find("CardShadows");
    return n ? n->GetComponent<CardShadows>() : nullptr;
}

plat::Image Frame(GameFixture& f) {
    f.t.rt->backend().Render(f.t.scene());
    plat::Image img;
    f.t.rt->backend().ReadPixels(img);
    return img;
}

float Light(const plat::Image& img, int x, int y) {
    const uint32_t p = img.At(x, y);
    return (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255)) / 3.f;
}

// How much the shadows darken each pixel: the frame drawn with them and without them.
struct Darkening {
    plat::Image with, without;
    float At(int x, int y) const { return 1 - Light(with, x, y) / std::max(1.f, Light(without, x, y)); }
};

Darkening Measure(GameFixture& f) {
    CardShadows* shadows = Shadows(f);
    Darkening d;
    d.with = Frame(f);
    bool shown[52];
    for (int v = 0; v < 52; ++v) {
        shown[v] = shadows->ShadowOf(v)->activeSelf();
        shadows->ShadowOf(v)->SetActive(false);
    }
    d.without = Frame(f);
    for (int v = 0; v < 52; ++v) shadows->ShadowOf(v)->SetActive(shown[v]);
    return d;
}

class CardShadow : public ::testing::Test {
  protected:
    CardShadow() : f(11, GameData::eModeDraw::OneCard, kW, kH) { f.Wait(5.0); }  // dealt, all turned
    GameFixture f;
};

TEST_F(CardShadow, AColumnDarkensItsSidesEvenlyAndCoveredCardsCastNone) {
    ASSERT_NE(Shadows(f), nullptr);
    const auto g = f.Game();
    const Darkening d = Measure(f);
    for (int c : {3, 6}) {
        SCOPED_TRACE("column " + std::to_string(c));
        const auto& first = g["cards"][g["collums"][c][0].get<int>()];
        const auto& last = g["cards"][g["collums"][c].back().get<int>()];
        const int left = static_cast<int>(first["px"].get<float>() - kCardW / 2);
        const int right = static_cast<int>(first["px"].get<float>() + kCardW / 2);
        const int top = static_cast<int>(first["py"].get<float>() - kCardH / 2);
        const int bottom = static_cast<int>(last["py"].get<float>() + kCardH / 2);
        for (int x : {left - 2, right + 1}) {
            float lo = 1, hi = 0;
            for (int y = top + 20; y < bottom - 20; ++y) {
                lo = std::min(lo, d.At(x, y));
                hi = std::max(hi, d.At(x, y));
            }
            EXPECT_GT(lo, 0.04f) << "the column's side is in shadow all along, x " << x;
            EXPECT_LT(hi - lo, 0.03f) << "and evenly: no card adds to the one below, x " << x;
        }
        // Below the last card, and a little beyond its shadow, the felt as it is.
        EXPECT_GT(d.At(static_cast<int>(last["px"].get<float>()), bottom + 2), 0.08f);
        EXPECT_LT(d.At(static_cast<int>(last["px"].get<float>()), bottom + 30), 0.01f);
    }
    // The stock's cards lie exactly on one another: only the top one casts a shadow.
    int shown = 0;
    for (auto& v : g["stock"]) shown += Shadows(f)->ShapeOf(v.get<int>()).shown ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(CardShadow, ADraggedCardIsLiftedAndSettlesWhenItLands) {
    const auto g = f.Game();
    const int v = g["collums"][0].back().get<int>();
    const auto& card = g["cards"][v];
    const float x = card["px"].get<float>(), y = card["py"].get<float>();
    const int reach = static_cast<int>(kCardW * 0.12f);  // below the card's edge
    const float restingBelow = Measure(f).At(static_cast<int>(x), static_cast<int>(y + kCardH / 2) + reach);

    f.t.Down(x, y);
    f.Frames(2);
    const float to = 900;  // down into the empty felt
    for (int i = 1; i <= 10; ++i) {
        f.t.Move(x, y + (to - y) * i / 10);
        f.Frames(1);
    }
    f.Frames(2);
    ASSERT_TRUE(Shadows(f)->ShapeOf(v).lifted);
    const Darkening lifted = Measure(f);
    const float liftedBelow = lifted.At(static_cast<int>(x), static_cast<int>(to + kCardH / 2) + reach);
    EXPECT_GT(liftedBelow, restingBelow + 0.05f) << "the lifted shadow reaches further";

    f.t.Up(x, to);
    f.Wait(0.6);  // the refused drop flies back
    EXPECT_FALSE(Shadows(f)->ShapeOf(v).lifted);
    EXPECT_TRUE(Shadows(f)->ShapeOf(v).shown);
    EXPECT_NEAR(Measure(f).At(static_cast<int>(x), static_cast<int>(y + kCardH / 2) + reach), restingBelow,
                0.01f);
}

// While the deal lays the columns and the celebration's side piles pass through one another, covered
// cards need a new cut almost every frame, and the cuts use again the buffers of those let go of: in
// every frame each shadow shown holds exactly the cut of its shape, never pixels of a buffer handed on
// while still shown.
TEST(CardShadowCuts, EveryShownShadowHoldsItsOwnCutThroughTheDealAndTheCelebration) {
    GameFixture f(11, GameData::eModeDraw::OneCard, kW, kH);
    std::map<std::tuple<bool, int, int>, plat::Image> want;
    plat::Image whole[2];
    int checked = 0, cuts = 0;
    for (int frame = 0; frame < 13 * 60; ++frame) {
        if (frame == 5 * 60) Table::m_Instance->ShowAnimationWIn();
        f.Frames(1);
        CardShadows* shadows = Shadows(f);
        if (!shadows || !shadows->ShadowOf(0)) continue;
        for (int v = 0; v < 52; ++v) {
            const plat::Node* n = shadows->ShadowOf(v);
            const CardShadows::Shape shape = shadows->ShapeOf(v);
            if (!n->activeSelf() || !shape.shown) continue;
            const plat::PictureRef& pic = n->GetComponent<plat::Sprite>()->picture();
            ASSERT_NE(pic, nullptr);
            plat::Image& w = whole[shape.lifted];
            if (w.Empty()) {
                const plat::Image& face = Table::m_Instance->Cards[0]->Background->picture()->image;
                w = art::DrawCardShadow(face.width, face.height,
                                        shape.lifted ? art::kLiftedShadow : art::kRestingShadow)
                        .image;
            }
            const bool cut = shape.w >= 0 || shape.h >= 0;
            auto key = std::make_tuple(shape.lifted, shape.w, shape.h);
            if (cut && !want.count(key)) want[key] = art::ShadowUnder(w, shape.h, shape.w);
            const plat::Image& expect = cut ? want[key] : w;
            SCOPED_TRACE("frame " + std::to_string(frame) + " card " + std::to_string(v) + " cut " +
                         std::to_string(shape.w) + "," + std::to_string(shape.h));
            ASSERT_EQ(pic->image.width, expect.width);
            ASSERT_EQ(pic->image.height, expect.height);
            ASSERT_TRUE(pic->image.pixels == expect.pixels);
            ++checked;
            cuts += cut;
        }
    }
    EXPECT_GT(checked, 52 * 60) << "the table was dealt";
    EXPECT_GT(want.size(), 50u) << "cards passed over one another at many distances";
    EXPECT_GT(cuts, 1000);
}

// The auto-win sends every card home, where each lies right on the one below and casts no shadow: a
// hidden shadow lets go of the cut it showed (52 cards kept some 40 of them, 85 KB each at 1080x1920).
TEST(CardShadowCuts, AHiddenShadowHoldsNoCut) {
    GameFixture f(11, GameData::eModeDraw::OneCard, kW, kH);
    f.Wait(5.0);
    CardShadows* shadows = Shadows(f);
    ASSERT_NE(shadows, nullptr);
    const plat::Image& face = Table::m_Instance->Cards[0]->Background->picture()->image;
    const plat::Image whole[2] = {art::DrawCardShadow(face.width, face.height, art::kRestingShadow).image,
                                  art::DrawCardShadow(face.width, face.height, art::kLiftedShadow).image};
    bool showedCut[52] = {};
    int hiddenAfterCut = 0;
    PlayGameController::instance->ShowAutoWin();  // forced: the columns still hold face-down cards
    f.Wait(0.3);
    f.TapButton(f.Game(), "RunAutoWin");
    for (int frame = 0; frame < 5 * 60; ++frame) {
        for (int v = 0; v < 52; ++v) {
            const plat::Node* n = shadows->ShadowOf(v);
            const CardShadows::Shape shape = shadows->ShapeOf(v);
            const plat::PictureRef& pic = n->GetComponent<plat::Sprite>()->picture();
            if (n->activeSelf() && shape.shown) {
                showedCut[v] = shape.w >= 0 || shape.h >= 0;
                continue;
            }
            if (pic)
                ASSERT_TRUE(pic->image.pixels == whole[0].pixels || pic->image.pixels == whole[1].pixels)
                    << "frame " << frame << ": the hidden shadow of card " << v << " holds a cut";
            hiddenAfterCut += std::exchange(showedCut[v], false);
        }
        f.Frames(1);
    }
    const auto g = f.Game();
    for (int k = 7; k < 11; ++k) ASSERT_EQ(g["collums"][k].size(), 13u) << "every card went home";
    EXPECT_GE(hiddenAfterCut, 21) << "the covered cards of the columns showed cuts, then went home";
}

// The part of a shadow a covered card keeps, worked out pixel by pixel as the darkening of two shadows
// over one another says, against the cut the table uses, at a phone's and a tablet's card sizes.
TEST(CardShadowCut, KeepsWhatTheNextCardsShadowLacksAndDropsEmptyRowsAndColumns) {
    for (int cardW : {67, 135}) {
        const int cardH = static_cast<int>(cardW * 1.4f);
        for (const art::ShadowLook& look : {art::kRestingShadow, art::kLiftedShadow}) {
            const plat::Image s = art::DrawCardShadow(cardW, cardH, look).image;
            const int w = s.width, h = s.height;
            const art::ShadowCutter cutter(s);
            plat::Image reused(w, h);
            std::fill(reused.pixels.begin(), reused.pixels.end(), 0xFFFFFFFFu);
            auto a = [&](int x, int y) { return (s.pixels[static_cast<size_t>(y) * w + x] >> 24) / 255.f; };
            auto keep = [](float mine, float theirs) {
                const float k = mine <= theirs ? 0.f : 1 - (1 - mine) / (1 - theirs);
                return static_cast<uint32_t>(k * 255.f + 0.5f);
            };
            for (auto [down, right] : {std::pair{-1, 1},
                                       {cardW / 3, -1},
                                       {1, -1},
                                       {cardH / 4, cardW / 5},
                                       {0, -1},
                                       {2, cardW / 2}}) {
                SCOPED_TRACE(std::to_string(cardW) + " down " + std::to_string(down) + " right " +
                             std::to_string(right));
                std::vector<uint32_t> want(static_cast<size_t>(w) * h);
                int keptW = 0, keptH = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x) {
                        uint32_t v = static_cast<uint32_t>(a(x, y) * 255.f + 0.5f);
                        if (down >= 0 && y >= down) v = keep(v / 255.f, a(x, y - down));
                        if (right >= 0 && x >= right) v = keep(v / 255.f, a(x - right, y));
                        want[static_cast<size_t>(y) * w + x] = v << 24;
                        if (v) keptW = std::max(keptW, x + 1), keptH = std::max(keptH, y + 1);
                    }
                if (down == 0) EXPECT_EQ(keptW * keptH, 0) << "a card right on another adds nothing";
                if (down == cardW / 3) EXPECT_LT(keptH, h) << "the covered part of a column card goes";
                // Made afresh, and by one cutter into one picture that held the cut before (at first a
                // whole-size picture of garbage).
                cutter.Cut(down, right, reused);
                const plat::Image fresh = art::ShadowUnder(s, down, right);
                for (const plat::Image* cut : std::initializer_list<const plat::Image*>{&fresh, &reused}) {
                    ASSERT_EQ(cut->width, keptW);
                    ASSERT_EQ(cut->height, keptH);
                    ASSERT_EQ(cut->pixels.size(), static_cast<size_t>(keptW) * keptH);
                    for (int y = 0; y < keptH; ++y)
                        for (int x = 0; x < keptW; ++x)
                            ASSERT_EQ(cut->pixels[static_cast<size_t>(y) * keptW + x],
                                      want[static_cast<size_t>(y) * w + x])
                                << x << "," << y;
                }
            }
        }
    }
}

}  // namespace
