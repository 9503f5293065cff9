#pragma once
// Opens web addresses in the desktop's browser; headless runs record them instead.
#include <string>
#include <vector>

namespace plat {

class LinkOpener {
  public:
    // Only http:// and https:// addresses (scheme in any case) with a host and no spaces or control
    // characters pass; everything else is refused.
    static bool IsOpenable(const std::string& url);

    // Starts xdg-open on `url` without a shell and without waiting for it (or records it). False, with a
    // log line, when the address is refused or xdg-open cannot be started.
    bool Open(const std::string& url);

    void SetRecording(bool on) { recording_ = on; }
    bool recording() const { return recording_; }
    // Addresses recorded since the previous call, oldest first; clears them.
    std::vector<std::string> TakeOpened();

  private:
    bool recording_ = false;
    std::vector<std::string> opened_;
};

}  // namespace plat
