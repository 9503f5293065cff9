/*
 * Checks which addresses a LinkOpener takes and how it passes them to the xdg-open program. The
 * first test uses recording mode, where accepted addresses are read back with TakeOpened. The
 * fixture's tests leave that mode off and change PATH instead, so that the program found is a
 * script of their own or nothing. Log's recent list is shared by the whole process, so it is
 * emptied before a call whose log lines are counted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/LinkOpener.h"
#include "platform/Log.h"

namespace fs = std::filesystem;
using plat::LinkOpener;
using plat::Log;

namespace {

struct UrlCase {
    const char* url;
    bool accepted;
};

TEST(LinkOpenerTest, OnlyWellFormedWebAddressesAreAccepted) {
    // Accepted rows cover schemes in any letter case, user info, ports and a bracketed IPv6 host.
    // Refused rows cover other schemes, a missing host, blanks and control characters, and bad
    // ports such as 99999, which is above 65535.
    const UrlCase cases[] = {
        {"https://ok.example/a", true},
        {"HTTPS://ok.example/a", true},
        {"http://example.com", true},
        {"Http://example.com:8080/path?q=1&r=2#top", true},
        {"https://user@example.com/", true},
        {"https://[2001:db8::1]:443/x", true},
        {"https://x.example/$(touch%20/tmp/p);echo", true},  // harmless without a shell
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/", false},
        {"mailto:someone@example.com", false},
        {"http://", false},
        {"https://", false},
        {"http:///path", false},
        {"https://?q", false},
        {"https://x y", false},
        {" https://example.com", false},
        {"https://example.com/\n", false},
        {"https://example.com/a\tb", false},
        {"https://exa\x7fmple.com", false},
        {"https://example.com:99999/", false},
        {"https://example.com:8o/", false},
        {"https://ex<ample>.com/", false},
        {"https://[::1/", false},
        {"https//example.com", false},
        {"http:example.com", false},
        {"", false},
    };
    Log::SetEcho(false);
    LinkOpener opener;
    opener.SetRecording(true);
    for (const auto& c : cases) {
        // Emptied for each case, so the single line expected below is the total of IsOpenable and
        // Open together.
        Log::TakeRecent();
        EXPECT_EQ(LinkOpener::IsOpenable(c.url), c.accepted) << c.url;
        EXPECT_EQ(opener.Open(c.url), c.accepted) << c.url;
        const auto log = Log::TakeRecent();
        ASSERT_EQ(log.size(), 1u) << c.url;
        if (!c.accepted) {
            EXPECT_NE(log[0].find("[warn] Refused"), std::string::npos) << log[0];
        }
    }
    std::vector<std::string> accepted;
    for (const auto& c : cases)
        if (c.accepted) accepted.push_back(c.url);
    // The list must hold the accepted addresses in the order they were opened, and taking it must
    // leave it empty.
    EXPECT_EQ(opener.TakeOpened(), accepted);
    EXPECT_TRUE(opener.TakeOpened().empty());
    Log::SetEcho(true);
}

// Puts a fake xdg-open first on PATH that writes the address it was given to a file.
class LinkOpenerSpawnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        // mkdtemp replaces the six X's in place, so it needs a writable buffer.
        std::string tmpl = (fs::temp_directory_path() / "links-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        // getenv gives null when PATH is unset, and a string must not be built from null.
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        Log::SetEcho(true);
        fs::remove_all(dir_);
    }
    void InstallFakeXdgOpen() {
        const fs::path script = dir_ / "xdg-open";
        // The script writes the argument count, a bar and the first argument to got.tmp, then
        // renames it to got. A rename within one folder is atomic, so the polling test never reads
        // a half-written file.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (dir_ / "got.tmp").string()
                              << "\"\nmv \"" << (dir_ / "got.tmp").string() << "\" \""
                              << (dir_ / "got").string() << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        // The old PATH stays behind the new folder because the script itself needs mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    // Looks every 10 ms for at most 10 seconds. If the script never ran, the stream fails to open
    // and the result is empty, so the caller's comparison fails instead of hanging.
    std::string WaitForOutput() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!fs::exists(dir_ / "got") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "got");
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path dir_;
    std::string oldPath_;
};

TEST_F(LinkOpenerSpawnTest, PassesTheAddressAsOneArgumentWithoutAShell) {
    InstallFakeXdgOpen();
    // Full of characters a shell would act on; the 1 expected in front shows that the address
    // arrived unsplit.
    const std::string url = "https://x.example/a;b&c|d$(e)`f`'g'\"h\"*";
    LinkOpener opener;
    EXPECT_TRUE(opener.Open(url));
    EXPECT_EQ(WaitForOutput(), "1|" + url);
    EXPECT_TRUE(opener.TakeOpened().empty());  // only recording mode keeps a list
}

TEST_F(LinkOpenerSpawnTest, MissingProgramIsReportedNotFatal) {
    setenv("PATH", dir_.c_str(), 1);  // an empty folder: no xdg-open anywhere
    Log::TakeRecent();
    LinkOpener opener;
    // The address itself is acceptable, so false here comes from the failed start.
    EXPECT_FALSE(opener.Open("https://ok.example/"));
    const auto log = Log::TakeRecent();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Could not start xdg-open"), std::string::npos) << log[0];
}

}  // namespace
