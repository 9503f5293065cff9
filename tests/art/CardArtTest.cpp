// Card art, the drawing surface beneath it, text pictures and PNG files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "art/ArtSheet.h"
#include "art/CardArt.h"
#include "platform/Log.h"
#include "platform/render/Canvas.h"
#include "platform/render/Png.h"
#include "platform/render/TextRaster.h"

namespace {

using plat::Image;

struct Px {
    int a, r, g, b;
};
Px At(const Image& img, int x, int y) {
    const uint32_t p = img.At(x, y);
    return {static_cast<int>(p >> 24), static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
            static_cast<int>(p & 255)};
}
bool RedInk(Px p) {
    return p.a > 200 && p.r > 150 && p.g < 90 && p.b < 100;
}
bool DarkInk(Px p) {
    return p.a > 200 && p.r < 90 && p.g < 90 && p.b < 90;
}

// Counts pixels of a box given in fractions of the picture.
template <class Pred>
int Count(const Image& img, float x0, float y0, float x1, float y1, Pred pred) {
    int n = 0;
    for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y)
        for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x)
            n += pred(At(img, x, y)) ? 1 : 0;
    return n;
}

// Share of pixels whose colour differs clearly between two pictures of one size.
float DifferentShare(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const Px p = At(a, x, y), q = At(b, x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60;
        }
    return static_cast<float>(n) / (a.width * a.height);
}

// Printed ink of a suit's colour, not the grey card edge nor faint anti-aliased fringes.
bool SuitInk(Px p, bool red) {
    return p.a > 200 && (red ? p.r > 150 && p.g < 120 : std::max({p.r, p.g, p.b}) < 120);
}

struct Box {
    int x0, y0, x1, y1;  // inclusive
};

// Bounding boxes of the 8-connected blobs of suit ink on a face.
std::vector<Box> InkBlobs(const Image& f, bool red) {
    std::vector<int> seen(static_cast<size_t>(f.width) * f.height, 0);
    std::vector<Box> blobs;
    for (int y = 0; y < f.height; ++y)
        for (int x = 0; x < f.width; ++x) {
            if (seen[y * f.width + x] || !SuitInk(At(f, x, y), red)) continue;
            Box b{x, y, x, y};
            std::vector<std::pair<int, int>> todo{{x, y}};
            seen[y * f.width + x] = 1;
            while (!todo.empty()) {
                auto [px, py] = todo.back();
                todo.pop_back();
                b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= f.width || ny >= f.height) continue;
                        int& s = seen[ny * f.width + nx];
                        if (s || !SuitInk(At(f, nx, ny), red)) continue;
                        s = 1;
                        todo.push_back({nx, ny});
                    }
            }
            blobs.push_back(b);
        }
    return blobs;
}

// Empty pixels between two boxes along the axis on which they are apart (negative when they overlap).
int BoxGap(const Box& a, const Box& b) {
    return std::max({b.x0 - a.x1, a.x0 - b.x1, b.y0 - a.y1, a.y0 - b.y1}) - 1;
}

class CardArtTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        art67 = new art::CardArt(art::DrawCardArt(67));
        art135 = new art::CardArt(art::DrawCardArt(135));
    }
    static void TearDownTestSuite() {
        delete art67;
        delete art135;
        art67 = art135 = nullptr;
    }
    static const art::CardArt* art67;
    static const art::CardArt* art135;
};
const art::CardArt* CardArtTest::art67 = nullptr;
const art::CardArt* CardArtTest::art135 = nullptr;

TEST_F(CardArtTest, EveryPictureHasTheSizeOfTheCardWidth) {
    for (int cardPx : {60, 67, 135, 200}) {
        SCOPED_TRACE(cardPx);
        const art::CardArt a = cardPx == 67 ? *art67 : art::DrawCardArt(cardPx);
        const int h = static_cast<int>(std::lround(cardPx * 1.4));
        EXPECT_EQ(a.cardPx, cardPx);
        EXPECT_EQ(a.cardHeightPx, h);
        for (const Image& f : a.faces) EXPECT_TRUE(f.width == cardPx && f.height == h);
        for (const Image& b : a.backs) EXPECT_TRUE(b.width == cardPx && b.height == h);
        EXPECT_TRUE(a.emptyStock.width == cardPx && a.emptyStock.height == h);
        EXPECT_TRUE(a.slotFrame.width == cardPx && a.slotFrame.height == h);
        // The hint border is about 8 % larger each way, with even margins so it centres on the card.
        EXPECT_EQ(a.hintBorder.width, a.hintWidthPx);
        EXPECT_EQ(a.hintBorder.height, a.hintHeightPx);
        EXPECT_NEAR(a.hintWidthPx, cardPx * 1.08, 1.5);
        EXPECT_NEAR(a.hintHeightPx, h * 1.08, 1.5);
        EXPECT_EQ((a.hintWidthPx - cardPx) % 2, 0);
        EXPECT_EQ((a.hintHeightPx - h) % 2, 0);
    }
}

TEST_F(CardArtTest, AnUnusableCardWidthIsClampedAndLogged) {
    plat::Log::SetEcho(false);
    plat::Log::TakeRecent();
    const art::CardArt a = art::DrawCardArt(-5);
    const auto lines = plat::Log::TakeRecent();
    plat::Log::SetEcho(true);
    EXPECT_EQ(a.cardPx, art::kMinCardPx);
    EXPECT_EQ(a.faces[51].width, art::kMinCardPx);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("card width -5"), std::string::npos);
}

TEST_F(CardArtTest, FacesAreCornerRoundedWhiteCards) {
    for (const Image& f : art67->faces) {
        EXPECT_EQ(At(f, 0, 0).a, 0);  // rounded corner
        EXPECT_EQ(At(f, f.width - 1, f.height - 1).a, 0);
        const Px edge = At(f, f.width / 2, 0);  // grey edge
        EXPECT_TRUE(edge.a > 200 && edge.r < 220 && edge.r > 100);
        const Px paper = At(f, f.width / 2, 3);
        EXPECT_TRUE(paper.a == 255 && paper.r > 240 && paper.g > 240 && paper.b > 240);
    }
}

TEST_F(CardArtTest, FacesArePairwiseDistinct) {
    for (int i = 0; i < art::kFaceCount; ++i)
        for (int j = i + 1; j < art::kFaceCount; ++j)
            EXPECT_NE(art67->faces[i].pixels, art67->faces[j].pixels) << i << " vs " << j;
}

TEST_F(CardArtTest, BacksDifferInColourOrPatternOverMuchOfTheCard) {
    for (int i = 0; i < art::kBackCount; ++i) {
        EXPECT_STRNE(art::BackName(i), "");
        for (int j = i + 1; j < art::kBackCount; ++j)
            EXPECT_GT(DifferentShare(art67->backs[i], art67->backs[j]), 0.3f) << i << " vs " << j;
    }
}

// The dark outlines of a face's picture area, where the drawing (not the colouring) shows.
std::vector<bool> Outlines(const Image& f) {
    std::vector<bool> m;
    for (int y = f.height / 10; y < f.height * 9 / 10; ++y)
        for (int x = f.width / 8; x < f.width * 7 / 8; ++x) {
            const Px p = At(f, x, y);
            m.push_back(std::max({p.r, p.g, p.b}) < 55);
        }
    return m;
}

// Twelve figures, not three recoloured: any two court pictures, also of one rank, differ in their drawing.
TEST_F(CardArtTest, TheTwelveCourtFiguresAreDrawnApart) {
    for (const art::CardArt* a : {art67, art135}) {
        for (int i = 40; i < art::kFaceCount; ++i) {
            const std::vector<bool> mi = Outlines(a->faces[i]);
            for (int j = i + 1; j < art::kFaceCount; ++j) {
                const std::vector<bool> mj = Outlines(a->faces[j]);
                int differ = 0;
                for (size_t p = 0; p < mi.size(); ++p) differ += mi[p] != mj[p];
                // A figure merely recoloured for another suit differs in well under 0.5 % of the area.
                EXPECT_GT(static_cast<float>(differ) / mi.size(), 0.01f)
                    << a->cardPx << " px: " << i << " vs " << j;
            }
        }
    }
}

// A double-ended court card reads the same either way up: turned by half a turn it shows the same picture.
TEST_F(CardArtTest, CourtPicturesAreTheSameTurnedUpsideDown) {
    for (int v = 40; v < art::kFaceCount; ++v) {
        const Image& f = art135->faces[v];
        int differ = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const Px p = At(f, x, y), q = At(f, f.width - 1 - x, f.height - 1 - y);
                differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 120;
            }
        EXPECT_LT(static_cast<float>(differ) / (f.width * f.height), 0.02f) << v;
        // The two ends meet at a gold band running through the middle, rising to the right.
        for (float u : {-0.3f, 0.3f}) {
            const Px p = At(f, static_cast<int>(std::lround(f.width * (0.5f + u))),
                            static_cast<int>(std::lround(f.height / 2.f - f.width * 0.25f * u)));
            EXPECT_TRUE(p.r > p.b + 60 && p.g > p.b + 40)
                << v << " at " << u << ": " << p.r << "," << p.g << "," << p.b;
        }
    }
}

// Backs lie on the felt as the stock and as face-down cards: each must stand apart from the felt's
// colour wherever a pile can sit, from the darker edge to the lit middle.
TEST_F(CardArtTest, EveryBackStandsApartFromTheFelt) {
    const Image felt = art::Felt(540, 960);
    for (int i = 0; i < art::kBackCount; ++i) {
        const Image& b = art135->backs[i];
        const int m = static_cast<int>(0.08f * b.width);
        double r = 0, g = 0, bl = 0;
        int n = 0;
        for (int y = m; y < b.height - m; ++y)
            for (int x = m; x < b.width - m; ++x, ++n) {
                const Px p = At(b, x, y);
                r += p.r, g += p.g, bl += p.b;
            }
        for (auto [fx, fy] : {std::pair{60, 150}, std::pair{270, 430}, std::pair{480, 300}}) {
            const Px f = At(felt, fx, fy);
            const double d =
                std::sqrt(std::pow(r / n - f.r, 2) + std::pow(g / n - f.g, 2) + std::pow(bl / n - f.b, 2));
            EXPECT_GT(d, 45) << art::BackName(i) << " against the felt at " << fx << "," << fy;
        }
    }
}

// The floral back's flowers lie whole inside its thin inner frame: none is cut by it.
TEST_F(CardArtTest, TheFloralPatternStaysInsideItsFrame) {
    int floral = -1;
    for (int i = 0; i < art::kBackCount; ++i)
        if (std::string(art::BackName(i)) == "Floral") floral = i;
    ASSERT_GE(floral, 0);
    for (const art::CardArt* a : {art67, art135}) {
        const Image& b = a->backs[floral];
        const int w = b.width, h = b.height;
        const int panel = static_cast<int>(std::ceil(std::max(2.f, w * 0.065f)));
        const int frame = static_cast<int>(std::max(2.f, w * 0.035f));
        auto petal = [](Px p) {
            return p.r > 220 && p.g > 150 && p.g < 235 && p.b > 160;
        };  // pink, not paper
        int outside = 0;
        for (int y = panel; y < h - panel; ++y)
            for (int x = panel; x < w - panel; ++x) {
                const bool band = x < panel + frame - 1 || x >= w - panel - frame + 1 ||
                                  y < panel + frame - 1 || y >= h - panel - frame + 1;
                outside += band && petal(At(b, x, y));
            }
        EXPECT_EQ(outside, 0) << a->cardPx << " px";
        EXPECT_GT(Count(b, 0.2f, 0.2f, 0.8f, 0.8f, petal), 50) << "the flowers are there";
    }
}

// Only the top 27 % of an overlapped tableau card and the left third of a fanned waste card show, so the
// whole index must lie inside that corner, in the suit's colour.
TEST_F(CardArtTest, CornerIndexIsInkedInTheSuitColourInsideTheVisibleCorner) {
    for (int v = 0; v < art::kFaceCount; ++v) {
        SCOPED_TRACE(v);
        const Image& f = art67->faces[v];
        const bool red = v % 4 < 2;
        const int redInk = Count(f, 0, 0, 0.30f, 0.27f, RedInk);
        const int darkInk = Count(f, 0, 0, 0.30f, 0.27f, DarkInk);
        EXPECT_GT(red ? redInk : darkInk, 40);
        EXPECT_EQ(red ? darkInk : redInk, 0);
        // The same index turned at the bottom right.
        EXPECT_GT(Count(f, 0.70f, 0.73f, 1, 1, red ? RedInk : DarkInk), 40);
        if (v / 4 >= 10) continue;  // court frames reach into the strips below
        auto ink = [](Px p) { return RedInk(p) || DarkInk(p); };
        EXPECT_EQ(Count(f, 0, 0.275f, 0.22f, 0.33f, ink), 0) << "index runs below its corner";
        EXPECT_EQ(Count(f, 0.33f, 0, 0.67f, 0.15f, ink), 0) << "index runs right of its corner";
    }
}

// Leftmost column of suit ink in the rank band of the top-left index.
int IndexLeftInk(const Image& f, bool red) {
    for (int x = 0; x < f.width / 3; ++x)
        for (int y = 2; y < static_cast<int>(0.165f * f.height); ++y)
            if (SuitInk(At(f, x, y), red)) return x;
    return -1;
}

TEST_F(CardArtTest, TheTenKeepsTheMarginOfTheOneDigitRanks) {
    for (const art::CardArt* a : {art67, art135}) {
        for (int suit = 0; suit < 4; ++suit) {
            SCOPED_TRACE(std::to_string(a->cardPx) + " px, suit " + std::to_string(suit));
            const bool red = suit < 2;
            const int ten = IndexLeftInk(a->faces[9 * 4 + suit], red);
            ASSERT_GT(ten, 0);
            for (int rank = 1; rank <= 8; ++rank)
                EXPECT_NEAR(IndexLeftInk(a->faces[rank * 4 + suit], red), ten, 1) << "rank " << rank + 1;
        }
    }
}

// The sign under the corner rank must stand clear of the body's pips, or the two read as one shape.
TEST_F(CardArtTest, TheCornerSignStandsClearOfEveryBodyPip) {
    for (const art::CardArt* a : {art67, art135}) {
        const int minGap = static_cast<int>(0.04f * a->cardPx);
        for (int v = 4; v < 40; ++v) {  // the number cards; an ace's single pip sits far from its corners
            SCOPED_TRACE(std::to_string(a->cardPx) + " px, value " + std::to_string(v));
            const Image& f = a->faces[v];
            std::vector<Box> index, body;
            for (const Box& b : InkBlobs(f, v % 4 < 2))
                (b.x1 < 0.32f * f.width && b.y1 < 0.30f * f.height ? index : body).push_back(b);
            ASSERT_GE(index.size(), 2u);
            const Box sign = *std::max_element(index.begin(), index.end(),
                                               [](const Box& p, const Box& q) { return p.y1 < q.y1; });
            for (const Box& b : index) {
                if (b.y1 != sign.y1) {
                    EXPECT_LT(b.y1, sign.y0) << "the sign sits below the rank";
                }
            }
            for (const Box& b : body) EXPECT_GE(BoxGap(sign, b), minGap);
        }
    }
}

// A picture tinted white at `alpha` over an opaque background pixel, as the table draws it.
Px Over(Px bg, Px fg, float alpha) {
    auto mix = [&](int b, int f) {
        return static_cast<int>(std::lround(b * (1 - alpha * fg.a / 255.f) + f * alpha));
    };
    return {255, mix(bg.r, fg.r), mix(bg.g, fg.g), mix(bg.b, fg.b)};
}
float Luma(Px p) {
    return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b;
}

TEST_F(CardArtTest, PilePicturesKeepTheirLook) {
    // Empty stock: shown at 20 % over the felt, its recycle sign (on the circle round the middle) must
    // still stand out from the well inside it.
    const Image felt = art::Felt(540, 960);
    for (const art::CardArt* a : {art67, art135}) {
        const Image& s = a->emptyStock;
        const Px bg = At(felt, 60, 150);
        const Px well = Over(bg, At(s, s.width / 2, s.height / 2), 0.2f);
        const Px sign = Over(bg, At(s, s.width / 2 - static_cast<int>(0.24f * s.width), s.height / 2), 0.2f);
        EXPECT_GT(Luma(sign) - Luma(well), 40) << a->cardPx << " px";
    }
    // Slot frame: faint and translucent everywhere, but present.
    int seen = 0;
    for (uint32_t p : art67->slotFrame.pixels) {
        EXPECT_LT(p >> 24, 160u);
        seen += (p >> 24) > 20;
    }
    EXPECT_GT(seen, 1000);
    // Hint border: clear inside, right up to the card's edge, and gold on that edge.
    const Image& hb = art67->hintBorder;
    const int ox = (hb.width - art67->cardPx) / 2;
    EXPECT_EQ(At(hb, hb.width / 2, hb.height / 2).a, 0);
    EXPECT_EQ(At(hb, ox + 2, hb.height / 2).a, 0);  // the glow also spreads inwards before it is cleared
    int gold = 0;
    for (int y = 0; y <= (hb.height - art67->cardHeightPx) / 2 + 1; ++y) {
        const Px p = At(hb, hb.width / 2, y);
        gold += p.a > 200 && p.r > 220 && p.g > 150 && p.b < p.r - 60;
    }
    EXPECT_GT(gold, 0);
}

TEST(CardArtFelt, IsOpaqueGreenAndLitInTheMiddle) {
    const Image felt = art::Felt(540, 960);
    ASSERT_EQ(felt.width, 540);
    ASSERT_EQ(felt.height, 960);
    const Px mid = At(felt, 270, 430), corner = At(felt, 2, 2);
    for (Px p : {mid, corner}) EXPECT_TRUE(p.a == 255 && p.g > p.r && p.g > p.b);
    EXPECT_GT(mid.g, corner.g + 40);
    EXPECT_TRUE(art::Felt(0, 100).Empty());
}

TEST(CardArtIcons, AreDistinctWhiteGlyphsOfTheAskedSize) {
    constexpr art::Icon kAll[] = {art::Icon::NewGame, art::Icon::Hint,     art::Icon::Undo,
                                  art::Icon::AutoWin, art::Icon::Settings, art::Icon::Back};
    std::vector<Image> icons;
    for (art::Icon icon : kAll) {
        Image img = art::DrawIcon(icon, 48);
        ASSERT_EQ(img.width, 48);
        ASSERT_EQ(img.height, 48);
        int opaque = 0;
        for (uint32_t p : img.pixels) {
            const uint32_t a = p >> 24;
            EXPECT_TRUE((p >> 16 & 255) == a && (p & 255) == a);
            opaque += a == 255;
        }
        EXPECT_GT(opaque, 48 * 48 / 20);
        EXPECT_LT(opaque, 48 * 48 * 3 / 4);
        icons.push_back(std::move(img));
    }
    for (size_t i = 0; i < icons.size(); ++i)
        for (size_t j = i + 1; j < icons.size(); ++j) EXPECT_NE(icons[i].pixels, icons[j].pixels);
    EXPECT_TRUE(art::DrawIcon(art::Icon::Hint, 0).Empty());
}

TEST(CardArtInterface, PanelButtonAndBarsHaveTheirShapes) {
    const Image panel = art::Panel(300, 200);
    ASSERT_EQ(panel.width, 300);
    const int m = art::PanelShadowPx(300, 200);
    const Px body = At(panel, 150, 100);
    EXPECT_TRUE(body.a == 255 && body.r > 230 && body.b < body.r);  // cream
    EXPECT_LT(At(panel, 0, 0).a, 40);                               // only soft shadow in the margin
    EXPECT_EQ(At(panel, m + 2, 100).a, 255);

    const Image button = art::ButtonBg(120, 50, {0.1f, 0.3f, 0.8f, 1});
    const Px face = At(button, 60, 25);
    EXPECT_TRUE(face.a == 255 && face.b > face.r + 60);
    EXPECT_EQ(At(button, 0, 0).a, 0);

    for (bool top : {true, false}) {
        const Image bar = art::BarStrip(200, 40, top);
        const Px p = At(bar, 100, 20);
        EXPECT_TRUE(p.a > 60 && p.a < 200 && p.r < 10) << "dark and see-through";
        // The light edge faces the table: the bottom of the top bar, the top of the bottom bar.
        EXPECT_GT(At(bar, 100, top ? 39 : 0).r, 10);
    }
}

TEST(CardArtSheet, HoldsEveryPictureOnTheFelt) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(w);
        const Image sheet = art::BuildArtSheet(w, h);
        const int cw = w / 8, ch = art::CardHeightPx(cw);
        // Thirteen face columns side by side; four face rows, the backs and the piles stacked.
        EXPECT_GE(sheet.width, std::max(w, 13 * cw));
        EXPECT_GE(sheet.height, std::max(h, 6 * ch));
        EXPECT_LE(sheet.width, 13 * cw * 3 / 2);
        int felt = 0, paper = 0, red = 0, dark = 0, gold = 0;
        for (int y = 0; y < sheet.height; y += 2)
            for (int x = 0; x < sheet.width; x += 2) {
                const Px p = At(sheet, x, y);
                felt += p.g > p.r + 40 && p.g > p.b + 20 && p.g < 160;
                paper += p.r > 240 && p.g > 240 && p.b > 240;
                red += RedInk(p);
                dark += DarkInk(p);
                gold += p.r > 200 && p.g > 150 && p.g < 230 && p.b < 110;
            }
        const int samples = (sheet.width / 2) * (sheet.height / 2);
        EXPECT_GT(felt, samples / 4);
        EXPECT_GT(paper, samples / 20);
        EXPECT_GT(red, 1000);
        EXPECT_GT(dark, 1000);
        EXPECT_GT(gold, 100);
    }
}

TEST(CardArtText, PicturesGrowWithTheTextAndShareOneBaseline) {
    const Image one = plat::RenderText("Moves", 20, {1, 1, 1, 1}, false);
    const Image longer = plat::RenderText("Moves 1234", 20, {1, 1, 1, 1}, false);
    const Image low = plat::RenderText("gyp", 20, {1, 1, 1, 1}, false);
    ASSERT_FALSE(one.Empty());
    EXPECT_GT(longer.width, one.width + 20);
    EXPECT_EQ(one.height, longer.height);
    EXPECT_EQ(one.height, low.height);  // descenders fit without moving the baseline
    EXPECT_GT(plat::MeasureText("Moves 1234", 20, false), plat::MeasureText("Moves", 20, false));
    EXPECT_GT(plat::MeasureText("Moves", 20, true), plat::MeasureText("Moves", 20, false));
    EXPECT_GT(plat::RenderText("Moves", 40, {1, 1, 1, 1}, false).height, one.height * 3 / 2);
    // Ink sits between the padding and the baseline, in the asked colour.
    const Image red = plat::RenderText("H", 30, {1, 0, 0, 1}, true);
    int inked = 0;
    for (int y = 0; y < red.height; ++y)
        for (int x = 0; x < red.width; ++x) {
            const Px p = At(red, x, y);
            if (p.a == 0) continue;
            ++inked;
            EXPECT_TRUE(p.r == p.a && p.g == 0 && p.b == 0);
            EXPECT_GE(y, plat::TextPadding(30) - 1);
            EXPECT_LE(y, plat::TextBaseline(30));
        }
    EXPECT_GT(inked, 100);
}

TEST(CardArtText, BadInputFallsBackWithoutCrashing) {
    plat::Log::SetEcho(false);
    plat::Log::TakeRecent();
    for (const char* bad : {"\xff\xfe", "ab\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80"}) {
        const Image img = plat::RenderText(bad, 16, {1, 1, 1, 1}, false);
        EXPECT_GT(img.width, 2 * plat::TextPadding(16)) << "replacement glyphs are drawn";
    }
    EXPECT_FALSE(plat::RenderText("x", std::nanf(""), {1, 1, 1, 1}, false).Empty());
    EXPECT_FALSE(plat::RenderText("x", -3, {1, 1, 1, 1}, false).Empty());
    EXPECT_FALSE(plat::RenderText("", 16, {1, 1, 1, 1}, false).Empty());
    const auto lines = plat::Log::TakeRecent();
    plat::Log::SetEcho(true);
    EXPECT_EQ(lines.size(), 2u) << "one line per unusable size";
}

TEST(CardArtText, InvalidUtf8IsReplacedByteByByte) {
    const std::string r = "\xef\xbf\xbd";  // U+FFFD
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x82\xa1", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x82\xa1"},
        {"a\xff"
         "b",
         "a" + r + "b"},
        {"\xe2\x82", r + r},                  // cut short
        {"\xc0\xaf", r + r},                  // overlong
        {"\xed\xa0\x80", r + r + r},          // surrogate half
        {"\xf4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
        {std::string("a\0b", 3), "a" + r + "b"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(plat::SanitizeUtf8(in), out);
}

TEST(CardArtCanvas, DrawsFillsImagesAndSurvivesMisuse) {
    plat::Log::SetEcho(false);
    plat::Canvas c(20, 10);
    c.Restore();  // unmatched: ignored rather than breaking every later call
    c.NewPath();
    c.Rectangle(0, 0, 10, 10);
    c.FillWith({1, 0, 0, 1});
    Image half(2, 1);
    half.pixels = {0xFF0000FFu, 0x80008000u};  // opaque blue, half-transparent green (premultiplied)
    c.DrawImage(half, 10, 0, 10, 10);
    const Image& img = c.image();
    EXPECT_EQ(img.At(5, 5), 0xFFFF0000u);
    EXPECT_EQ(img.At(11, 5), 0xFF0000FFu);
    EXPECT_NEAR(static_cast<int>(img.At(19, 5) >> 24), 128, 2);
    const Image taken = c.TakeImage();
    EXPECT_EQ(taken.width, 20);
    EXPECT_TRUE(c.image().Empty());
    c.Paint();  // drawing on an emptied canvas does nothing

    plat::Canvas bad(0, -1);
    bad.NewPath();
    bad.Circle(1, 1, 1);
    bad.Fill();
    EXPECT_TRUE(bad.TakeImage().Empty());
    plat::Log::SetEcho(true);
}

class CardArtPng : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = ::testing::TempDir() + "cardart_png_" + std::to_string(::getpid());
        path_ = dir_ + ".png";
        plat::Log::SetEcho(false);
    }
    void TearDown() override {
        std::remove(path_.c_str());
        plat::Log::SetEcho(true);
    }
    std::string dir_, path_;
};

TEST_F(CardArtPng, RoundTripKeepsThePixels) {
    Image img(3, 2);
    img.pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0x00000000u, 0xFF123456u, 0x80404040u};
    ASSERT_TRUE(plat::WritePng(img, path_));
    Image back;
    ASSERT_TRUE(plat::ReadPng(path_, back));
    ASSERT_EQ(back.width, 3);
    ASSERT_EQ(back.height, 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(back.pixels[i], img.pixels[i]) << i;
    // Half-transparent pixels go through straight alpha in the file; allow rounding.
    for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(static_cast<int>(back.pixels[5] >> shift & 255),
                    static_cast<int>(img.pixels[5] >> shift & 255), 1);
}

TEST_F(CardArtPng, FailuresReturnFalseAndLeaveTheTargetAlone) {
    Image out(1, 1);
    out.pixels[0] = 0xFFABCDEFu;
    EXPECT_FALSE(plat::ReadPng(dir_ + "-missing.png", out));
    {
        std::ofstream junk(path_, std::ios::binary);
        junk << "not a png at all";
    }
    EXPECT_FALSE(plat::ReadPng(path_, out));
    EXPECT_EQ(out.pixels[0], 0xFFABCDEFu);
    EXPECT_FALSE(plat::WritePng(Image(), path_));
    EXPECT_FALSE(plat::WritePng(out, dir_ + "/no/such/folder/x.png"));
}

}  // namespace
