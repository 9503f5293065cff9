/*
 * Drives AudioController and reads back the records AudioOutput keeps of every call: which clip,
 * played in which way, at what volume. The fixture switches the shared output to its recorder,
 * hands the controller a source and a table of seven clips, and the tests then call the controller
 * and drain the records with Take. One test opens the real device instead and counts active
 * voices. The output and AudioController::instance are global, so state would leak between tests
 * without the reset before and after each fixture test. The two scene tests do without the fixture
 * and check how the controller finds its source and gives up the instance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSource.h"
#include "play/AudioController.h"

namespace {

using plat::AudioOutput;
using plat::AudioRecord;

// Volume and pause live in the one shared output, so a test that mutes would silence the next;
// going back to the recorder also undoes the device test's InitDevice.
void ResetOutput() {
    AudioOutput& out = AudioOutput::Get();
    out.InitRecorder();
    out.SetMasterVolume(1.0f);
    out.SetPaused(false);
}

class AudioControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        plat::Log::SetEcho(false);
        ResetOutput();
        // Names unlike the real ones, so the test checks the index mapping and not the synthesiser.
        for (int i = 0; i < 7; ++i) {
            // The digit ties a name to its table index: i = 3 gives "c3". This holds for single
            // digits only.
            clips[i].name = {'c', char('0' + i)};
            clips[i].samples.assign(44100, 0);  // one second, long enough to still play in device tests
        }
        std::vector<const plat::AudioClip*> table;
        for (auto& c : clips) table.push_back(&c);
        // This controller sits on no node where Awake could find a source, so Init has to supply
        // it.
        ctl.Init(&src, table);
        ctl.Awake();
    }
    void TearDown() override { ResetOutput(); }

    // Reading empties the list, so a second call returns only what was recorded since the first.
    std::vector<AudioRecord> Take() { return AudioOutput::Get().TakeRecorded(); }

    plat::AudioClip clips[7];
    plat::SoundSource src;
    // Declared last and so destroyed first, while the clips and the source it was given still
    // exist.
    AudioController ctl;
};

// Win and background share clip c2 and differ only in kind, so both columns are needed to tell
// them apart.
TEST_F(AudioControllerTest, EachCallPlaysItsClipTheRightWay) {
    const struct {
        const char* what;
        std::function<void(AudioController&)> call;
        const char* clip;
        const char* kind;
    } cases[] = {
        {"sort", [](AudioController& c) { c.PlaySoundSortCard(); }, "c0", "play"},
        {"wrong", [](AudioController& c) { c.PlaySoundWrong(); }, "c1", "oneshot"},
        {"win", [](AudioController& c) { c.PlayWinGame(true); }, "c2", "oneshot"},
        {"lose", [](AudioController& c) { c.PlayLoseGame(true); }, "c3", "oneshot"},
        {"button", [](AudioController& c) { c.PlayButton(true); }, "c4", "oneshot"},
        {"autowin", [](AudioController& c) { c.PlayAutoWin(true); }, "c5", "oneshot"},
        {"hint", [](AudioController& c) { c.PlayShowHint(true); }, "c6", "oneshot"},
        {"background", [](AudioController& c) { c.PlayBackGroundSound(); }, "c2", "loop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.call(ctl);
        auto got = Take();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].clip, c.clip);
        EXPECT_EQ(got[0].kind, c.kind);
        EXPECT_FLOAT_EQ(got[0].volume, 1.0f);
        // Ends a loop the case may have started; the Take after it drops the stop record, so the
        // next case again finds exactly one.
        ctl.OffBackGroundSound();
        Take();
    }
}

// Nothing is playing here, yet each off call must still record one stop.
TEST_F(AudioControllerTest, OffCallsStopTheWholeSource) {
    const std::function<void(AudioController&)> offs[] = {
        [](AudioController& c) { c.PlayWinGame(false); },  [](AudioController& c) { c.PlayLoseGame(false); },
        [](AudioController& c) { c.PlayButton(false); },   [](AudioController& c) { c.PlayAutoWin(false); },
        [](AudioController& c) { c.PlayShowHint(false); }, [](AudioController& c) { c.OffBackGroundSound(); },
    };
    for (size_t i = 0; i < std::size(offs); ++i) {
        SCOPED_TRACE(i);
        offs[i](ctl);
        auto got = Take();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].kind, "stop");
    }
}

TEST_F(AudioControllerTest, BackgroundLoopEndsWithLoopingOff) {
    ctl.PlayBackGroundSound();
    EXPECT_TRUE(src.loop());
    EXPECT_EQ(src.clip(), &clips[2]);
    ctl.OffBackGroundSound();
    EXPECT_FALSE(src.loop());
    auto got = Take();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].kind, "stop");
    // The stop record names c2 because the source still holds that clip when it is stopped.
    EXPECT_EQ(got[1].clip, "c2");
}

TEST_F(AudioControllerTest, SilentMasterStillRecordsEveryCall) {
    AudioOutput::Get().SetMasterVolume(0.0f);
    ctl.PlaySoundSortCard();
    ctl.PlaySoundWrong();
    ctl.PlayButton(true);
    auto got = Take();
    ASSERT_EQ(got.size(), 3u);
    for (const auto& r : got) EXPECT_EQ(r.volume, 0.0f) << r.clip;
}

TEST_F(AudioControllerTest, MuteDrivesTheMasterVolume) {
    // Starting from 0.6 shows that unmuting sets full volume and does not bring back the earlier
    // one.
    AudioOutput::Get().SetMasterVolume(0.6f);
    ctl.Mute(true);
    EXPECT_TRUE(ctl.isMute);
    EXPECT_EQ(AudioOutput::Get().masterVolume(), 0.0f);
    ctl.Mute(false);
    EXPECT_FALSE(ctl.isMute);
    EXPECT_EQ(AudioOutput::Get().masterVolume(), 1.0f);
}

TEST_F(AudioControllerTest, ThreeCardDrawRestartsTheSortSoundEachTime) {
    for (int i = 0; i < 3; ++i) ctl.PlaySoundSortCard();
    auto got = Take();
    ASSERT_EQ(got.size(), 3u);
    for (const auto& r : got) {
        EXPECT_EQ(r.clip, "c0");
        EXPECT_EQ(r.kind, "play");
    }
}

TEST_F(AudioControllerTest, NextAfterWinCutsTheWinButTheButtonIsHeard) {
    ctl.PlayWinGame(true);
    // This stops the whole source, not just the win sound, so the button must come after it or it
    // would be cut too.
    ctl.PlayWinGame(false);
    ctl.PlayButton(true);
    auto got = Take();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[1].kind, "stop");
    EXPECT_EQ(got[2].clip, "c4");
    EXPECT_EQ(got[2].kind, "oneshot");
}

// Same calls through the real mixer: what overlaps and what restarts shows in the count of sounds playing.
TEST_F(AudioControllerTest, OnTheDeviceSortSoundsRestartAndOneShotsOverlap) {
    // From here calls go to the mixer, not the recorder, so the checks count voices; a machine
    // without audio skips.
    if (!AudioOutput::Get().InitDevice()) GTEST_SKIP() << "no audio driver";
    AudioOutput& out = AudioOutput::Get();
    ctl.PlayButton(true);
    for (int i = 0; i < 3; ++i) ctl.PlaySoundSortCard();
    // One button voice plus one sort voice: each PlaySoundSortCard replaces the one before. The
    // clips last a second, so none runs out before the count.
    EXPECT_EQ(out.ActiveVoices(), 2) << "three sort sounds leave one playing, the button goes on";

    ctl.PlayWinGame(true);
    ctl.PlayWinGame(false);
    EXPECT_EQ(out.ActiveVoices(), 0);
    ctl.PlayButton(true);
    EXPECT_EQ(out.ActiveVoices(), 1);
}

TEST_F(AudioControllerTest, MissingPartsAreIgnored) {
    AudioController bare;
    bare.Awake();
    // Awake claims the instance even without a source, replacing the fixture's controller.
    EXPECT_EQ(AudioController::instance, &bare);
    bare.PlaySoundSortCard();
    bare.PlayWinGame(false);
    bare.OffBackGroundSound();
    // Index 1 is null and index 6 lies past the end of this table; both calls below must do
    // nothing, while index 0 still plays.
    bare.Init(&src, {&clips[0], nullptr});
    bare.PlaySoundWrong();
    bare.PlayShowHint(true);
    EXPECT_TRUE(Take().empty());
    bare.PlaySoundSortCard();
    EXPECT_EQ(Take().size(), 1u);
}

TEST(AudioControllerSceneTest, AwakeTakesTheSourceOnItsNode) {
    plat::Scene scene(540, 960);
    plat::Node* node = scene.CreateNode("Audio");
    // Added before the controller, because AddComponent already runs Awake, which looks for the
    // source on the node.
    auto* src = node->AddComponent<plat::SoundSource>();
    auto* ctl = node->AddComponent<AudioController>();
    EXPECT_EQ(AudioController::instance, ctl);
    EXPECT_EQ(ctl->m_Control, src);
}

TEST(AudioControllerSceneTest, InstanceIsClearedWhenDestroyed) {
    {
        AudioController ctl;
        ctl.Awake();
        ASSERT_EQ(AudioController::instance, &ctl);
    }
    EXPECT_EQ(AudioController::instance, nullptr);
}

}  // namespace
