// The frame statistics file of a real window run (under Xvfb): one JSON line per presented frame with
// exactly its five keys, the first frame recomposed whole and the later ones only in part.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/Process.h"

namespace {

TEST(FrameStats, AFileThatCannotBeWrittenIsOneErrorLineAtStart) {
    const auto r =
        testing_support::RunGame({"--frame-stats", "/no/such/dir/frames.jsonl", "--exit-after", "0"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--frame-stats"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

TEST(FrameStats, TheWindowWritesOneLinePerPresentedFrame) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
    if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "xdotool is missing";
    const std::string dir = testing_support::TempDir("frame-stats");
    const std::string stats = dir + "/frames.jsonl";
    // The game opens on the home screen (after the boot screen and the loading overlay); a click on its
    // Classic button starts the first deal. Where the button is, a headless run of the same size says.
    const auto home =
        testing_support::RunGame({"--headless", "--control", "--size", "540x960"}, "wait 6\nstate\n");
    ASSERT_EQ(home.lines.size(), 2u);
    const nlohmann::json classic = home.Reply(1)["state"]["game"]["buttons"]["OnButtonClassisClick"];
    ASSERT_TRUE(classic.is_object()) << "no Classic button on the home screen";
    const std::string at =
        std::to_string(classic["px"].get<int>()) + " " + std::to_string(classic["py"].get<int>());
    const std::string game = testing_support::Quote(SOLITAIRE_BINARY) +
                             " --size 540x960 --exit-after 11 --data-dir " +
                             testing_support::Quote(dir + "/data") + " --frame-stats " +
                             testing_support::Quote(stats) + " 2>/dev/null";
    const std::string script = game +
                               " & sleep 5.8; w=$(xdotool search --sync --name Solitaire | head -n 1); "
                               "xdotool mousemove --window $w " +
                               at + " mousedown 1 sleep 0.05 mouseup 1; " +
                               // Again, in case a busy machine had the home screen late: once the deal has
                               // begun, the table takes no touch until it has landed.
                               "sleep 0.8; xdotool mousedown 1 sleep 0.05 mouseup 1; "
                               "sleep 0.8; xdotool mousedown 1 sleep 0.05 mouseup 1; wait $!";
    const std::string cmd =
        "xvfb-run -a -s '-screen 0 1200x2000x24' sh -c " + testing_support::Quote(script) + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(stats);
    std::vector<nlohmann::json> frames;
    for (std::string line; std::getline(in, line);) frames.push_back(nlohmann::json::parse(line));
    std::filesystem::remove_all(dir);

    ASSERT_GT(frames.size(), 30u) << "the deal is animated";
    const uint64_t whole = 540 * 960;
    int partial = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        SCOPED_TRACE(f.dump());
        EXPECT_EQ(f.size(), 5u);
        EXPECT_EQ(f["frame"].get<size_t>(), i + 1);
        for (const char* key : {"update_us", "render_us", "present_us"}) EXPECT_GE(f[key].get<int64_t>(), 0);
        const uint64_t pixels = f["pixels"].get<uint64_t>();
        EXPECT_GT(pixels, 0u) << "a frame that changes nothing is not presented";
        EXPECT_LE(pixels, whole);
        partial += pixels < whole;
    }
    EXPECT_EQ(frames[0]["pixels"].get<uint64_t>(), whole) << "the first frame is drawn whole";
    EXPECT_GT(partial, static_cast<int>(frames.size()) / 2) << "most deal frames recompose only the cards";
}

}  // namespace
