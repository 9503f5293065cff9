/*
 * Runs ResolveDataDir against real folders and real environment variables. Before each test the
 * fixture makes a fresh temporary folder and saves HOME and XDG_DATA_HOME; afterwards it puts both
 * back and deletes the folder, so tests can change them freely. The tests cover a path given by
 * the caller, a default taken from the environment, and paths blocked by a plain file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/DataDir.h"

namespace fs = std::filesystem;
using plat::ResolveDataDir;

namespace {

class DataDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "datadir-test-XXXXXX").string();
        // mkdtemp replaces the X's inside tmpl itself, so the string holds the real folder name
        // only after this call.
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        Save("HOME", home_);
        Save("XDG_DATA_HOME", xdg_);
    }
    void TearDown() override {
        Restore("HOME", home_);
        Restore("XDG_DATA_HOME", xdg_);
        fs::remove_all(dir_);
    }
    // An unset variable leaves the slot empty, which lets Restore unset it again instead of
    // setting it to an empty string.
    static void Save(const char* name, std::optional<std::string>& slot) {
        if (const char* v = std::getenv(name)) slot = v;
    }
    static void Restore(const char* name, const std::optional<std::string>& slot) {
        if (slot)
            setenv(name, slot->c_str(), 1);
        else
            unsetenv(name);
    }
    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        stat(p.c_str(), &st);
        return st.st_mode & 0777;
    }

    fs::path dir_;
    std::optional<std::string> home_, xdg_;
};

TEST_F(DataDirTest, FlagCreatesNestedFoldersPrivately) {
    std::string error;
    const fs::path want = dir_ / "a" / "b" / "c";
    // The added slash must not show in the result: the next check expects the path without it.
    const auto got = ResolveDataDir(want.string() + "/", error);
    ASSERT_TRUE(got) << error;
    EXPECT_EQ(*got, want.string());
    EXPECT_TRUE(fs::is_directory(want));
    EXPECT_EQ(Mode(dir_ / "a"), 0700u);
    EXPECT_EQ(Mode(want), 0700u);
    EXPECT_TRUE(fs::is_empty(want));  // the write probe is gone
    // Resolving an existing folder again is fine.
    EXPECT_EQ(ResolveDataDir(want.string(), error), want.string());
}

TEST_F(DataDirTest, EnvironmentChoosesTheDefault) {
    struct Case {
        std::optional<std::string> xdg;
        fs::path expected;
    };
    setenv("HOME", (dir_ / "home").c_str(), 1);
    const Case cases[] = {
        {(dir_ / "xdg").string(), dir_ / "xdg" / "solitaire"},
        {std::nullopt, dir_ / "home" / ".local" / "share" / "solitaire"},
        {"relative/not/allowed", dir_ / "home" / ".local" / "share" / "solitaire"},
        {"", dir_ / "home" / ".local" / "share" / "solitaire"},
    };
    for (const auto& c : cases) {
        // Restore serves as a setter here: nullopt unsets the variable. The fixture's saved copies
        // are untouched, so TearDown still brings back the real values.
        Restore("XDG_DATA_HOME", c.xdg);
        std::string error;
        const auto got = ResolveDataDir("", error);
        ASSERT_TRUE(got) << error;
        EXPECT_EQ(*got, c.expected.string());
        EXPECT_TRUE(fs::is_directory(c.expected));
    }
}

TEST_F(DataDirTest, RefusesPathsThatCannotBeFolders) {
    std::ofstream(dir_ / "plain") << "x";
    // The plain file stands first as a parent of the wanted folder, then as the wanted folder
    // itself.
    for (const fs::path& p : {dir_ / "plain" / "sub", dir_ / "plain"}) {
        std::string error;
        EXPECT_FALSE(ResolveDataDir(p.string(), error)) << p;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

}  // namespace
