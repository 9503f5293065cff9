// Pictures packed a byte a pixel: they unpack to the very pixels they were packed from, the felt packs in a
// quarter of its memory, and the compositor draws a packed picture exactly as the plain one.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "art/CardArt.h"
#include "platform/Sprite.h"
#include "platform/render/Compositor.h"
#include "platform/render/PackedPixels.h"
#include "platform/render/PixelMemory.h"
#include "platform/render/PixelOps.h"
#include "platform/render/SpanImage.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiImage.h"
#include "support/TestRuntime.h"

namespace {

using plat::Image;
using plat::PackedPixels;

std::shared_ptr<const PackedPixels> PackImage(const Image& img) {
    return PackedPixels::Pack(img.width, img.height, [&](int y, uint32_t* row) {
        std::copy_n(img.pixels.data() + static_cast<size_t>(y) * img.width, img.width, row);
    });
}

Image Make(int w, int h, const std::function<uint32_t(int x, int y)>& f) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) img.pixels[static_cast<size_t>(y) * w + x] = f(x, y);
    return img;
}

// Premultiplied: clear corners, soft edges, an opaque middle of a few dozen colours.
uint32_t Card(int x, int y, int w, int h) {
    const int edge = std::min({x, y, w - 1 - x, h - 1 - y});
    const uint32_t a = edge >= 3 ? 255 : static_cast<uint32_t>(edge * 80);
    const uint32_t r = a * (x % 9) / 9, g = a / 2, b = a * (y % 5) / 5;
    return a << 24 | r << 16 | g << 8 | b;
}

TEST(PackedPixels, GiveBackTheVeryPixelsTheyWerePackedFrom) {
    const struct {
        const char* name;
        Image img;
        size_t bands;  // palettes needed
    } cases[] = {
        {"card with clear and soft edges", Make(45, 63, [](int x, int y) { return Card(x, y, 45, 63); }), 1},
        {"one colour", Make(7, 5, [](int, int) { return 0xFF204010u; }), 1},
        {"one column", Make(1, 300, [](int, int y) { return 0xFF000000u | static_cast<uint32_t>(y); }), 2},
        // Each row 200 colours of its own: a palette holds only one row, then the next band starts.
        {"rows of new colours", Make(200, 9, [](int x, int y) { return 0xFF000000u | (y * 200u + x); }), 9},
        // 256 colours in a row fit one palette.
        {"256 in a row", Make(256, 4, [](int x, int y) { return 0xFF000000u | (y % 2 * 256u + x); }), 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto packed = PackImage(c.img);
        ASSERT_NE(packed, nullptr);
        EXPECT_EQ(packed->bands(), c.bands);
        std::vector<uint32_t> row(c.img.width);
        for (int y = 0; y < c.img.height; ++y) {
            packed->Unpack(y, row.data());
            for (int x = 0; x < c.img.width; ++x) {
                ASSERT_EQ(row[x], c.img.At(x, y)) << x << "," << y;
                ASSERT_EQ(packed->At(x, y), c.img.At(x, y)) << x << "," << y;
            }
        }
    }
}

// Every unpacking width the processor has (byte permutes, gathers, one at a time) gives the very pixels for
// any part of a row: whole 64-pixel blocks, short tails, starts inside a block, palette entries past 128
// and bands of their own; and writes nothing past the part asked for.
TEST(PackedPixels, EveryUnpackingWidthGivesTheSamePixels) {
    using plat::px::Width;
    struct Restore {
        ~Restore() { plat::px::LimitRunWidth(Width::Avx512); }
    } restore;
    // 256 colours in each band of 3 rows, scattered so that neighbours take far-apart palette entries.
    const Image img = Make(300, 9, [](int x, int y) {
        return 0x01000000u * (255 - y / 3) | ((static_cast<uint32_t>(x) * 97 + y / 3 * 13) % 256) * 0x010101u;
    });
    const auto packed = PackImage(img);
    ASSERT_NE(packed, nullptr);
    ASSERT_EQ(packed->bands(), 3u);
    const struct {
        int x0, n;
    } spans[] = {{0, 300},  {0, 64}, {0, 63},  {1, 130}, {37, 16},
                 {100, 15}, {5, 1},  {299, 1}, {0, 0},   {200, 100}};
    for (Width w : {Width::Scalar, Width::Sse2, Width::Avx2, Width::Avx512}) {
        plat::px::LimitRunWidth(w);
        for (const auto& s : spans) {
            SCOPED_TRACE(std::to_string(static_cast<int>(w)) + ": " + std::to_string(s.x0) + "+" +
                         std::to_string(s.n));
            for (int y = 0; y < img.height; ++y) {
                std::vector<uint32_t> out(s.n + 70, 0xDEADBEEFu);
                packed->UnpackTo(y, s.x0, s.n, out.data());
                for (int i = 0; i < s.n; ++i)
                    ASSERT_EQ(out[i], img.At(s.x0 + i, y)) << "y " << y << " i " << i;
                for (size_t i = s.n; i < out.size(); ++i)
                    ASSERT_EQ(out[i], 0xDEADBEEFu) << "past the end " << i;
            }
        }
    }
}

// White text (every pixel the grey of its alpha) is kept a byte a pixel by the drawing form it is shown
// from and unpacks to the very pixels; a picture with one pixel of another colour stays plain.
TEST(PackedPixels, TextIsKeptAByteAPixel) {
    const Image text = plat::RenderText("Moves 128", 40.f, plat::Color{1, 1, 1, 1}, true);
    ASSERT_FALSE(text.Empty());
    Image copy = text;
    const plat::SpanImage shown(std::move(copy));
    EXPECT_TRUE(shown.packed());
    ASSERT_EQ(shown.width(), text.width);
    int soft = 0;
    for (int y = 0; y < text.height; ++y) {
        const uint32_t* row = shown.Row(y);
        for (int x = 0; x < text.width; ++x) {
            ASSERT_EQ(row[x], text.At(x, y)) << x << "," << y;
            soft += (text.At(x, y) >> 24) > 0 && (text.At(x, y) >> 24) < 255;
        }
    }
    EXPECT_GT(soft, 20) << "the text must have soft edges";
    Image tinted = text;
    tinted.pixels[tinted.pixels.size() / 2] = 0xFF102030u;
    EXPECT_FALSE(plat::SpanImage(std::move(tinted)).packed());
}

TEST(PackedPixels, ARowOfMoreThan256ColoursIsNotPacked) {
    const Image img = Make(300, 3, [](int x, int y) { return 0xFF000000u | (y == 1 ? x : 0u); });
    EXPECT_EQ(PackImage(img), nullptr);
    EXPECT_EQ(PackedPixels::Pack(0, 5, [](int, uint32_t*) {}), nullptr);
}

// The felt a byte a pixel at phone sizes (9:16 and longer), odd ones too: every pixel the plain felt's, in
// just over a quarter of its bytes. A squarer window has rows of more than 256 colours (281 at 1536x2048):
// its felt stays plain, the same pixels.
TEST(PackedPixels, TheFeltPacksToTheVeryFeltInAQuarterOfItsMemory) {
    const struct {
        int w, h;
        bool packs;
    } cases[] = {{1080, 1920, true}, {540, 960, true},   {405, 720, true},
                 {1081, 1923, true}, {1080, 2340, true}, {1536, 2048, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const size_t before = plat::PixelBytes::Live();
        const Image felt = art::PackedFelt(c.w, c.h);
        const size_t bytes = plat::PixelBytes::Live() - before;
        const Image plain = art::Felt(c.w, c.h);
        ASSERT_EQ(felt.width, plain.width);
        ASSERT_EQ(felt.height, plain.height);
        ASSERT_EQ(felt.packed != nullptr, c.packs);
        if (c.packs) {
            EXPECT_TRUE(felt.pixels.empty());
            EXPECT_LE(bytes, static_cast<size_t>(c.w) * c.h + 4096);
        }
        std::vector<uint32_t> row(c.w);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) row[x] = felt.At(x, y);
            ASSERT_TRUE(
                std::equal(row.begin(), row.end(), plain.pixels.begin() + static_cast<size_t>(y) * c.w))
                << "row " << y;
        }
        if (c.packs) {
            felt.packed->Unpack(c.h / 2, row.data());
            EXPECT_TRUE(std::equal(row.begin(), row.end(),
                                   plain.pixels.begin() + static_cast<size_t>(c.h / 2) * c.w));
        }
    }
}

// Drawn at its own size, scaled, faded and tinted, then moved (only the damage painted again): the frame is
// the one the plain picture gives, and the drawing form keeps the same runs of clear, soft and opaque pixels.
TEST(PackedPixels, DrawLikeThePlainPicture) {
    const Image plain = Make(90, 126, [](int x, int y) { return Card(x, y, 90, 126); });
    const Image packed = Image::Packed(PackImage(plain));
    ASSERT_FALSE(packed.Empty());
    const plat::SpanImage a = plat::SpanImage::Borrowing(plain), b = plat::SpanImage::Borrowing(packed);
    ASSERT_EQ(a.opaque(), b.opaque());
    for (int y = 0; y < plain.height; ++y) {
        ASSERT_EQ(a.RunsEnd(y) - a.RunsBegin(y), b.RunsEnd(y) - b.RunsBegin(y)) << y;
        for (const plat::SpanImage::Run *r = a.RunsBegin(y), *s = b.RunsBegin(y); r != a.RunsEnd(y); ++r, ++s)
            ASSERT_TRUE(r->x0 == s->x0 && r->x1 == s->x1 && r->kind == s->kind) << y;
        ASSERT_TRUE(std::equal(a.Row(y), a.Row(y) + plain.width, b.Row(y))) << y;
    }

    auto frame = [](const Image& img) {
        testing_support::TestRuntime t;
        const float ppu = t.scene().camera().PixelsPerUnit();
        const plat::PictureRef pic = plat::MakePicture("p", img, 90 / ppu, 126 / ppu);
        auto* own = t.scene().CreateNode("own");
        own->AddComponent<plat::Sprite>(pic);
        auto* scaled = t.scene().CreateNode("scaled");
        scaled->SetWorldPosition({1.2f, 0.4f, -1});
        scaled->SetLocalScale({1.7f, 0.6f});
        scaled->AddComponent<plat::Sprite>(pic)->SetColor({1, 0.6f, 0.3f, 0.8f});
        auto* ui = t.scene().CreateUiNode("ui");
        ui->SetSize({90, 126});
        ui->SetAnchoredPosition({-120, -200});
        ui->AddComponent<plat::UiImage>(pic)->SetColor({1, 1, 1, 0.5f});
        t.Frames(1);
        Image out(t.scene().screenWidth(), t.scene().screenHeight());
        plat::Compositor c;
        c.Render(t.scene(), {out.pixels.data(), out.width, out.height, out.width});
        // Then only what moved is painted again: parts of rows, read from the picture over its rows' middles.
        own->SetWorldPosition({0.37f, -0.21f, 0});
        scaled->SetWorldPosition({1.1f, 0.55f, -1});
        t.Frames(1);
        c.Render(t.scene(), {out.pixels.data(), out.width, out.height, out.width});
        EXPECT_LT(c.damagePixels(), static_cast<uint64_t>(out.width) * out.height / 4);
        return out;
    };
    const Image fa = frame(plain), fb = frame(packed);
    ASSERT_EQ(fa.pixels.size(), fb.pixels.size());
    int drawn = 0;
    for (size_t i = 0; i < fa.pixels.size(); ++i) {
        ASSERT_EQ(fa.pixels[i], fb.pixels[i]) << i;
        drawn += fa.pixels[i] != plat::Compositor::kBackground;
    }
    EXPECT_GT(drawn, 5 * 90 * 126 / 2);  // all three draws show
}

}  // namespace
