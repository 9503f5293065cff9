// Without a display the window program says so in one line and stops, instead of running unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/Process.h"

namespace {

TEST(NoDisplay, OneLineAndStatusTwo) {
    const std::string dir = testing_support::TempDir("nodisplay");
    // No display at all, and SDL's own invisible stand-ins asked for by name.
    const std::string envs[] = {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen",
                                "env -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy"};
    for (const std::string& env : envs) {
        const std::string cmd = env + " " + testing_support::Quote(SOLITAIRE_BINARY) + " --data-dir " +
                                testing_support::Quote(dir + "/data") + " --exit-after 3 2>" +
                                testing_support::Quote(dir + "/err.txt");
        const int raw = std::system(cmd.c_str());
        EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << env << ": " << raw;
        std::stringstream err;
        err << std::ifstream(dir + "/err.txt").rdbuf();
        EXPECT_EQ(err.str(), "solitaire: no display: use --headless\n") << env;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
