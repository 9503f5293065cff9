// A picture drawn on demand: nothing is drawn while it is hidden, it shows the same pixels as one drawn at
// once, its pixels go after a long time unseen and come back the same when it shows again.
#include <gtest/gtest.h>

#include "platform/render/Compositor.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "support/TestRuntime.h"

namespace {

plat::Image Art() {
    plat::Image img(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            img.pixels[size_t(y) * 60 + x] = 0xFF000000u | uint32_t(x * 4) << 16 | y * 6;
    return img;
}

struct Screen {
    testing_support::TestRuntime t;
    plat::UiGroup* group = nullptr;
    plat::Image frame{540, 960};
    plat::Compositor comp;

    explicit Screen(plat::PictureRef p) {
        plat::Node* n = t.scene().CreateUiNode("pic");
        n->SetSize({120, 80});
        group = n->AddComponent<plat::UiGroup>();
        n->AddComponent<plat::UiImage>(std::move(p));
        t.Frames(1);
    }
    void Render(int frames) {
        for (int i = 0; i < frames; ++i)
            comp.Render(t.scene(), {frame.pixels.data(), frame.width, frame.height, frame.width});
    }
};

TEST(LazyPicture, DrawnWhenShownDroppedWhenLongUnseenAndTheSameEachTime) {
    int painted = 0;
    const plat::PictureRef lazy = plat::MakeLazyPicture(
        "lazy",
        [&painted] {
            ++painted;
            return Art();
        },
        1, 1);
    Screen eager(plat::MakePicture("eager", Art(), 1, 1));
    eager.Render(1);

    Screen s(lazy);
    s.group->SetAlpha(0);
    s.Render(5);
    EXPECT_EQ(painted, 0) << "hidden: not drawn";
    EXPECT_TRUE(lazy->image.Empty());

    s.group->SetAlpha(1);
    s.Render(3);
    EXPECT_EQ(painted, 1) << "drawn once, when first shown";
    EXPECT_TRUE(s.frame.pixels == eager.frame.pixels);

    s.group->SetAlpha(0);
    s.Render(1300);
    EXPECT_TRUE(lazy->image.Empty()) << "unseen for long: its pixels are let go";

    s.group->SetAlpha(1);
    s.Render(1);
    EXPECT_EQ(painted, 2);
    EXPECT_TRUE(s.frame.pixels == eager.frame.pixels);

    // Dropped behind this compositor's back (by another one) and drawn again: it draws from the new pixels.
    lazy->Drop();
    s.group->SetAlpha(0.5f);
    s.Render(1);
    s.group->SetAlpha(1);
    s.Render(1);
    EXPECT_EQ(painted, 3);
    EXPECT_TRUE(s.frame.pixels == eager.frame.pixels);
}

}  // namespace
