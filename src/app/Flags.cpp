/*
 * Turns the command line into a Flags struct, or into one line of error text at the first bad
 * flag. ParseFlags walks argv once: plain switches set a bool, while flags with a value fetch the
 * next argument through a local lambda and, where they need converting or checking, pass it to the
 * strict parsers above. Rules that tie two flags together are checked after the walk, so the order
 * of flags doesn't matter. A failure leaves the fields filled so far as they are.
 * CheckWritableFile stands apart: parsing never calls it.
 */
#include "app/Flags.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace app {
namespace {
constexpr int kMinSide = 120;
constexpr int kMaxSide = 8192;
// A week in seconds, 604800. HelpText and the --exit-after error spell this out as text, so they
// change with it.
constexpr double kMaxExitAfter = 7 * 24 * 3600.0;

// Splits at the first 'x' and takes a run of digits on each side: "800x600" gives 800 and 600,
// while "x600", "800x" and "800x600x2" fail. Both limits are inclusive. w and h can be overwritten
// even when the result is false, as with "50x600".
bool ParseSize(const std::string& s, int& w, int& h) {
    const auto x = s.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
    auto whole = [](const std::string& part, int& out) {
        // Five digits at most keep atoi within an int; 99999 still converts and is then refused by
        // kMaxSide.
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
    // The end pointer refuses trailing text such as "10s", errno catches overflow, and isfinite
    // turns away "inf" and "nan", which strtod accepts. Exponents pass: "1e3" is 1000 seconds.
    return errno == 0 && end && *end == '\0' && std::isfinite(out) && out >= 0 && out <= kMaxExitAfter;
}

// Digits are checked first because strtoull also takes a sign and would wrap "-1" round to a huge
// number. Twenty digits is the length of the largest 64-bit value; a larger number of that length
// is caught through errno.
bool ParseSeed(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtoull(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// Consulted only to explain the "--flag=value" form. A new flag with a value has to be listed here
// too, or that form is reported as an unknown flag.
bool TakesValue(const std::string& flag) {
    return flag == "--seed" || flag == "--data-dir" || flag == "--size" || flag == "--exit-after" ||
           flag == "--screenshot" || flag == "--art-sheet" || flag == "--frame-stats" || flag == "--draw" ||
           flag == "--deals" || flag == "--deployment" || flag == "--remote-settings";
}
}  // namespace

// The limit counts bytes of the argument, not of the result: one control byte grows to four
// characters, such as \x1b. Bytes from 0x80 up pass unchanged, so UTF-8 names stay readable.
std::string ShowArgument(const std::string& arg, size_t maxBytes) {
    std::string out;
    for (size_t i = 0; i < arg.size() && i < maxBytes; ++i) {
        // Where char is signed, bytes from 0x80 up would be negative and fall into the control
        // range below without this cast.
        const auto u = static_cast<unsigned char>(arg[i]);
        if (u == '\n')
            out += "\\n";
        else if (u == '\t')
            out += "\\t";
        else if (u == '\\')
            out += "\\\\";
        else if (u < 0x20 || u == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", u);
            out += hex;
        } else
            out.push_back(static_cast<char>(u));
    }
    if (arg.size() > maxBytes) out += "...";
    return out;
}

std::string CheckWritableFile(const std::string& path) {
    if (path.empty()) return "needs a file name";
    struct stat st {};
    // A failing stat is no error here, since the file may not exist yet.
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "'" + ShowArgument(path) + "' is a folder";
    const auto slash = path.rfind('/');
    // "out.png" gives ".", "/out.png" gives "/", and "shots/out.png" gives "shots".
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return "cannot write '" + ShowArgument(path) + "': no folder '" + ShowArgument(folder) + "'";
    // The folder has to be writable even when the file already exists.
    if (access(folder.c_str(), W_OK) != 0)
        return "cannot write '" + ShowArgument(path) + "': " + std::strerror(errno);
    if (access(path.c_str(), F_OK) == 0 && access(path.c_str(), W_OK) != 0)
        return "cannot write '" + ShowArgument(path) + "': " + std::strerror(errno);
    return {};
}

// --help doesn't end the walk, so a bad flag after it still fails. When a flag is repeated, the
// last value wins.
bool ParseFlags(int argc, const char* const* argv, Flags& f, std::string& error) {
    bool solveOnly = false;  // --draw or --deals given
    for (int i = 1; i < argc; ++i) {
        // A null entry becomes an empty string and ends up as an unknown flag.
        const std::string a = argv[i] ? argv[i] : "";
        // Takes the argument after the current flag and moves i past it, so the loop doesn't read
        // the value as a flag. Only a leading "--" is refused: in "--seed -1" the "-1" gets
        // through, and ParseSeed then rejects it.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !argv[i + 1]) {
                error = a + " needs a value";
                return false;
            }
            const std::string next = argv[i + 1];
            // A forgotten value must not swallow the next flag.
            if (next.rfind("--", 0) == 0) {
                error = a + " needs a value, not the flag '" + ShowArgument(next) + "'";
                return false;
            }
            out = next;
            ++i;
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
                error = "--seed needs a whole number >= 0, not '" + ShowArgument(v, 40) + "'";
                return false;
            }
            // Set only after a successful parse, so the optional stays empty unless a valid seed
            // was given.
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
                        std::to_string(kMaxSide) + ", not '" + ShowArgument(v, 40) + "'";
                return false;
            }
            f.sizeGiven = true;
        } else if (a == "--exit-after") {
            if (!value(v)) return false;
            // Only values from 0 up are accepted, so a given time can't be mistaken for the
            // negative default that means no limit.
            if (!ParseSeconds(v, f.exitAfter)) {
                error = "--exit-after needs seconds from 0 to " + std::to_string(int(kMaxExitAfter)) +
                        " (a week), not '" + ShowArgument(v, 40) + "'";
                return false;
            }
        } else if (a == "--solve") {
            f.solve = true;
        } else if (a == "--draw") {
            if (!value(v)) return false;
            if (v != "1" && v != "3") {
                error = "--draw needs 1 or 3, not '" + ShowArgument(v, 40) + "'";
                return false;
            }
            f.draw = v == "1" ? 1 : 3;
            solveOnly = true;
        } else if (a == "--deals") {
            uint64_t k;
            if (!value(v)) return false;
            // k is read only once ParseSeed has succeeded, and the upper limit makes the cast to
            // int below lossless.
            if (!ParseSeed(v, k) || k < 1 || k > 1000000) {
                error = "--deals needs a whole number from 1 to 1000000, not '" + ShowArgument(v, 40) + "'";
                return false;
            }
            f.deals = static_cast<int>(k);
            solveOnly = true;
        } else if (a == "--deployment" || a == "--remote-settings") {
            std::string& target = a == "--deployment" ? f.deployment : f.remoteSettings;
            if (!value(target)) return false;
            if (target.empty()) {
                error = a + (a == "--deployment" ? " needs a file name" : " needs an address");
                return false;
            }
        } else if (a == "--ads-fail-loads") {
            f.adsFailLoads = true;
        } else if (a == "--screenshot" || a == "--art-sheet" || a == "--frame-stats") {
            std::string& target = a == "--screenshot"  ? f.screenshot
                                  : a == "--art-sheet" ? f.artSheet
                                                       : f.frameStats;
            if (!value(target)) return false;
            if (target.empty()) {
                error = a + " needs a file name";
                return false;
            }
        } else if (const auto eq = a.find('='); eq != std::string::npos && TakesValue(a.substr(0, eq))) {
            // "--seed=5" is answered with "write --seed and its value apart: --seed 5". A switch
            // without a value, such as "--headless=1", goes on to the unknown flag error.
            error = "write " + a.substr(0, eq) + " and its value apart: " + a.substr(0, eq) + " " +
                    ShowArgument(a.substr(eq + 1), 40);
            return false;
        } else {
            error = "unknown flag '" + ShowArgument(a) + "' (see --help)";
            return false;
        }
    }
    // Checked after the loop so that "--draw 1 --solve" works as well as "--solve --draw 1".
    if (solveOnly && !f.solve) {
        error = "--draw and --deals go with --solve";
        return false;
    }
    if (f.control && !f.headless) {
        error = "--control needs --headless";
        return false;
    }
    return true;
}

// The defaults and the time limit are written out by hand: 540x960, draw 3 and 604800 must follow
// the Flags defaults and kMaxExitAfter.
const char* HelpText() {
    return "solitaire: a Klondike solitaire game for phones, here in a portrait window.\n"
           "\n"
           "  --size WxH          exact window size in pixels (default: 540x960, or the largest 9:16\n"
           "                      window that fits the screen)\n"
           "  --data-dir DIR      where settings and the log live (default: $XDG_DATA_HOME/solitaire,\n"
           "                      or ~/.local/share/solitaire when XDG_DATA_HOME is not set)\n"
           "  --exit-after S      quit after S seconds (0 to 604800)\n"
           "  --screenshot FILE   write a PNG of the last frame before quitting\n"
           "  --art-sheet FILE    write a PNG of all card art and quit\n"
           "  --frame-stats FILE  at exit, one JSON line of timings per frame the window presented\n"
           "  --headless          no window: virtual time, frames drawn only when asked for\n"
           "  --control           with --headless: read commands on stdin (see docs/control.md)\n"
           "  --seed N            seed the random source (tests)\n"
           "  --solve             with --seed N: solve the deals of seeds N, N+1, ... (one JSON line\n"
           "                      each, then a summary) and quit; --draw 1|3 (default 3), --deals K\n"
           "  --dev-keys          Space declares a win, C a loss (development only)\n"
           "  --deployment FILE   a JSON file of this deployment's addresses and keys (see README)\n"
           "  --remote-settings URL  the address of the remote settings text (http or https)\n"
           "  --ads-fail-loads    every ad load fails (to see the game without ads)\n"
           "  --help              this text\n"
           "\n"
           "Errors go to stderr; the full log is solitaire.log in the data folder.\n";
}

}  // namespace app
