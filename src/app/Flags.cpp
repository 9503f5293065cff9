#include "app/Flags.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace app {
namespace {
constexpr int kMinSide = 120;
constexpr int kMaxSide = 8192;
constexpr double kMaxExitAfter = 7 * 24 * 3600.0;

bool ParseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    auto whole = [](const std::string& part, int& out) {
        if (part.empty() || part.size() > 5) return false;
        for (char c : part)
            if (c < '0' || c > '9') return false;
        out = std::atoi(part.c_str());
        return true;
    };
    return whole(s.substr(0, x), w) && whole(s.substr(x + 1), h) && w >= kMinSide && h >= kMinSide &&
           w <= kMaxSide && h <= kMaxSide;
}

bool ParseSeconds(const std::string& s, double& out) {
    if (s.empty() || s.size() > 32) return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0' && std::isfinite(out) && out >= 0 && out <= kMaxExitAfter;
}

bool ParseSeed(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}
}  // namespace

bool ParseFlags(int argc, const char* const* argv, Flags& f, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i] ? argv[i] : "";
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            f.help = true;
        } else if (a == "--headless") {
            f.headless = true;
        } else if (a == "--control") {
            f.control = true;
        } else if (a == "--dev-keys") {
            f.devKeys = true;
        } else if (a == "--seed") {
            uint64_t s;
            if (!value(v)) return false;
            if (!ParseSeed(v, s)) {
                error = "--seed needs a whole number >= 0, not '" + v.substr(0, 40) + "'";
                return false;
            }
            f.seed = s;
        } else if (a == "--data-dir") {
            if (!value(f.dataDir)) return false;
            if (f.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            if (!ParseSize(v, f.width, f.height)) {
                error = "--size needs WIDTHxHEIGHT with each side " + std::to_string(kMinSide) + ".." +
                        std::to_string(kMaxSide) + ", not '" + v.substr(0, 40) + "'";
                return false;
            }
        } else if (a == "--exit-after") {
            if (!value(v)) return false;
            if (!ParseSeconds(v, f.exitAfter)) {
                error = "--exit-after needs seconds >= 0, not '" + v.substr(0, 40) + "'";
                return false;
            }
        } else if (a == "--screenshot") {
            if (!value(f.screenshot)) return false;
        } else if (a == "--art-sheet") {
            if (!value(f.artSheet)) return false;
        } else {
            error = "unknown flag '" + a.substr(0, 60) + "' (see --help)";
            return false;
        }
    }
    if (f.control && !f.headless) {
        error = "--control needs --headless";
        return false;
    }
    return true;
}

const char* HelpText() {
    return "solitaire: a Klondike solitaire game for phones, here in a portrait window.\n"
           "\n"
           "  --size WxH          window size in pixels (default 540x960)\n"
           "  --data-dir DIR      where settings and the log live (default: $XDG_DATA_HOME/solitaire)\n"
           "  --exit-after S      quit after S seconds\n"
           "  --screenshot FILE   write a PNG of the last frame before quitting\n"
           "  --art-sheet FILE    write a PNG of all card art and quit\n"
           "  --headless          no window: virtual time, frames drawn only when asked for\n"
           "  --control           with --headless: read commands on stdin (see docs/control.md)\n"
           "  --seed N            seed the random source (tests)\n"
           "  --dev-keys          Space declares a win, C a loss (development only)\n"
           "  --help              this text\n";
}

}  // namespace app
