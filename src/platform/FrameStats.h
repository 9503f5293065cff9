#pragma once
// Timings of every presented frame, kept in memory and written at exit as one JSON line per frame:
// {"frame": N, "update_us": U, "render_us": R, "present_us": P, "pixels": D}. With SOLITAIRE_UPDATE_PARTS
// set, each line also has "parts": the update's microseconds by stage of the loop (events, input,
// components, timers, tweens, load), to find what a slow update spends its time on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class FrameStats {
  public:
    // Microseconds of a monotonic clock, for differences only.
    static int64_t NowMicros();

    static constexpr int kParts = 6;
    using Parts = std::array<int64_t, kParts>;

    void Add(int64_t updateMicros, int64_t renderMicros, int64_t presentMicros, uint64_t pixels,
             const Parts* parts = nullptr);
    size_t size() const { return frames_.size(); }
    // False (with a log line) when the file cannot be written.
    bool Write(const std::string& path) const;

  private:
    struct Frame {
        int64_t update, render, present;
        uint64_t pixels;
        bool hasParts;
        Parts parts;
    };
    std::vector<Frame> frames_;
};

}  // namespace plat
