// The headless control protocol: one JSON reply per line, errors that do not stop it, the state dump.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/Process.h"

using testing_support::RunGame;

namespace {

// Drives the real game through its text protocol: each test feeds Run a script, one command per
// line, and matches replies to commands by position. SetUp gives every test its own data folder,
// which Run passes on with a fixed seed, and TearDown deletes it, so no saved state leaks between
// tests.
class Control : public ::testing::Test {
  protected:
    void SetUp() override { dir = testing_support::TempDir("control"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    testing_support::ProcessResult Run(const std::string& script) {
        return RunGame({"--headless", "--control", "--seed", "7", "--data-dir", dir}, script);
    }
    std::string dir;
};

TEST_F(Control, EveryLineGetsExactlyOneReplyAndErrorsDoNotStopIt) {
    const std::string script =
        "frames 3\n"
        "bogus command\n"
        "frames -1\n"
        "frames 1.5\n"
        "frames\n"
        "down 10\n"
        "tap x y\n"
        "wait 0.5\n"
        "\n"
        "state extra\n"
        "frames 2\n";
    auto r = Run(script);
    EXPECT_EQ(r.status, 0) << r.err;
    // Must stop here on a mismatch, because the loop indexes okWanted, which has 11 entries, by
    // reply number.
    ASSERT_EQ(r.lines.size(), 11u);
    // Entry i belongs to script line i; the empty line, index 8, also gets a reply, and it is an
    // error.
    const bool okWanted[] = {true, false, false, false, false, false, false, true, false, false, true};
    for (size_t i = 0; i < r.lines.size(); ++i) {
        auto j = r.Reply(i);
        EXPECT_EQ(j["ok"].get<bool>(), okWanted[i]) << i << ": " << r.lines[i];
        if (!okWanted[i]) {
            EXPECT_TRUE(j["error"].is_string()) << r.lines[i];
        }
    }
    // Only the good frame commands advanced time: 3 + 30 + 2 frames after the start-up frame.
    EXPECT_EQ(r.Reply(10)["frame"].get<int>(), 36);
}

TEST_F(Control, StateHasTheDocumentedKeys) {
    auto r = Run("frames 2\nstate\nquit\nframes 5\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.lines.size(), 3u) << "nothing runs after quit";
    auto s = r.Reply(1)["state"];
    for (const char* key : {"time", "gameTime", "frame", "nodes", "store", "sounds", "links", "log"})
        EXPECT_TRUE(s.contains(key)) << key;
    ASSERT_TRUE(s["nodes"].is_array());
    // An empty array would let the loop below pass without checking a single node.
    ASSERT_FALSE(s["nodes"].empty());
    for (auto& n : s["nodes"]) {
        for (const char* key : {"path", "x", "y", "z", "px", "py", "pw", "ph"})
            EXPECT_TRUE(n.contains(key)) << key;
    }
    // The start-up frame counts in "frame" but adds no time, so two frames give 2/60 s, about
    // 0.033.
    EXPECT_NEAR(s["time"].get<double>(), 2 / 60.0, 1e-9);
}

TEST_F(Control, ShotWritesAPng) {
    // The space in the first name shows that the name does not end at a blank.
    auto r = Run("frames 1\nshot " + dir + "/a shot.png\nshot /proc/forbidden/x.png\n");
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_TRUE(r.Reply(1)["ok"].get<bool>()) << r.lines[1];
    EXPECT_TRUE(std::filesystem::exists(dir + "/a shot.png"));
    EXPECT_FALSE(r.Reply(2)["ok"].get<bool>());
}

}  // namespace
