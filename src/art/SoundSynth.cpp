#include "art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>

namespace art {

namespace {

constexpr double kRate = plat::AudioClip::kSampleRate;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<float>;

Buffer Silence(double seconds) {
    return Buffer(static_cast<size_t>(std::lround(seconds * kRate)), 0.0f);
}

size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

// Raised-cosine ramp 0 -> 1 over n samples: no corner in the waveform, hence no click.
double RampUp(size_t i, size_t n) {
    return i >= n ? 1.0 : 0.5 - 0.5 * std::cos(kPi * double(i) / double(n));
}

// Fixed-seed noise so that every start-up makes the very same clips.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return float(state_) / 2147483648.0f - 1.0f;
    }

  private:
    uint32_t state_;
};

// One-pole low-pass; the high-pass is the input minus it.
struct OnePole {
    explicit OnePole(double cutoffHz) : a(1.0 - std::exp(-kTwoPi * cutoffHz / kRate)) {}
    double Low(double x) { return y += a * (x - y); }
    double a;
    double y = 0;
};

struct Partial {
    double ratio;  // of the note's frequency
    double amp;
    double tau;  // seconds for the partial to fall to 1/e
};

// Adds a note made of decaying sine partials. Partials run on a rotating phasor (no sin per sample),
// which keeps the seven clips well inside their start-up time budget.
void AddNote(Buffer& buf, double start, double duration, double freq, double amp,
             std::initializer_list<Partial> partials, double attack, double release) {
    const size_t s0 = Samples(start);
    if (s0 >= buf.size()) return;
    const size_t n = std::min(Samples(duration), buf.size() - s0);
    const size_t attackN = std::max<size_t>(1, Samples(attack));
    const size_t releaseN = std::min(n, std::max<size_t>(1, Samples(release)));

    struct Osc {
        double c, s, cw, sw, decay, k, amp;
    };
    Osc osc[8];
    int count = 0;
    for (const Partial& p : partials) {
        const double w = kTwoPi * freq * p.ratio / kRate;
        if (w >= kPi * 0.95 || count == 8) continue;  // above Nyquist: would alias into a whine
        osc[count++] = {1.0,        0.0, std::cos(w), std::sin(w), 1.0, std::exp(-1.0 / (p.tau * kRate)),
                        p.amp * amp};
    }
    for (size_t i = 0; i < n; ++i) {
        double env = RampUp(i, attackN);
        if (i + releaseN >= n) env *= RampUp(n - 1 - i, releaseN);
        double sum = 0;
        for (int j = 0; j < count; ++j) {
            Osc& o = osc[j];
            sum += o.s * o.decay * o.amp;
            const double c = o.c * o.cw - o.s * o.sw;
            o.s = o.s * o.cw + o.c * o.sw;
            o.c = c;
            o.decay *= o.k;
        }
        buf[s0 + i] += float(sum * env);
    }
}

// Scales the clip to the wanted peak, fades both ends to exact silence and converts to 16-bit PCM.
plat::AudioClip Finish(const char* name, Buffer& buf, double peak, double fadeIn, double fadeOut) {
    float maxAbs = 0;
    for (float v : buf) maxAbs = std::max(maxAbs, std::fabs(v));
    const double gain = maxAbs > 0 ? peak / maxAbs : 0.0;
    const size_t n = buf.size();
    const size_t inN = std::max<size_t>(1, Samples(fadeIn));
    const size_t outN = std::max<size_t>(1, Samples(fadeOut));
    plat::AudioClip clip;
    clip.name = name;
    clip.channels = 1;
    clip.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        double v = buf[i] * gain * RampUp(i, inN);
        if (i + outN >= n) v *= RampUp(n - 1 - i, outN);
        clip.samples[i] = int16_t(std::clamp<long>(std::lround(v * 32767.0), -32767, 32767));
    }
    return clip;
}

// A soft snap: a short burst of band-limited noise over a small falling thump.
plat::AudioClip CardSnap() {
    Buffer buf = Silence(0.060);
    Noise noise(0x5eed1234u);
    // Two low-pass poles take the hiss off the top so the snap stays soft.
    OnePole lowCut(1400), highCut(4200), highCut2(4200);
    double thumpPhase = 0;
    const size_t attack = Samples(0.0008);
    for (size_t i = 0; i < buf.size(); ++i) {
        const double t = double(i) / kRate;
        const double x = noise.Next();
        const double band = highCut2.Low(highCut.Low(x - lowCut.Low(x)));
        const double snap = band * std::exp(-t / 0.009) * RampUp(i, attack);
        const double f = 75.0 + 85.0 * std::exp(-t / 0.015);
        thumpPhase += kTwoPi * f / kRate;
        const double thump = 0.45 * std::sin(thumpPhase) * std::exp(-t / 0.014) * RampUp(i, Samples(0.002));
        buf[i] = float(snap + thump);
    }
    return Finish("card", buf, 0.55, 0.0005, 0.012);
}

// A dull thud: a low, rounded square with a quick downward bend of pitch.
plat::AudioClip WrongThud() {
    Buffer buf = Silence(0.180);
    OnePole dull(900);
    double phase = 0;
    const size_t attack = Samples(0.004);
    for (size_t i = 0; i < buf.size(); ++i) {
        const double t = double(i) / kRate;
        const double f = 105.0 + 95.0 * std::exp(-t / 0.045);
        phase += f / kRate;
        phase -= std::floor(phase);
        const double tri = 4.0 * std::fabs(phase - 0.5) - 1.0;
        const double softSquare = std::tanh(2.5 * std::sin(kTwoPi * phase));
        const double v = 0.6 * tri + 0.4 * softSquare;
        buf[i] = float(dull.Low(v) * std::exp(-t / 0.075) * RampUp(i, attack));
    }
    return Finish("wrong", buf, 0.6, 0.002, 0.045);
}

constexpr double kC4 = 261.63, kEb4 = 311.13, kG4 = 392.00;
constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99;
constexpr double kC6 = 1046.50, kD6 = 1174.66, kE6 = 1318.51, kG6 = 1567.98, kA6 = 1760.00;
constexpr double kC7 = 2093.00, kD7 = 2349.32;

// Major arpeggio rising into a held chord, in bell tones; it fades to nothing so it loops without a seam.
plat::AudioClip WinFanfare() {
    Buffer buf = Silence(2.0);
    const double notes[] = {kC5, kE5, kG5, kC6};
    for (int k = 0; k < 4; ++k) {
        AddNote(buf, 0.14 * k, 2.0, notes[k], 0.5,
                {{1.0, 1.0, 0.45}, {2.0, 0.35, 0.22}, {3.0, 0.14, 0.12}, {4.2, 0.07, 0.06}}, 0.004, 0.3);
    }
    for (double f : notes) {
        // The chord's slight detune against the arpeggio's notes gives a gentle shimmer.
        AddNote(buf, 0.62, 1.38, f * 1.0015, 0.32,
                {{1.0, 1.0, 0.9}, {2.0, 0.3, 0.4}, {3.0, 0.1, 0.2}, {5.0, 0.04, 0.08}}, 0.012, 0.5);
    }
    return Finish("win", buf, 0.7, 0.001, 0.35);
}

// Three soft falling notes of a minor triad; the last one rings out.
plat::AudioClip LoseMotif() {
    Buffer buf = Silence(1.2);
    const std::initializer_list<Partial> soft = {{1.0, 1.0, 0.6}, {2.0, 0.22, 0.3}, {3.0, 0.06, 0.15}};
    AddNote(buf, 0.00, 0.38, kG4, 0.8, soft, 0.025, 0.08);
    AddNote(buf, 0.32, 0.38, kEb4, 0.8, soft, 0.025, 0.08);
    AddNote(buf, 0.64, 0.56, kC4, 0.9, soft, 0.025, 0.25);
    return Finish("lose", buf, 0.5, 0.002, 0.05);
}

// A light tick: a very short high ping with a breath of noise.
plat::AudioClip ButtonClick() {
    Buffer buf = Silence(0.035);
    AddNote(buf, 0.0, 0.035, 1900.0, 1.0, {{1.0, 1.0, 0.005}, {0.5, 0.5, 0.008}}, 0.0005, 0.006);
    Noise noise(0x00c11c4u);
    OnePole lowCut(2500);
    for (size_t i = 0; i < buf.size(); ++i) {
        const double x = noise.Next();
        buf[i] += float(0.25 * (x - lowCut.Low(x)) * std::exp(-double(i) / kRate / 0.002) * RampUp(i, 20));
    }
    return Finish("button", buf, 0.4, 0.001, 0.006);
}

// Rising glockenspiel notes: bar partials (1, 2.76, 5.40, 8.93) that die away fast above the fundamental.
plat::AudioClip AutoWinChime() {
    Buffer buf = Silence(0.8);
    const std::initializer_list<Partial> bar = {
        {1.0, 1.0, 0.32}, {2.76, 0.4, 0.11}, {5.40, 0.18, 0.045}, {8.93, 0.08, 0.022}};
    AddNote(buf, 0.00, 0.8, kG5, 0.8, bar, 0.002, 0.15);
    AddNote(buf, 0.11, 0.69, kC6, 0.8, bar, 0.002, 0.15);
    AddNote(buf, 0.22, 0.58, kE6, 0.9, bar, 0.002, 0.2);
    return Finish("autowin", buf, 0.6, 0.001, 0.12);
}

// A quick pentatonic run upwards, each note doubled a few hertz apart so the run shimmers.
plat::AudioClip HintSparkle() {
    Buffer buf = Silence(0.5);
    const double run[] = {kC6, kD6, kE6, kG6, kA6, kC7, kD7};
    for (int k = 0; k < 7; ++k) {
        const double start = 0.035 * k;
        const double tau = k == 6 ? 0.14 : 0.07;
        const double amp = 0.6 + 0.06 * k;
        AddNote(buf, start, 0.5 - start, run[k], amp, {{1.0, 1.0, tau}, {2.0, 0.25, tau * 0.5}}, 0.003, 0.08);
        AddNote(buf, start, 0.5 - start, run[k] + 5.0, amp * 0.5, {{1.0, 1.0, tau}}, 0.003, 0.08);
    }
    return Finish("hint", buf, 0.5, 0.001, 0.08);
}

}  // namespace

std::vector<plat::AudioClip> SynthesiseGameClips() {
    std::vector<plat::AudioClip> clips;
    clips.reserve(7);
    clips.push_back(CardSnap());
    clips.push_back(WrongThud());
    clips.push_back(WinFanfare());
    clips.push_back(LoseMotif());
    clips.push_back(ButtonClick());
    clips.push_back(AutoWinChime());
    clips.push_back(HintSparkle());
    return clips;
}

}  // namespace art
