#include "platform/FrameStats.h"

#include <chrono>
#include <cstdio>

#include "platform/Log.h"

namespace plat {

int64_t FrameStats::NowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void FrameStats::Add(int64_t updateMicros, int64_t renderMicros, int64_t presentMicros, uint64_t pixels) {
    frames_.push_back({updateMicros, renderMicros, presentMicros, pixels});
}

bool FrameStats::Write(const std::string& path) const {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        Log::Warn("Cannot write the frame statistics to " + path);
        return false;
    }
    for (size_t i = 0; i < frames_.size(); ++i) {
        const Frame& fr = frames_[i];
        std::fprintf(f,
                     "{\"frame\": %zu, \"update_us\": %lld, \"render_us\": %lld, \"present_us\": %lld, "
                     "\"pixels\": %llu}\n",
                     i + 1, static_cast<long long>(fr.update), static_cast<long long>(fr.render),
                     static_cast<long long>(fr.present), static_cast<unsigned long long>(fr.pixels));
    }
    const bool ok = std::fclose(f) == 0;
    if (!ok) Log::Warn("Cannot write the frame statistics to " + path);
    return ok;
}

}  // namespace plat
