// `shot FILE` takes the rest of the line as the name, relative to the folder the game was started in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/Process.h"

namespace {

TEST(ControlShot, TheNameIsTheRestOfTheLine) {
    const std::string dir = testing_support::TempDir("shot");
    struct Case {
        std::string line, file;
    };
    // Each name once held the command word or a copy of itself: "shot t" wrote "t t".
    const Case cases[] = {
        {"shot t", "t"},
        {"shot s", "s"},
        {"shot   h.png  ", "h.png"},
        {"shot a b.png", "a b.png"},
        {"shot shot", "shot"},
        {"shot sub/in.png", "sub/in.png"},
    };
    std::filesystem::create_directories(dir + "/run/sub");
    std::string script;
    for (const Case& c : cases) script += c.line + "\n";
    std::ofstream(dir + "/in.txt") << script;
    // Started from its own folder, so the relative names land there.
    const std::string cmd = "cd " + testing_support::Quote(dir + "/run") + " && " +
                            testing_support::Quote(SOLITAIRE_BINARY) + " --headless --control --data-dir " +
                            testing_support::Quote(dir + "/data") + " <" +
                            testing_support::Quote(dir + "/in.txt") + " >" +
                            testing_support::Quote(dir + "/out.txt") + " 2>/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream out(dir + "/out.txt");
    for (const Case& c : cases) {
        std::string reply;
        ASSERT_TRUE(std::getline(out, reply)) << c.line;
        const auto j = nlohmann::json::parse(reply);
        EXPECT_EQ(j["ok"], true) << c.line << " " << reply;
        EXPECT_EQ(j["file"], c.file) << c.line;
        EXPECT_TRUE(std::filesystem::is_regular_file(dir + "/run/" + c.file)) << c.line;
    }
    size_t files = 0;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir + "/run")) files += e.is_regular_file();
    EXPECT_EQ(files, std::size(cases)) << "no file under any other name";
    std::filesystem::remove_all(dir);
}

}  // namespace
