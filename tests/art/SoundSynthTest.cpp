/*
 * Checks the game's synthesised sound clips as raw samples, without playing them. The clips are
 * made once for the suite and shared through a static pointer; the tests only read them, so their
 * order does not matter. They look at names and lengths, at the loudness of each whole clip and of
 * its two ends, and at whether a second synthesis gives the same samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "art/SoundSynth.h"

namespace {

// Largest absolute sample in [from, to), with 32767 counted as 1.0. The range is cut at the end of
// the clip, and an empty one gives 0. Each sample becomes an int before abs, so that -32768 has a
// positive counterpart.
float PeakOf(const plat::AudioClip& c, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < to && i < c.samples.size(); ++i)
        peak = std::max(peak, std::abs(int(c.samples[i])));
    return peak / 32767.0f;
}

class SoundSynthTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { clips = new std::vector<plat::AudioClip>(art::SynthesiseGameClips()); }
    static void TearDownTestSuite() {
        delete clips;
        clips = nullptr;
    }
    static std::vector<plat::AudioClip>* clips;
};
std::vector<plat::AudioClip>* SoundSynthTest::clips = nullptr;

TEST_F(SoundSynthTest, SevenClipsInOrderWithPlausibleLengths) {
    const struct {
        const char* name;
        float minSeconds, maxSeconds;
    } want[] = {{"card", 0.04f, 0.09f}, {"wrong", 0.12f, 0.25f},  {"win", 1.8f, 2.2f},
                {"lose", 1.0f, 1.4f},   {"button", 0.02f, 0.05f}, {"autowin", 0.6f, 1.0f},
                {"hint", 0.35f, 0.65f}};
    ASSERT_EQ(clips->size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        const plat::AudioClip& c = (*clips)[i];
        SCOPED_TRACE(want[i].name);
        EXPECT_EQ(c.name, want[i].name);
        EXPECT_EQ(c.channels, 1);
        EXPECT_GE(c.LengthSeconds(), want[i].minSeconds);
        EXPECT_LE(c.LengthSeconds(), want[i].maxSeconds);
    }
}

TEST_F(SoundSynthTest, AudibleWithoutClippingAndSilentAtBothEnds) {
    for (const plat::AudioClip& c : *clips) {
        SCOPED_TRACE(c.name);
        const size_t n = c.samples.size();
        const float peak = PeakOf(c, 0, n);
        EXPECT_LE(peak, 0.8f);
        EXPECT_GE(peak, 0.2f) << "too quiet to be heard next to the others";
        // A clip that starts or stops away from zero clicks; the win clip also loops over this seam.
        EXPECT_LE(PeakOf(c, 0, 8), 0.02f);
        EXPECT_LE(PeakOf(c, n - 8, n), 0.02f);
    }
}

TEST_F(SoundSynthTest, ClipsDifferFromEachOtherAndRepeatExactly) {
    for (size_t i = 0; i < clips->size(); ++i)
        for (size_t j = i + 1; j < clips->size(); ++j)
            EXPECT_NE((*clips)[i].samples, (*clips)[j].samples)
                << (*clips)[i].name << " vs " << (*clips)[j].name;
    // The comparison is sample for sample, so noise from a generator not seeded alike on each run
    // would fail here.
    const auto again = art::SynthesiseGameClips();
    ASSERT_EQ(again.size(), clips->size());
    for (size_t i = 0; i < again.size(); ++i)
        EXPECT_EQ(again[i].samples, (*clips)[i].samples) << again[i].name;
}

}  // namespace
