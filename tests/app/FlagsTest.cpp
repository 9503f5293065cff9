// Bad command lines give one clear error line and status 2; good ones start.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/Process.h"

using testing_support::RunGame;

namespace {

// Starts the game as a child process with different command lines and judges it from outside, by
// exit status, error text and the files it leaves. Refused flags must give status 2 and a single
// error line, which this helper counts by newlines, so a message without a final newline counts as
// 0. Tests that need files work in temporary folders and remove them at the end.
size_t LineCount(const std::string& s) {
    return std::count(s.begin(), s.end(), '\n');
}

TEST(Flags, MalformedFlagsFailWithOneLineAndStatusTwo) {
    const std::string data = testing_support::TempDir("flags");
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--size", "0x0"},
        {"--size", "abc"},
        {"--size", "540x"},
        {"--size", "99999x960"},
        {"--size"},
        {"--seed", "-4"},
        {"--seed", "12abc"},
        {"--exit-after", "nan"},
        {"--exit-after", "-1"},
        {"--control"},  // only with --headless
        {"--headless", "--data-dir", "/proc/no/such/place"},
        // A forgotten value does not swallow the next flag.
        {"--screenshot", "--headless"},
        {"--headless", "--data-dir", "--seed", "4"},
        // A screenshot that cannot be written is found at start, window or not.
        {"--headless", "--screenshot", ""},
        {"--headless", "--screenshot", "/no/such/dir/x.png"},
        {"--screenshot", "/no/such/dir/x.png"},
        {"--headless", "--screenshot", "/tmp"},
        {"--exit-after", "1e9"},
        {"--size=405x720"},
        {"--bogus\x1b[31mred\n"},
    };
    for (auto& args : bad) {
        auto r = RunGame(args);
        std::string joined;
        // Only labels failures, since the loop runs many command lines through the same checks.
        for (auto& a : args) joined += a + " ";
        EXPECT_EQ(r.status, 2) << joined;
        // The last case carries a newline inside the flag itself; echoed raw, it would make the
        // count 2.
        EXPECT_EQ(LineCount(r.err), 1u) << joined << "\n" << r.err;
        EXPECT_NE(r.err.find("solitaire: "), std::string::npos) << joined;
    }
    std::filesystem::remove_all(data);
}

TEST(Flags, ErrorLinesSayWhatWasMeant) {
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Each text is a fragment searched for anywhere in the error output, so the wording around it
    // may change freely.
    const Case cases[] = {
        {{"--screenshot", "--headless"}, "--screenshot needs a value, not the flag '--headless'"},
        {{"--exit-after", "1e9"}, "0 to 604800"},
        {{"--size=405x720"}, "--size 405x720"},
        {{"--bogus\x1b[31m\n"}, "'--bogus\\x1b[31m\\n'"},  // escaped, not sent to the terminal
        {{"--headless", "--screenshot", "/no/such/dir/x.png"}, "no folder '/no/such/dir'"},
    };
    for (const Case& c : cases) {
        auto r = RunGame(c.args);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.says << "\n" << r.err;
        // Checked for every case: a raw escape byte from an argument could recolour or control the
        // user's terminal.
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << r.err;
    }
    auto help = RunGame({"--help"});
    std::string text;
    // The output arrives split into lines, so it is joined again for one search and for the
    // failure message.
    for (auto& l : help.lines) text += l + "\n";
    EXPECT_NE(text.find("~/.local/share/solitaire"), std::string::npos) << text;
}

TEST(Flags, DataDirUnderAFileIsRefused) {
    const std::string dir = testing_support::TempDir("flags-file");
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // game starts. A folder below a plain file cannot be created, whatever the user's rights.
    std::ofstream(dir + "/plain") << "x";
    auto r = RunGame({"--headless", "--data-dir", dir + "/plain/sub"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    std::filesystem::remove_all(dir);
}

TEST(Flags, HelpAndAHeadlessRunSucceed) {
    auto help = RunGame({"--help"});
    EXPECT_EQ(help.status, 0);
    ASSERT_FALSE(help.lines.empty());
    const std::string dir = testing_support::TempDir("flags-ok");
    // No script is given; --exit-after ends the run after half a second.
    auto run = RunGame({"--headless", "--data-dir", dir, "--size", "600x1000", "--exit-after", "0.5",
                        "--screenshot", dir + "/shot.png"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir + "/shot.png"));
    // The store must appear in the folder named by --data-dir.
    EXPECT_TRUE(std::filesystem::exists(dir + "/settings.db"));
    std::filesystem::remove_all(dir);
}

TEST(Flags, ArtSheetWritesOnePictureAndQuits) {
    const std::string dir = testing_support::TempDir("flags-sheet");
    auto r = RunGame({"--art-sheet", dir + "/sheet.png", "--size", "540x960"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream png(dir + "/sheet.png", std::ios::binary);
    // 24 bytes reach just past the picture size in a PNG: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then width at 16 and height at 20.
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than 24 bytes sets the fail bit, so this also catches a truncated picture.
    ASSERT_TRUE(png.good());
    // The letters follow a first signature byte that is not text, hence the + 1.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head) + 1, 3), "PNG");
    // PNG stores numbers with the highest byte first: bytes 0, 0, 3, 103 give 3 * 256 + 103 = 871.
    const auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    // A card is an eighth of the 540 px width, 67 after rounding down, and 1.4 times as high, 94.
    // The faces need 871 px, so the sheet comes out wider than the size asked for.
    EXPECT_GE(be32(16), 13 * 67) << "13 faces side by side at 67 px";
    EXPECT_GE(be32(20), 4 * 94) << "four suits";
    auto bad = RunGame({"--art-sheet", "/proc/forbidden/sheet.png"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(LineCount(bad.err), 1u) << bad.err;
    std::filesystem::remove_all(dir);
}

}  // namespace
