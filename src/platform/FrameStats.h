#pragma once
// Timings of every presented frame, kept in memory and written at exit as one JSON line per frame:
// {"frame": N, "update_us": U, "render_us": R, "present_us": P, "pixels": D}.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

class FrameStats {
  public:
    // Microseconds of a monotonic clock, for differences only.
    static int64_t NowMicros();

    void Add(int64_t updateMicros, int64_t renderMicros, int64_t presentMicros, uint64_t pixels);
    size_t size() const { return frames_.size(); }
    // False (with a log line) when the file cannot be written.
    bool Write(const std::string& path) const;

  private:
    struct Frame {
        int64_t update, render, present;
        uint64_t pixels;
    };
    std::vector<Frame> frames_;
};

}  // namespace plat
