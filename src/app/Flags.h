#pragma once
// The command line of the game, parsed and checked. Any bad flag is one clear error line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Flags {
    bool help = false;
    bool headless = false;
    bool control = false;
    bool devKeys = false;
    std::optional<uint64_t> seed;
    std::string dataDir;
    int width = 540;
    int height = 960;
    double exitAfter = -1;  // seconds; negative: run until closed
    std::string screenshot;
    std::string artSheet;
};

// Fills flags from argv; on failure returns false with a one-line error.
bool ParseFlags(int argc, const char* const* argv, Flags& flags, std::string& error);
const char* HelpText();

}  // namespace app
