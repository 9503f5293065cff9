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
    bool sizeGiven = false;  // --size: exact, never fitted to the display
    double exitAfter = -1;   // seconds; negative: run until closed
    std::string screenshot;
    std::string artSheet;
    std::string frameStats;  // window: one JSON line per presented frame, written at exit
    bool solve = false;      // --solve: solve deals and print JSON lines instead of playing
    int draw = 3;            // --draw 1|3 with --solve
    int deals = 1;           // --deals K with --solve

    // This deployment's addresses and keys, and the ads' failure switch.
    std::string deployment;      // --deployment FILE (JSON)
    std::string remoteSettings;  // --remote-settings URL: over the deployment's address
    bool adsFailLoads = false;   // --ads-fail-loads: every ad load fails
};

// Fills flags from argv; on failure returns false with a one-line error.
bool ParseFlags(int argc, const char* const* argv, Flags& flags, std::string& error);
const char* HelpText();

// An argument as it may be shown in an error line: control bytes escaped, long ones cut short.
std::string ShowArgument(const std::string& arg, size_t maxBytes = 60);

// One line when a file cannot be written at `path` (missing folder, a folder of that name, no write
// access); empty when it can.
std::string CheckWritableFile(const std::string& path);

}  // namespace app
