/*
 * Checks the Mixer without a sound device, by starting clips of known samples and comparing what
 * Render writes with worked-out numbers. Start gives a handle whose voice is negative when the
 * sound is refused. A sound then plays through successive Render calls until its last frame, a
 * Stop, or a newer sound that needs its voice. Voice numbers are used again, so a handle must
 * stand for one sound and not merely for its voice. The last test covers ConvertClip, which brings
 * a clip to a given rate and channel count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/ClipConvert.h"
#include "platform/audio/Mixer.h"

namespace plat {
namespace {

// Interleaved frames rendered by the mixer, `frames` at a time per call.
std::vector<int16_t> RenderFrames(Mixer& m, size_t frames) {
    // Sized in samples, not frames: 64 stereo frames take 128. The nonzero filling makes a Render
    // that skips samples or adds to the old contents fail, even where silence is expected.
    std::vector<int16_t> out(frames * static_cast<size_t>(m.outputChannels()), 12345);  // junk to overwrite
    m.Render(out.data(), frames);
    return out;
}

std::vector<int16_t> Constant(size_t samples, int16_t value) {
    return std::vector<int16_t>(samples, value);
}

TEST(MixerTest, TwoSoundsAreSummedAndSaturated) {
    // 30000 + 10000 is 40000, which must stop at 32767 and not wrap to a negative value; -40000
    // stops at -32768. Mixed channel counts show that a mono clip sounds at full level on both
    // sides.
    const struct {
        int16_t a, b;
        int channelsA, channelsB;
        int16_t want;
    } cases[] = {
        {1000, 2000, 2, 2, 3000},       {-1500, 500, 1, 2, -1000},   {30000, 10000, 2, 1, 32767},
        {-30000, -10000, 1, 1, -32768}, {32767, 32767, 2, 2, 32767}, {-32768, 32767, 2, 2, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b);
        Mixer m(2);
        const std::vector<int16_t> a = Constant(64 * c.channelsA, c.a), b = Constant(64 * c.channelsB, c.b);
        ASSERT_GE(m.Start(a.data(), 64, c.channelsA, 1.0f, false).voice, 0);
        ASSERT_GE(m.Start(b.data(), 64, c.channelsB, 1.0f, false).voice, 0);
        const std::vector<int16_t> out = RenderFrames(m, 64);
        for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], c.want) << "sample " << i;
    }
}

TEST(MixerTest, ASoundEndsOnItsLastFrameAndSilenceFollows) {
    Mixer m(2);
    // Left counts 1 to 10 and right -1 to -10, so swapped channels or a position off by one frame
    // show up.
    std::vector<int16_t> clip;
    for (int f = 0; f < 10; ++f)
        clip.insert(clip.end(), {static_cast<int16_t>(f + 1), static_cast<int16_t>(-f - 1)});
    const Mixer::Handle h = m.Start(clip.data(), 10, 2, 1.0f, false);
    // Six frames more than the clip holds: frames 10 to 15 must be silent, and the voice must be
    // free as soon as this call returns.
    const std::vector<int16_t> out = RenderFrames(m, 16);
    for (size_t f = 0; f < 16; ++f) {
        EXPECT_EQ(out[2 * f], f < 10 ? static_cast<int16_t>(f + 1) : 0) << f;
        // The index is cast before it is negated, since negating an unsigned value would wrap.
        EXPECT_EQ(out[2 * f + 1], f < 10 ? static_cast<int16_t>(-static_cast<int>(f) - 1) : 0) << f;
    }
    EXPECT_FALSE(m.Playing(h));
    EXPECT_EQ(m.Active(), 0);
}

TEST(MixerTest, ALoopWrapsExactlyAcrossCallsAndBlocks) {
    // 7 frames of a mono ramp on a stereo output; rendered in pieces that end mid-loop and in one piece
    // longer than the mixer's internal block.
    std::vector<int16_t> ramp;
    for (int f = 0; f < 7; ++f) ramp.push_back(static_cast<int16_t>(100 * (f + 1)));
    // With 3 frames a call, the third call covers frames 6 to 8 and wraps after its first frame.
    // The 5000 frames of the other case hold 714 whole loops and 2 frames over.
    for (size_t pieces : {size_t{3}, size_t{5000}}) {
        SCOPED_TRACE(pieces);
        Mixer m(2);
        const Mixer::Handle h = m.Start(ramp.data(), ramp.size(), 1, 1.0f, true);
        std::vector<int16_t> all;
        // Counted in samples, two per frame. Pieces of 3 frames overshoot to 10002 samples, and
        // the check below reads just the first 5000 frames.
        while (all.size() < 2 * 5000) {
            const std::vector<int16_t> out = RenderFrames(m, pieces);
            all.insert(all.end(), out.begin(), out.end());
        }
        for (size_t f = 0; f < 5000; ++f) {
            ASSERT_EQ(all[2 * f], ramp[f % 7]) << "frame " << f;
            ASSERT_EQ(all[2 * f + 1], ramp[f % 7]) << "frame " << f;
        }
        EXPECT_TRUE(m.Playing(h)) << "a loop never ends by itself";
    }
}

TEST(MixerTest, VolumeTimesMasterScalesEverySampleAndChangesAtTheNextRender) {
    // The two factors multiply: 0.5 of 0.5 leaves 5000 of 20000. A volume of 2.0 still gives
    // 20000, so a volume above 1 does not amplify.
    const struct {
        float volume, master;
        int16_t want;  // of 20000
    } cases[] = {
        {1.0f, 1.0f, 20000}, {0.5f, 1.0f, 10000}, {0.0f, 1.0f, 0},     {1.0f, 0.5f, 10000},
        {0.5f, 0.5f, 5000},  {1.0f, 0.0f, 0},     {0.25f, 1.0f, 5000}, {2.0f, 1.0f, 20000},
    };
    const std::vector<int16_t> loud = Constant(2 * 32, 20000), quiet = Constant(2 * 32, -20000);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume << " master " << c.master);
        Mixer m(2);
        m.SetMaster(c.master);
        m.Start(loud.data(), 32, 2, c.volume, true);
        for (int16_t s : RenderFrames(m, 32)) ASSERT_EQ(s, c.want);
        m.Start(quiet.data(), 32, 2, c.volume, true);  // the two cancel out
        for (int16_t s : RenderFrames(m, 32)) ASSERT_EQ(s, 0);
    }
    Mixer m(2);
    m.Start(loud.data(), 32, 2, 1.0f, true);
    EXPECT_EQ(RenderFrames(m, 8)[0], 20000);
    m.SetMaster(0.5f);
    EXPECT_EQ(RenderFrames(m, 8)[0], 10000) << "a playing voice takes the new master volume";
    // Gains are scaled to kUnityGain for full volume, so half volume must be exactly half of it.
    EXPECT_EQ(Mixer::GainOf(0.5f), Mixer::kUnityGain / 2);
}

TEST(MixerTest, WhenEveryVoiceIsBusyTheOldestGivesWay) {
    Mixer m(1);
    std::vector<std::vector<int16_t>> clips;
    // Powers of two from 1 to 1024 keep the total small, since eleven clips in a row add up to
    // 2047; the sums below hold only while the total does not saturate.
    for (int i = 0; i < Mixer::kVoices + 2; ++i)
        clips.push_back(Constant(64, static_cast<int16_t>(1 << (i % 11))));
    std::vector<Mixer::Handle> handles;
    int expectedSum = 0;
    for (int i = 0; i < Mixer::kVoices; ++i) {
        // All of them loop, so no voice falls free by itself during the test.
        handles.push_back(m.Start(clips[i].data(), 64, 1, 1.0f, true));
        expectedSum += clips[i][0];
    }
    EXPECT_EQ(m.Active(), Mixer::kVoices);
    EXPECT_EQ(RenderFrames(m, 4)[0], expectedSum);
    for (int extra = 0; extra < 2; ++extra) {
        SCOPED_TRACE(extra);
        const Mixer::Handle h = m.Start(clips[Mixer::kVoices + extra].data(), 64, 1, 1.0f, true);
        EXPECT_EQ(h.voice, handles[extra].voice) << "the sound started first gives its voice";
        EXPECT_FALSE(m.Playing(handles[extra]));
        for (int i = extra + 1; i < Mixer::kVoices; ++i) EXPECT_TRUE(m.Playing(handles[i])) << i;
        EXPECT_TRUE(m.Playing(h));
        EXPECT_EQ(m.Active(), Mixer::kVoices);
        // The new clip's level comes in and the displaced one's goes out at once; if both were
        // still mixed, the sum would be too high.
        expectedSum += clips[Mixer::kVoices + extra][0] - clips[extra][0];
        EXPECT_EQ(RenderFrames(m, 4)[0], expectedSum);
    }
    // A voice that is free again is taken before any busy one.
    m.Stop(handles[5]);
    const Mixer::Handle again = m.Start(clips[0].data(), 64, 1, 1.0f, false);
    EXPECT_EQ(again.voice, handles[5].voice);
    // The first two sounds have already given way, so this is now the oldest one; it would have
    // been displaced if the freed voice had not been preferred.
    EXPECT_TRUE(m.Playing(handles[2]));
}

TEST(MixerTest, StopEndsASoundMidClipAndOnlyThatSound) {
    Mixer m(2);
    const std::vector<int16_t> a = Constant(2 * 100, 1000), b = Constant(2 * 100, 300);
    const Mixer::Handle ha = m.Start(a.data(), 100, 2, 1.0f, false);
    const Mixer::Handle hb = m.Start(b.data(), 100, 2, 1.0f, false);
    // Sample 79 is the right side of the 40th frame, where both sounds still play: 1000 + 300.
    EXPECT_EQ(RenderFrames(m, 40)[79], 1300);
    m.Stop(ha);
    EXPECT_FALSE(m.Playing(ha));
    EXPECT_TRUE(m.Playing(hb));
    for (int16_t s : RenderFrames(m, 20)) ASSERT_EQ(s, 300);
    // A stale handle (its voice now holds a later sound) stops nothing.
    const Mixer::Handle hc = m.Start(a.data(), 100, 2, 1.0f, false);
    // The stale handle proves something only if the later sound really got the same voice.
    ASSERT_EQ(hc.voice, ha.voice);
    m.Stop(ha);
    EXPECT_TRUE(m.Playing(hc));
    // The second sound has played 60 of its 100 frames by now, so it still adds its 300 to the
    // restarted 1000.
    EXPECT_EQ(RenderFrames(m, 1)[0], 1300);
    m.StopAll();
    EXPECT_EQ(m.Active(), 0);
    for (int16_t s : RenderFrames(m, 8)) ASSERT_EQ(s, 0);
}

TEST(MixerTest, PauseHoldsEveryVoiceWhereItIsAndResumeGoesOn) {
    Mixer m(1);
    std::vector<int16_t> ramp;
    for (int f = 0; f < 40; ++f) ramp.push_back(static_cast<int16_t>(f + 1));
    const std::vector<int16_t> late = Constant(40, 1000);
    m.Start(ramp.data(), ramp.size(), 1, 1.0f, false);
    EXPECT_EQ(RenderFrames(m, 10).back(), 10);
    m.SetPaused(true);
    // Had the ramp moved on during these silent renders, it would resume past 11 in the check at
    // the end.
    for (int16_t s : RenderFrames(m, 25)) ASSERT_EQ(s, 0);
    m.Start(late.data(), late.size(), 1, 1.0f, false);  // started while paused: it waits too
    for (int16_t s : RenderFrames(m, 25)) ASSERT_EQ(s, 0);
    EXPECT_EQ(m.Active(), 2) << "paused sounds are held, not ended";
    m.SetPaused(false);
    // The ramp goes on at 11 and the late clip starts from its first frame, so the sums run from
    // 1011 to 1040 as the ramp's last 30 frames play.
    const std::vector<int16_t> out = RenderFrames(m, 30);
    for (size_t f = 0; f < 30; ++f) ASSERT_EQ(out[f], static_cast<int16_t>(11 + f + 1000)) << f;
}

TEST(MixerTest, SoundsItCannotPlayAreRefused) {
    Mixer m(2);
    // Thirty samples are enough for ten frames of three channels, so the first refusal is due to
    // the channel count and not to a short clip.
    const std::vector<int16_t> s = Constant(30, 1);
    EXPECT_LT(m.Start(s.data(), 10, 3, 1.0f, false).voice, 0) << "three channels on a stereo output";
    EXPECT_LT(m.Start(s.data(), 0, 2, 1.0f, false).voice, 0) << "no frames";
    EXPECT_LT(m.Start(nullptr, 10, 2, 1.0f, false).voice, 0);
    EXPECT_EQ(m.Active(), 0);
}

TEST(ClipConvertTest, ClipsComeToTheDevicesRateAndChannels) {
    AudioClip mono;
    // 4410 frames last a tenth of a second at 44100, so the same sound takes 4800 frames at 48000
    // and 2205 at 22050.
    mono.samples.assign(4410, 8000);
    AudioClip stereo;
    stereo.channels = 2;
    for (int f = 0; f < 4410; ++f) stereo.samples.insert(stereo.samples.end(), {8000, -8000});
    const struct {
        const AudioClip* clip;
        int rate, channels;
        // Differs from the channels asked for when a mono clip meets a stereo device: it stays
        // mono, which the mixer can play on both sides. A stereo clip for a mono device is mixed
        // down to one channel.
        int wantChannels;
        size_t wantFrames;
    } cases[] = {
        {&mono, 44100, 2, 1, 4410},   {&stereo, 44100, 2, 2, 4410}, {&mono, 48000, 2, 1, 4800},
        {&stereo, 48000, 2, 2, 4800}, {&stereo, 22050, 2, 2, 2205}, {&stereo, 44100, 1, 1, 4410},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.clip->channels << " channels to " << c.channels << " at " << c.rate);
        std::vector<int16_t> out;
        int channels = 0;
        ASSERT_TRUE(ConvertClip(*c.clip, c.rate, c.channels, out, channels));
        ASSERT_EQ(channels, c.wantChannels);
        ASSERT_EQ(out.size() % static_cast<size_t>(channels), 0u);
        const size_t frames = out.size() / static_cast<size_t>(channels);
        // A resampler may give a few frames more or fewer, so 1 percent is allowed, such as 48
        // frames of 4800.
        EXPECT_NEAR(static_cast<double>(frames), static_cast<double>(c.wantFrames), c.wantFrames * 0.01);
        // Away from the ends (where a resampler's filter meets the clip's edge) the level is kept.
        const size_t mid = frames / 2 * static_cast<size_t>(channels);
        // The clip's sides are 8000 and -8000, which cancel to 0 when mixed into one channel; the
        // other cases keep 8000 on the first channel.
        const bool mixedDown = c.clip->channels == 2 && channels == 1;
        EXPECT_NEAR(out[mid], mixedDown ? 0 : 8000, 80);
        // In a mono result the next sample belongs to the next frame, so there is no right side to
        // check.
        if (channels == 2) {
            EXPECT_NEAR(out[mid + 1], -8000, 80);
        }
    }
    AudioClip bad;
    // With zero channels there is no frame size to work with, so the conversion must report
    // failure.
    bad.channels = 0;
    std::vector<int16_t> out;
    int channels = 0;
    EXPECT_FALSE(ConvertClip(bad, 44100, 2, out, channels));
}

}  // namespace
}  // namespace plat
