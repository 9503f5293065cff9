/*
 * Checks that Log writes the same lines to its file and to its in-memory recent list, in the same
 * order, through rotation, failure to open and use from several threads. Log's state is static and
 * outlives a test, so SetUp picks the file mode and empties the recent list, and TearDown closes
 * the file and restores the settings. Each test runs once per file mode. File contents are read
 * after a Flush, because lines may still be waiting for the file thread.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "platform/Log.h"

namespace fs = std::filesystem;
using plat::Log;

namespace {

// Every case runs with the file written by the caller and beside, on the log's file thread.
class LogTest : public ::testing::TestWithParam<bool> {
  protected:
    void SetUp() override {
        Log::WriteFilesBeside(GetParam());
        Log::SetEcho(false);
        Log::TakeRecent();
        std::string tmpl = (fs::temp_directory_path() / "log-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "solitaire.log").string();
    }
    void TearDown() override {
        // Closed while the mode it was opened under still holds, and before its folder is deleted.
        Log::CloseFile();
        Log::WriteFilesBeside(false);
        Log::SetEcho(true);
        fs::remove_all(dir_);
    }
    std::vector<std::string> FileLines(const std::string& path) {
        Log::Flush();
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
    // File lines are compared by their ends, so whatever stands before the level tag goes
    // unchecked. The size test comes first because the subtraction would otherwise wrap round and
    // compare would throw.
    static bool EndsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }

    fs::path dir_;
    std::string path_;
};

TEST_P(LogTest, EachCallIsOneLineInTheFileAndTheRecentList) {
    ASSERT_TRUE(Log::OpenFile(path_));
    // Each control character becomes one space, so "\r\n" leaves two. An empty message still makes
    // a line with its tag.
    Log::Info("first\nsecond\r\nthird");
    Log::Warn("bell\a and \x1b[31mescape");
    Log::Error("");
    const std::vector<std::string> expected = {"[info] first second  third", "[warn] bell  and  [31mescape",
                                               "[error] "};
    EXPECT_EQ(Log::TakeRecent(), expected);
    EXPECT_TRUE(Log::TakeRecent().empty());
    const auto lines = FileLines(path_);
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(EndsWith(lines[i], expected[i])) << lines[i];
}

TEST_P(LogTest, FileIsAppendedAndRotatedOnceFull) {
    // The temporary stream closes at the end of the statement, so this line is on disk before Log
    // opens the file.
    std::ofstream(path_) << "from an earlier run\n";
    ASSERT_TRUE(Log::OpenFile(path_));
    Log::Info("appended");
    auto lines = FileLines(path_);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "from an earlier run");

    const std::string chunk(1000, 'x');
    // Every line is longer than 1000 bytes, so this many exceed the cap by at least 49,000 bytes
    // and force a move to the .old file.
    const int count = static_cast<int>(Log::kFileCapBytes / 1000) + 50;
    for (int i = 0; i < count; ++i) Log::Info(std::to_string(i) + chunk);
    // The sizes are read straight from disk here, without the flush inside FileLines.
    Log::Flush();
    EXPECT_LE(static_cast<long>(fs::file_size(path_)), Log::kFileCapBytes);
    EXPECT_LE(static_cast<long>(fs::file_size(path_ + ".old")), Log::kFileCapBytes);
    // Nothing is lost in the move: the two files hold every line in order.
    std::vector<std::string> all = FileLines(path_ + ".old");
    for (auto& l : FileLines(path_)) all.push_back(l);
    ASSERT_EQ(all.size(), static_cast<size_t>(count) + 2);
    EXPECT_TRUE(EndsWith(all[2], "[info] 0" + chunk));
    EXPECT_TRUE(EndsWith(all.back(), "[info] " + std::to_string(count - 1) + chunk));
}

TEST_P(LogTest, RecentListKeepsTheNewestLines) {
    const int count = static_cast<int>(Log::kRecentCap) + 20;
    for (int i = 0; i < count; ++i) Log::Info(std::to_string(i));
    const auto recent = Log::TakeRecent();
    // Lines are numbered from 0 and 20 too many are logged, so 0 to 19 drop out and 20 is the
    // oldest left.
    ASSERT_EQ(recent.size(), Log::kRecentCap);
    EXPECT_EQ(recent.front(), "[info] 20");
    EXPECT_EQ(recent.back(), "[info] " + std::to_string(count - 1));
}

TEST_P(LogTest, UnopenableFileIsReportedAndLoggingGoesOn) {
    // The folder "missing" does not exist, so the open fails; that failure is itself logged, as
    // the first of the two recent lines.
    EXPECT_FALSE(Log::OpenFile((dir_ / "missing" / "x.log").string()));
    Log::Info("still here");
    const auto recent = Log::TakeRecent();
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[1], "[info] still here");
}

TEST_P(LogTest, LinesFromManyThreadsStayWhole) {
    ASSERT_TRUE(Log::OpenFile(path_));
    const std::string body(200, 'b');
    std::vector<std::thread> threads;
    // The number is captured by value because the loop changes it; body may be shared by reference
    // because it is only read and the threads are joined before it goes.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &body] {
            for (int i = 0; i < 200; ++i) Log::Info(std::to_string(t) + ":" + body);
        });
    for (auto& th : threads) th.join();
    const auto recent = Log::TakeRecent();
    // Needs kRecentCap to be at least 800, or the oldest lines would be gone.
    EXPECT_EQ(recent.size(), 800u);
    const auto lines = FileLines(path_);
    ASSERT_EQ(lines.size(), 800u);
    std::multiset<char> threadIds;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        ASSERT_TRUE(EndsWith(l, ":" + body)) << l;
        // The line ends in a digit, a colon and the body, so the digit sits two places before the
        // body's start; this relies on one-digit thread numbers.
        threadIds.insert(l[l.size() - body.size() - 2]);
        // The file has them in the order they were logged, the recent list's.
        ASSERT_LT(i, recent.size());
        EXPECT_TRUE(EndsWith(l, recent[i])) << i;
    }
    for (char t : {'0', '1', '2', '3'}) EXPECT_EQ(threadIds.count(t), 200u);
}

// The name function makes a failing test end in Direct or Beside instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Files, LogTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Beside" : "Direct";
                         });

}  // namespace
