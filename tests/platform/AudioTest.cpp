/*
 * Drives SoundSource calls into the shared AudioOutput and checks the outcome through one of two
 * backends. With the recorder, the calls come back as AudioRecord entries from TakeRecorded; with
 * a device, the tests read voice and conversion counts instead. The output is one object for the
 * whole process, so its backend, master volume and pause state carry over from test to test unless
 * they are reset. Tests that need a device skip themselves when none opens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SoundSource.h"

namespace plat {
namespace {

// The sample count equals seconds times the rate, which is the right length only while the clip
// keeps its default single channel. Zero seconds gives a clip with no samples, which later tests
// use as an unplayable one.
AudioClip SilentClip(const std::string& name, double seconds) {
    AudioClip c;
    c.name = name;
    c.samples.assign(static_cast<size_t>(seconds * AudioClip::kSampleRate), 0);
    return c;
}

// Puts back the three settings the tests change: backend, master volume and pause. Without it a
// test that left the output paused or quiet would alter the volumes and stamps the next one reads.
void ResetOutput() {
    AudioOutput& out = AudioOutput::Get();
    out.InitRecorder();
    out.SetMasterVolume(1.0f);
    out.SetPaused(false);
}

class AudioRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        ResetOutput();
    }
    void TearDown() override { ResetOutput(); }

    AudioOutput& out = AudioOutput::Get();
    // The source is handed the addresses of these clips. Members are destroyed in reverse order,
    // so keeping the clips above src means src goes first.
    AudioClip a = SilentClip("a", 0.1);
    AudioClip b = SilentClip("b", 0.1);
    SoundSource src;
};

TEST(AudioClipTest, LengthCountsFramesNotSamples) {
    AudioClip mono = SilentClip("m", 0.5);
    AudioClip stereo = mono;
    // The same samples now count as two interleaved channels, so there are half as many frames:
    // 0.5 s becomes 0.25 s.
    stereo.channels = 2;
    EXPECT_FLOAT_EQ(mono.LengthSeconds(), 0.5f);
    EXPECT_FLOAT_EQ(stereo.LengthSeconds(), 0.25f);
    stereo.channels = 0;  // malformed: no length rather than a division by zero
    EXPECT_EQ(stereo.LengthSeconds(), 0.0f);
}

TEST_F(AudioRecorderTest, RecordsEveryCallWithItsKindAndTakeClears) {
    src.SetClip(&a);
    src.Play();
    src.PlayOneShot(&b, 0.5f);
    src.SetLoop(true);
    src.Play();
    src.Stop();
    // Stopping with no clip set is still recorded, under an empty clip name. SetClip and SetLoop
    // leave no record, so these eight calls give five.
    src.SetClip(nullptr);
    src.Stop();

    std::vector<AudioRecord> got = out.TakeRecorded();
    // Must be an ASSERT: the loop below indexes want by got's size and would run past its end if
    // there were more records.
    ASSERT_EQ(got.size(), 5u);
    const struct {
        const char* clip;
        const char* kind;
        float volume;
    } want[] = {{"a", "play", 1.0f},
                {"b", "oneshot", 0.5f},
                {"a", "loop", 1.0f},
                {"a", "stop", 1.0f},
                {"", "stop", 1.0f}};
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].clip, want[i].clip);
        EXPECT_EQ(got[i].kind, want[i].kind);
        EXPECT_FLOAT_EQ(got[i].volume, want[i].volume);
    }
    EXPECT_TRUE(out.TakeRecorded().empty());
}

TEST_F(AudioRecorderTest, OnlyTheMostRecentRecordsAreKeptUntilTaken) {
    std::vector<AudioClip> clips;
    // All clips are built before the first is played, because growing the vector moves its
    // elements and would invalidate addresses already handed to PlayOneShot.
    for (int i = 0; i < 1000; ++i) clips.push_back(SilentClip("c" + std::to_string(i), 0.01));
    for (auto& c : clips) src.PlayOneShot(&c, 1.0f);
    const std::vector<AudioRecord> got = out.TakeRecorded();
    ASSERT_EQ(got.size(), AudioOutput::kMaxRecords);
    // The oldest records are the ones dropped. If the limit were 256, for example, c0 to c743
    // would be gone and c744 would come first.
    EXPECT_EQ(got.front().clip, "c" + std::to_string(1000 - AudioOutput::kMaxRecords));
    EXPECT_EQ(got.back().clip, "c999");
}

TEST_F(AudioRecorderTest, CallsWithoutAClipRecordNothing) {
    src.Play();
    src.PlayOneShot(nullptr, 1.0f);
    EXPECT_TRUE(out.TakeRecorded().empty());
}

TEST_F(AudioRecorderTest, VolumeIsScaleTimesClampedMaster) {
    const float nan = std::nanf("");
    // Master is clamped to 0..1 before multiplying: 2.0 with scale 0.5 gives 0.5, not 1.0. A NaN
    // counts as 1 on either side, so NaN with 0.8 gives 0.8 and 0.4 with NaN gives 0.4. Scales of
    // 3 and -2 end up as volumes 1 and 0.
    const struct {
        float master, scale;
        float wantMaster, wantVolume;
    } cases[] = {
        {0.5f, 1.0f, 0.5f, 0.5f},  {0.5f, 0.5f, 0.5f, 0.25f}, {2.0f, 0.5f, 1.0f, 0.5f},
        {-1.0f, 1.0f, 0.0f, 0.0f}, {nan, 0.8f, 1.0f, 0.8f},   {0.0f, 1.0f, 0.0f, 0.0f},
        {1.0f, 3.0f, 1.0f, 1.0f},  {1.0f, -2.0f, 1.0f, 0.0f}, {0.4f, nan, 0.4f, 0.4f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "master " << c.master << " scale " << c.scale);
        out.SetMasterVolume(c.master);
        EXPECT_FLOAT_EQ(out.masterVolume(), c.wantMaster);
        src.PlayOneShot(&a, c.scale);
        auto got = out.TakeRecorded();
        ASSERT_EQ(got.size(), 1u);  // a silent master still records the call
        EXPECT_FLOAT_EQ(got[0].volume, c.wantVolume);
    }
}

TEST_F(AudioRecorderTest, PauseIsKeptAndStampedOnRecords) {
    out.SetPaused(true);
    EXPECT_TRUE(out.paused());
    src.PlayOneShot(&a, 1.0f);
    out.SetPaused(false);
    EXPECT_FALSE(out.paused());
    src.PlayOneShot(&a, 1.0f);
    // Taken only after the pause has ended, so the first record shows that the flag is fixed at
    // the time of the call.
    auto got = out.TakeRecorded();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].paused);
    EXPECT_FALSE(got[1].paused);
}

// The real mixer path. Without a sound card this runs on SDL's dummy driver, which still mixes, so
// channel bookkeeping is observable either way.
class AudioDeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        ResetOutput();
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does
        // and restores the recorder.
        if (!out.InitDevice()) GTEST_SKIP() << "no audio driver at all, not even the dummy one";
    }
    void TearDown() override { ResetOutput(); }

    AudioOutput& out = AudioOutput::Get();
    // Two seconds is meant to outlast the checks, so that a voice disappears because it was
    // stopped or replaced, not because it ran out.
    AudioClip longA = SilentClip("longA", 2.0);
    AudioClip longB = SilentClip("longB", 2.0);
};

TEST_F(AudioDeviceTest, SourcesReplaceOverlapAndStopOnlyTheirOwnSounds) {
    ASSERT_EQ(out.backend(), AudioOutput::Backend::Device);
    EXPECT_NE(out.DriverName(), "none");
    {
        SoundSource src, other;
        src.SetClip(&longA);
        src.Play();
        src.Play();
        src.Play();
        EXPECT_EQ(out.ActiveVoices(), 1) << "Play must replace the current clip's sound";
        src.PlayOneShot(&longB, 0.5f);
        src.PlayOneShot(&longB, 0.5f);
        EXPECT_EQ(out.ActiveVoices(), 3) << "one-shots overlap";
        EXPECT_EQ(out.ConvertedClips(), 2u) << "each clip is converted once";
        // A second source plays a clip src is also playing, so that the Stop below can tell
        // ownership by source from ownership by clip.
        other.PlayOneShot(&longA, 1.0f);
        EXPECT_EQ(out.ActiveVoices(), 4);

        out.SetPaused(true);
        // Started while paused, this one-shot still takes a voice: four before it, five after.
        src.PlayOneShot(&longB, 1.0f);
        out.SetMasterVolume(0.3f);
        out.SetPaused(false);
        EXPECT_EQ(out.ActiveVoices(), 5) << "pausing holds sounds, it does not end them";

        // Ends src's four voices, one from Play and three one-shots. The one left is other's
        // longA, which then ends with the scope.
        src.Stop();
        EXPECT_EQ(out.ActiveVoices(), 1) << "Stop silences the current clip and this source's one-shots";
        EXPECT_TRUE(out.TakeRecorded().empty()) << "a device plays, it does not record";
    }
    EXPECT_EQ(out.ActiveVoices(), 0) << "a destroyed source takes its sounds with it";
}

// Waits (real time) until nothing plays; false after `seconds`.
bool UntilSilent(AudioOutput& out, double seconds) {
    // Each turn sleeps at least 10 ms, so 2.0 seconds means 200 polls.
    for (int i = 0; i < seconds * 100; ++i) {
        if (out.ActiveVoices() == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(AudioDeviceTest, TheDeviceRestsWhileNothingPlaysAndTheNextSoundWakesIt) {
    AudioClip blip = SilentClip("blip", 0.1);
    SoundSource src;
    EXPECT_TRUE(out.Rest()) << "nothing plays yet";
    EXPECT_TRUE(out.resting());
    // The second round starts from a device that has already played and rested, so waking has to
    // work repeatedly.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        src.PlayOneShot(&blip, 1.0f);
        EXPECT_FALSE(out.resting()) << "a sound wakes the device";
        EXPECT_FALSE(out.Rest()) << "no rest while it plays";
        // The mixing thread really runs again: the sound plays to its end.
        ASSERT_TRUE(UntilSilent(out, 2.0));
        EXPECT_TRUE(out.Rest());
        EXPECT_TRUE(out.resting());
    }
    out.SetPaused(true);
    src.PlayOneShot(&blip, 1.0f);
    EXPECT_TRUE(out.Rest()) << "paused, everything is silent";
    // Ending the pause must wake the device by itself, since no new play follows to do it.
    out.SetPaused(false);
    EXPECT_FALSE(out.resting());
    EXPECT_TRUE(UntilSilent(out, 2.0)) << "the held sound goes on once the pause ends";
}

TEST(AudioDeviceOpening, OnAWorkerTheDeviceComesUpWithoutBlockingTheCaller) {
    Log::SetEcho(false);
    AudioOutput& out = AudioOutput::Get();
    out.InitDeviceInBackground();
    AudioClip blip = SilentClip("blip", 0.05);
    SoundSource src;
    bool up = false;
    // Polls for about five seconds at most. The backend becomes Device through the Rest call on
    // this thread, so waiting without calling it would not be enough.
    for (int i = 0; i < 500 && !up; ++i) {
        out.Rest();  // takes the device over once the worker is done
        up = out.backend() == AudioOutput::Backend::Device;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!up) GTEST_SKIP() << "no audio driver at all, not even the dummy one";
    src.PlayOneShot(&blip, 1.0f);
    EXPECT_EQ(out.ActiveVoices(), 1);
    EXPECT_TRUE(UntilSilent(out, 2.0));
    ResetOutput();
}

TEST_F(AudioDeviceTest, PreparedClipsAreConvertedAheadAndTheirFirstPlayConvertsNothing) {
    AudioClip empty = SilentClip("empty", 0.0);
    // The empty clip and the null pointer must be passed over without disturbing their neighbours,
    // so four entries give two conversions.
    const AudioClip* clips[] = {&longA, &empty, &longB, nullptr};
    out.Prepare(clips);
    EXPECT_EQ(out.ConvertedClips(), 2u) << "the playable ones, before any play";
    SoundSource src;
    src.PlayOneShot(&longA, 1.0f);
    src.PlayOneShot(&longB, 1.0f);
    EXPECT_EQ(out.ActiveVoices(), 2);
    EXPECT_EQ(out.ConvertedClips(), 2u) << "played as prepared";
    AudioClip later = SilentClip("later", 0.1);
    src.PlayOneShot(&later, 1.0f);
    EXPECT_EQ(out.ConvertedClips(), 3u) << "a clip not prepared is still converted at its first play";
}

TEST(AudioDeviceOpening, ClipsPreparedBeforeTheDeviceIsUpAreConvertedAsItIsTakenOver) {
    Log::SetEcho(false);
    AudioOutput& out = AudioOutput::Get();
    AudioClip blip = SilentClip("blip", 0.05);
    const AudioClip* clips[] = {&blip};
    out.InitRecorder();
    out.Prepare(clips);
    EXPECT_TRUE(out.TakeRecorded().empty()) << "a recorder has nothing to prepare";
    out.InitDeviceInBackground();
    // Called while the device is still being opened, so the request has to be kept until Rest
    // takes the device over.
    out.Prepare(clips);
    bool up = false;
    for (int i = 0; i < 500 && !up; ++i) {
        out.Rest();
        up = out.backend() == AudioOutput::Backend::Device;
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!up) GTEST_SKIP() << "no audio driver at all, not even the dummy one";
    EXPECT_EQ(out.ConvertedClips(), 1u) << "converted as the device was taken over, before any play";
    SoundSource src;
    src.PlayOneShot(&blip, 1.0f);
    // Still one: the play used the conversion made at takeover.
    EXPECT_EQ(out.ConvertedClips(), 1u);
    EXPECT_TRUE(UntilSilent(out, 2.0));
    ResetOutput();
}

TEST_F(AudioDeviceTest, UnplayableClipsAreSkipped) {
    SoundSource src;
    AudioClip empty = SilentClip("empty", 0.0);
    AudioClip badChannels = SilentClip("bad", 0.1);
    // This clip does have samples, so only its channel count can be the reason it is refused.
    badChannels.channels = 5;
    src.PlayOneShot(&empty, 1.0f);
    src.PlayOneShot(&badChannels, 1.0f);
    EXPECT_EQ(out.ActiveVoices(), 0);
}

TEST_F(AudioDeviceTest, ManyOneShotsNeverFailTheCaller) {
    SoundSource src;
    // Far more overlapping sounds than the 16 voices allowed below, so later ones have to take
    // channels from earlier ones.
    for (int i = 0; i < 40; ++i) src.PlayOneShot(&longA, 1.0f);
    EXPECT_GT(out.ActiveVoices(), 0);
    EXPECT_LE(out.ActiveVoices(), 16);
    // Ownership must follow a channel when it is reused; a stale entry would leave a voice playing
    // here.
    src.Stop();
    EXPECT_EQ(out.ActiveVoices(), 0) << "voices that took over the oldest channels are still this source's";
}

}  // namespace
}  // namespace plat
