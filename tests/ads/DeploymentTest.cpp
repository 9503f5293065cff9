// The deployment settings of the real program: a file over the built-in defaults, one clear line and
// status 2 for a file that cannot be used, and the command line over the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "support/LocalHttpServer.h"
#include "support/Process.h"

namespace {
// A part of a line is enough for a match. Answers without a state are passed over, and no state at
// all gives false.
bool Logged(const testing_support::ProcessResult& r, const std::string& part) {
    for (const auto& line : r.lines) {
        const auto j = nlohmann::json::parse(line);
        if (j.contains("state"))
            for (auto& l : j["state"]["log"])
                if (l.get<std::string>().find(part) != std::string::npos) return true;
    }
    return false;
}
}  // namespace

TEST(Deployment, AFileThatCannotBeUsedIsOneLineAndStatusTwo) {
    const std::string dir = testing_support::TempDir("deployment");
    struct Case {
        std::string text;  // empty: no such file
        // Only the end of the message; the loop puts the option and file name before it and
        // compares the whole error output, so a second line would fail.
        std::string error;
    };
    // The two bad keys fail for different reasons: "12345" has 5 characters and not 8, while
    // "zzzzzzzz" has the right length but no hexadecimal digits. The timeout of -5 lies below the
    // lowest allowed value, 1.
    const Case cases[] = {
        {"", "cannot be read"},
        {"[1, 2]", "not a JSON object"},
        {"{\"appKey\": \"5e7a1c3d\",", "not a JSON object"},
        {"{\"colour\": \"red\"}", "unknown key \"colour\""},
        {"{\"appKey\": \"12345\"}", "\"appKey\" must be 8 hexadecimal characters"},
        {"{\"appKey\": \"zzzzzzzz\"}", "\"appKey\" must be 8 hexadecimal characters"},
        {"{\"applink\": \"file:///etc/passwd\"}", "\"applink\" must be an http or https address"},
        {"{\"remoteSettingsUrl\": 7}", "\"remoteSettingsUrl\" must be a text"},
        {"{\"adsFailLoads\": \"yes\"}", "\"adsFailLoads\" must be true or false"},
        {"{\"totalTimeoutMs\": -5}",
         "\"totalTimeoutMs\" must be a whole number of milliseconds from 1 to 600000"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new name for each case, so the first one, which writes nothing, really points at a
        // file that doesn't exist.
        const std::string file = dir + "/d" + std::to_string(++n) + ".json";
        if (!c.text.empty()) std::ofstream(file) << c.text;
        // No --control here: the program has to stop by itself on the bad file.
        const auto r =
            testing_support::RunGame({"--headless", "--deployment", file, "--data-dir", dir + "/data"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, "solitaire: --deployment " + file + ": " + c.error + "\n");
    }
    // The same address rule on the command line; the message names the option, as no file is
    // involved.
    const auto bad =
        testing_support::RunGame({"--headless", "--remote-settings", "ftp://x/y", "--data-dir", dir});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "solitaire: --remote-settings needs an http or https address\n");
    std::filesystem::remove_all(dir);
}

TEST(Deployment, TheFileIsUsedAndTheCommandLineGoesOverIt) {
    testing_support::LocalHttpServer server;
    // The two answers differ so that the "Data : " line in the log tells which address was used.
    server.Serve("/from-file", 200, "a");
    server.Serve("/from-flag", 200, "b");
    const std::string dir = testing_support::TempDir("deployment-used");
    const std::string file = dir + "/d.json";
    // The key mixes upper and lower case digits, so both must be accepted.
    std::ofstream(file) << R"({"remoteSettingsUrl": ")" << server.Url("/from-file")
                        << R"(", "adsFailLoads": true, "appKey": "0a1B2c3D"})";
    // The fetch runs beside the game: the sleep gives it time to end, and the last wait lets
    // frames take up the result before the state is dumped.
    auto r =
        testing_support::RunGame({"--headless", "--control", "--deployment", file, "--data-dir", dir + "/a"},
                                 "wait 8\nsleep 2\nwait 1\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Logged(r, "Data : a"));
    EXPECT_TRUE(Logged(r, "Ad event: Interstitial load failed")) << "the file's adsFailLoads";
    // The state command came last, so its answer is the last line.
    EXPECT_EQ(nlohmann::json::parse(r.lines.back())["state"]["game"]["ads"]["banner"], "hidden");

    // The same file again, now with flags over it, and a separate data folder so that nothing
    // carries over from the first run.
    r = testing_support::RunGame({"--headless", "--control", "--deployment", file, "--remote-settings",
                                  server.Url("/from-flag"), "--ads-fail-loads", "--data-dir", dir + "/b"},
                                 "wait 8\nsleep 2\nwait 1\nstate\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Logged(r, "Data : b"));
    // Still 1 after both runs: the second never asked the file's address, not even before turning
    // to the flag's.
    EXPECT_EQ(server.Hits("/from-file"), 1);
    EXPECT_EQ(server.Hits("/from-flag"), 1);
    std::filesystem::remove_all(dir);
}
