// Thousands of malformed and random control lines against the real game: every one gets exactly one
// well-formed reply and the game keeps running.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "platform/control/HeadlessControl.h"
#include "support/GameFixture.h"
#include "support/Process.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> Entries(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

// Runs the test inside its own temporary folder: a random "shot" line writes a picture under whatever
// name it carries, relative to the working folder.
class InTempDir {
  public:
    InTempDir() : home_(fs::current_path()), dir_(testing_support::TempDir("robust")) {
        fs::current_path(dir_);
    }
    ~InTempDir() {
        fs::current_path(home_);
        fs::remove_all(dir_);
    }
    const fs::path& home() const { return home_; }

  private:
    fs::path home_, dir_;
};

TEST(ControlRobustness, RandomLinesNeverBreakTheProtocolOrTheGame) {
    InTempDir temp;
    const std::set<std::string> before = Entries(temp.home());
    testing_support::GameFixture f(3);
    plat::HeadlessControl control(*f.t.rt);
    std::mt19937 rng(12345);
    const std::vector<std::string> words = {
        "frames", "wait", "down", "move", "up",   "tap", "key", "state", "shot",   "0",     "-1",  "1e9",
        "nan",    "inf",  "540",  "960",  "12.5", "x",   "",    "\t",    "escape", "space", "0x10"};
    int ok = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        const int n = static_cast<int>(rng() % 5);
        for (int k = 0; k < n; ++k) {
            if (rng() % 7 == 0) {
                for (int b = 0; b < 4; ++b) line += static_cast<char>(rng() % 256);  // raw bytes
            } else {
                line += words[rng() % words.size()];
            }
            line += ' ';
        }
        if (line.rfind("shot", 0) == 0) continue;  // writing files is not what this checks
        bool quit = false;
        nlohmann::json reply;
        ASSERT_NO_THROW(reply = control.Execute(line, quit)) << line;
        ASSERT_TRUE(reply.is_object());
        ASSERT_TRUE(reply["ok"].is_boolean());
        if (!reply["ok"].get<bool>()) {
            ASSERT_TRUE(reply["error"].is_string());
        }
        // The reply is printable as one JSON line whatever bytes the command held.
        const std::string text = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        ASSERT_EQ(text.find('\n'), std::string::npos);
        ok += reply["ok"].get<bool>();
    }
    EXPECT_GT(ok, 20) << "some of the random lines were well formed";
    // The game still answers and still plays.
    bool quit = false;
    auto g = control.Execute("state", quit)["state"]["game"];
    EXPECT_EQ(g["cards"].size(), 52u);
    int total = 0;
    for (auto& col : g["collums"]) total += static_cast<int>(col.size());
    total += static_cast<int>(g["stock"].size() + g["waste"].size());
    EXPECT_EQ(total, 52) << "no card was lost or doubled";
    EXPECT_EQ(Entries(temp.home()), before) << "nothing was written where the test was started";
}

}  // namespace
