// The pictures the main scene holds at a phone's full size: none spends megabytes on pixels that a
// single row or column, stretched by the compositor, would show just the same.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/render/Picture.h"
#include "platform/ui/UiImage.h"
#include "support/GameFixture.h"

namespace {

void Collect(const plat::Node& n, std::set<const plat::Picture*>& out) {
    if (auto* im = n.GetComponent<plat::UiImage>(); im && im->picture()) out.insert(im->picture().get());
    if (auto* s = n.GetComponent<plat::Sprite>(); s && s->picture()) out.insert(s->picture().get());
    for (const auto& c : n.children()) Collect(*c, out);
}

// Every row the same as the first: the picture only changes sideways.
bool RowsRepeat(const plat::Image& img) {
    for (int y = 1; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.At(x, y) != img.At(x, 0)) return false;
    return true;
}

// Every row one colour: the picture only changes downwards.
bool ColumnsRepeat(const plat::Image& img) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 1; x < img.width; ++x)
            if (img.At(x, y) != img.At(0, y)) return false;
    return true;
}

TEST(PictureMemory, NoLargePictureRepeatsOneRowOrColumn) {
    testing_support::GameFixture f(7, GameData::eModeDraw::OneCard, 1080, 1920,
                                   testing_support::StartAt::Home);
    std::set<const plat::Picture*> pictures;
    Collect(*f.t.scene().worldRoot(), pictures);
    Collect(*f.t.scene().uiRoot(), pictures);
    ASSERT_GT(pictures.size(), 20u);  // the screens are built
    int large = 0;
    for (const plat::Picture* p : pictures) {
        const plat::Image& img = p->Pixels();  // those drawn on demand as well
        if (static_cast<long>(img.width) * img.height < 256 * 256) continue;
        ++large;
        EXPECT_FALSE(RowsRepeat(img))
            << p->name << " " << img.width << "x" << img.height << ": one row would do";
        EXPECT_FALSE(ColumnsRepeat(img))
            << p->name << " " << img.width << "x" << img.height << ": one column would do";
    }
    EXPECT_GT(large, 0);  // the felt at least
}

}  // namespace
