/*
 * Gathers one record per frame in memory and turns the whole list into text only when Write is
 * called, so recording a frame touches no file. Nothing here trims the list, and Write leaves it
 * unchanged.
 */
#include "platform/FrameStats.h"

#include <chrono>
#include <cstdio>

#include "platform/Log.h"

namespace plat {

int64_t FrameStats::NowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void FrameStats::Add(int64_t updateMicros, int64_t renderMicros, int64_t presentMicros, uint64_t pixels,
                     const Parts* parts) {
    // Without parts the slot is filled with zeros, and hasParts lets Write leave the key out
    // instead of reporting zeros as measured times.
    frames_.push_back(
        {updateMicros, renderMicros, presentMicros, pixels, parts != nullptr, parts ? *parts : Parts{}});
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
                     "\"pixels\": %llu",
                     i + 1, static_cast<long long>(fr.update), static_cast<long long>(fr.render),
                     static_cast<long long>(fr.present), static_cast<unsigned long long>(fr.pixels));
        if (fr.hasParts) {
            // These names pair with the parts by index, so their order must match the order in
            // which the caller fills Parts.
            static constexpr const char* kNames[kParts] = {"events", "input",  "components",
                                                           "timers", "tweens", "load"};
            std::fprintf(f, ", \"parts\": {");
            for (int k = 0; k < kParts; ++k)
                std::fprintf(f, "%s\"%s\": %lld", k ? ", " : "", kNames[k],
                             static_cast<long long>(fr.parts[k]));
            std::fprintf(f, "}");
        }
        std::fprintf(f, "}\n");
    }
    // Buffered lines may reach the file only here, so a full disk can first show as a failed
    // close.
    const bool ok = std::fclose(f) == 0;
    if (!ok) Log::Warn("Cannot write the frame statistics to " + path);
    return ok;
}

}  // namespace plat
