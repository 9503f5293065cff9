#pragma once
// The one clock of the loop. Game time is real time times the time scale (0 stops it); every value is
// advanced only by the step the loop hands down.
#include <cstdint>

namespace plat {

class Time {
  public:
    static double time() { return gameTime_; }  // game seconds since start
    static double realtimeSinceStartup() { return realTime_; }
    static float deltaTime() { return static_cast<float>(dt_ * scale_); }  // game seconds of this frame
    static float unscaledDeltaTime() { return static_cast<float>(dt_); }
    static float timeScale() { return static_cast<float>(scale_); }
    static void SetTimeScale(float s) { scale_ = s < 0 ? 0 : s; }
    static uint64_t frameCount() { return frame_; }

    // Loop only: begins a frame of `realSeconds`.
    static void BeginFrame(double realSeconds) {
        dt_ = realSeconds;
        realTime_ += realSeconds;
        gameTime_ += realSeconds * scale_;
        ++frame_;
    }
    static void Reset() {
        gameTime_ = realTime_ = dt_ = 0;
        scale_ = 1;
        frame_ = 0;
    }

  private:
    static inline double gameTime_ = 0, realTime_ = 0, dt_ = 0, scale_ = 1;
    static inline uint64_t frame_ = 0;
};

}  // namespace plat
