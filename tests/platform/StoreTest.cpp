#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

#include "platform/FaultVfs.h"
#include "platform/Log.h"
#include "platform/store/SettingsStore.h"

namespace fs = std::filesystem;
using plat::Log;
using plat::SettingsStore;

namespace {

// Every case runs with the file written on the caller's thread and on the store's writer thread; the
// second needs Flush wherever the file or the log is looked at, or a fault changed, between writes.
class SettingsStoreTest : public ::testing::TestWithParam<SettingsStore::Writes> {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::TakeRecent();
        std::string tmpl = (fs::temp_directory_path() / "store-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        path_ = (dir_ / "settings.db").string();
    }
    void TearDown() override {
        Log::SetEcho(true);
        fs::remove_all(dir_);
    }

    void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<fs::path> BrokenFiles() {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().rfind("settings.db.broken-", 0) == 0) out.push_back(e.path());
        return out;
    }
    bool LogHas(const std::string& part) {
        for (const auto& line : Log::TakeRecent())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path dir_;
    std::string path_;
};

TEST_P(SettingsStoreTest, MissingKeysAndOtherTypesReadDefaults) {
    SettingsStore s(GetParam());
    EXPECT_EQ(s.GetInt("nothing"), 0);
    EXPECT_EQ(s.GetFloat("nothing"), 0.0f);
    EXPECT_EQ(s.GetString("nothing"), "");
    EXPECT_FALSE(s.HasKey("nothing"));

    s.SetInt("i", 7);
    s.SetFloat("f", 0.25f);
    s.SetString("s", "12");
    EXPECT_EQ(s.GetFloat("i"), 0.0f);
    EXPECT_EQ(s.GetString("i"), "");
    EXPECT_EQ(s.GetInt("f"), 0);
    EXPECT_EQ(s.GetInt("s"), 0);  // no parsing of texts
    EXPECT_EQ(s.GetInt("i"), 7);

    // A write replaces the type as well as the value.
    s.SetString("i", "seven");
    EXPECT_EQ(s.GetInt("i"), 0);
    EXPECT_EQ(s.GetString("i"), "seven");
    EXPECT_EQ(s.Dump(), (nlohmann::json{{"f", 0.25}, {"i", "seven"}, {"s", "12"}}));
}

TEST_P(SettingsStoreTest, HasAndDelete) {
    SettingsStore s(GetParam());
    s.SetInt("a", 0);  // a stored zero is still a key
    s.SetString("b", "");
    EXPECT_TRUE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteKey("a");
    s.DeleteKey("never-there");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("b"));
    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.Dump(), nlohmann::json::object());
}

TEST_P(SettingsStoreTest, ValuesSurviveReopen) {
    std::string text = "*+1-0-0 \xC3\xA9\n";
    text += '\0';
    text += "tail";
    {
        SettingsStore s(GetParam());
        ASSERT_TRUE(s.Open(path_));
        EXPECT_FALSE(s.inMemory());
        s.SetInt("max", INT_MAX);
        s.SetInt("min", INT_MIN);
        s.SetFloat("Music", 0.1f);
        s.SetFloat("neg", -3.5e20f);
        s.SetString("USER_DATA", text);
        s.SetInt("gone", 5);
        s.DeleteKey("gone");
        s.SetInt("replaced", 1);
        s.SetFloat("replaced", 2.5f);
    }
    SettingsStore s(GetParam());
    ASSERT_TRUE(s.Open(path_));
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetFloat("Music"), 0.1f);
    EXPECT_EQ(s.GetFloat("neg"), -3.5e20f);
    EXPECT_EQ(s.GetString("USER_DATA"), text);
    EXPECT_FALSE(s.HasKey("gone"));
    EXPECT_EQ(s.GetInt("replaced"), 0);
    EXPECT_EQ(s.GetFloat("replaced"), 2.5f);
    EXPECT_TRUE(BrokenFiles().empty());
    EXPECT_EQ(s.Dump()["Music"], 0.1);
}

TEST_P(SettingsStoreTest, KeysAndValuesWithSqlAreStoredLiterally) {
    const std::vector<std::string> keys = {
        "it's", "\"quoted\"", "x'); DROP TABLE settings; --", "%", "_", "a' OR '1'='1", ""};
    {
        SettingsStore s(GetParam());
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("keep", 1);
        for (const auto& k : keys) s.SetString(k, k + "'; DELETE FROM settings; --");
        s.DeleteKey("%");  // must not act as a pattern
    }
    SettingsStore s(GetParam());
    ASSERT_TRUE(s.Open(path_));
    EXPECT_EQ(s.GetInt("keep"), 1);
    for (const auto& k : keys) {
        if (k == "%")
            EXPECT_FALSE(s.HasKey(k));
        else
            EXPECT_EQ(s.GetString(k), k + "'; DELETE FROM settings; --") << k;
    }
    EXPECT_TRUE(s.HasKey("_"));
}

TEST_P(SettingsStoreTest, DumpIsAlwaysSerialisable) {
    SettingsStore s(GetParam());
    s.SetString("bad\xFF",
                "a\xC0\xAF"
                "b\xED\xA0\x80"
                "c\xF0\x9F\x83\x8F");  // overlong, surrogate, valid
    s.SetFloat("nan", std::nanf(""));
    EXPECT_EQ(s.GetFloat("nan"), 0.0f);
    std::string text;
    ASSERT_NO_THROW(text = s.Dump().dump());
    EXPECT_EQ(s.Dump()["bad\xEF\xBF\xBD"],
              "a\xEF\xBF\xBD\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
              "c\xF0\x9F\x83\x8F");
}

// Each case leaves something unusable (or empty) at the path before the store opens it.
struct DamageCase {
    const char* name;
    void (*make)(const std::string& path);
    bool setAside;
};

void Garbage(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 5000; ++i) out.put(static_cast<char>((i * 7919) % 251));
}
void Empty(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
}
void WithSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}
void OtherTable(const std::string& path) {
    WithSql(path, "CREATE TABLE scores(name TEXT); INSERT INTO scores VALUES('x')");
}
void WrongColumns(const std::string& path) {
    WithSql(path, "CREATE TABLE settings(key TEXT, value TEXT)");
}
void TruncatedDb(const std::string& path) {
    WithSql(
        path,
        "PRAGMA page_size=1024; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
        " ivalue INTEGER, fvalue REAL, svalue TEXT); CREATE TABLE pad(x); INSERT INTO pad "
        "VALUES(zeroblob(20000))");
    fs::resize_file(path, 1024 + 100);
}

TEST_P(SettingsStoreTest, UnusableFileIsSetAsideAndAFreshOneMade) {
    const DamageCase cases[] = {
        {"garbage", Garbage, true},        {"zero-length", Empty, false},
        {"other table", OtherTable, true}, {"wrong columns", WrongColumns, true},
        {"truncated", TruncatedDb, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        const std::string before = ReadBytes(path_);
        {
            SettingsStore s(GetParam());
            EXPECT_TRUE(s.Open(path_));
            EXPECT_FALSE(s.inMemory());
            EXPECT_EQ(s.Dump(), nlohmann::json::object());
            s.SetInt("GAME_MODE", 3);
        }
        const auto broken = BrokenFiles();
        if (c.setAside) {
            ASSERT_EQ(broken.size(), 1u);
            EXPECT_TRUE(ReadBytes(broken[0].string()) == before) << "the set-aside copy was changed";
            EXPECT_TRUE(LogHas(broken[0].string()));
        } else {
            EXPECT_TRUE(broken.empty());
        }
        SettingsStore again(GetParam());
        EXPECT_TRUE(again.Open(path_));
        EXPECT_EQ(again.GetInt("GAME_MODE"), 3);
    }
}

TEST_P(SettingsStoreTest, SecondBreakInTheSameSecondKeepsBothCopies) {
    for (int i = 0; i < 2; ++i) {
        WriteBytes(path_, "not a database, take " + std::to_string(i) + std::string(600, '#'));
        SettingsStore s(GetParam());
        EXPECT_TRUE(s.Open(path_));
    }
    EXPECT_EQ(BrokenFiles().size(), 2u);
}

TEST_P(SettingsStoreTest, FallsBackToMemoryWhenNoFileCanBeMade) {
    WriteBytes((dir_ / "file").string(), "x");
    SettingsStore s(GetParam());
    EXPECT_FALSE(s.Open((dir_ / "file" / "settings.db").string()));
    EXPECT_TRUE(s.inMemory());
    EXPECT_TRUE(LogHas("in memory"));
    s.SetInt("a", 4);
    EXPECT_EQ(s.GetInt("a"), 4);
}

TEST_P(SettingsStoreTest, FileDamagedWhileOpenIsRebuiltOnTheNextWrite) {
    SettingsStore s(GetParam());
    ASSERT_TRUE(s.Open(path_));
    s.SetInt("LevelMax", 12);
    s.SetString("USER_DATA", "*+1-3-900");
    s.Flush();
    // Something outside scribbles over the database and its WAL files.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::fstream f(path_ + suffix, std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(f.is_open()) << suffix;
        f.write(std::string(8192, 'G').data(), 8192);
    }
    s.SetFloat("Music", 0.5f);
    s.Flush();
    EXPECT_TRUE(LogHas("failed on a write"));
    EXPECT_EQ(s.GetInt("LevelMax"), 12);
    EXPECT_EQ(BrokenFiles().size(), 1u);

    SettingsStore again(GetParam());
    EXPECT_TRUE(again.Open(path_));
    EXPECT_EQ(again.Dump(), (nlohmann::json{{"LevelMax", 12}, {"Music", 0.5}, {"USER_DATA", "*+1-3-900"}}));
}

// What the file holds, read through a connection of its own as another process would: one statement,
// one snapshot.
std::map<std::string, int> FileInts(sqlite3* reader) {
    std::map<std::string, int> out;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(reader, "SELECT key, ivalue FROM settings WHERE kind = 1", -1, &q, nullptr) !=
        SQLITE_OK)
        return out;
    while (sqlite3_step(q) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(q, 0))] = sqlite3_column_int(q, 1);
    sqlite3_finalize(q);
    return out;
}

// A reader of the file beside the writes never sees a write without every one made before it, nor half a
// batch; a key deleted and written again is there; and closing the store right after the last write (a
// quit) leaves every last value in the file.
TEST_P(SettingsStoreTest, WritesReachTheFileInOrderBatchesWholeAndAllBeforeClosing) {
    constexpr int kRounds = 1500;
    auto store = std::make_unique<SettingsStore>(GetParam());
    ASSERT_TRUE(store->Open(path_));
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path_.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(reader, 2000);
    int looks = 0;
    auto look = [&] {
        std::map<std::string, int> v = FileInts(reader);
        ++looks;
        EXPECT_LE(v["second"], v["first"]) << "a later write reached the file before an earlier one";
        EXPECT_EQ(v["x"], v["y"]) << "half a batch in the file";
        EXPECT_LE(v["first"], v["x"] + 1);
    };
    const std::string pad(300, '#');  // texts take the writer longer than ints
    for (int i = 1; i <= kRounds; ++i) {
        store->SetInt("first", i);
        store->SetInt("second", i);
        store->SetString("pad", pad + std::to_string(i));
        {
            SettingsStore::Batch batch(*store);
            store->SetInt("x", i);
            store->SetString("between", pad + std::to_string(i));
            store->SetInt("y", i);
        }
        store->DeleteKey("back");
        store->SetInt("back", i);
        if (i % 10 == 0) look();
    }
    EXPECT_EQ(store->GetInt("first"), kRounds) << "reads see every write at once";
    store.reset();
    const std::map<std::string, int> last = FileInts(reader);
    sqlite3_close(reader);
    EXPECT_EQ(
        last,
        (std::map<std::string, int>{
            {"back", kRounds}, {"first", kRounds}, {"second", kRounds}, {"x", kRounds}, {"y", kRounds}}));
    SettingsStore again(GetParam());
    ASSERT_TRUE(again.Open(path_));
    EXPECT_EQ(again.GetString("between"), pad + std::to_string(kRounds));
    EXPECT_EQ(again.GetString("pad"), pad + std::to_string(kRounds));
    EXPECT_EQ(looks, kRounds / 10);
}

}  // namespace

namespace {

using testing_support::FaultVfs;

// A store whose file holds three values, closed again.
class StoreFaultTest : public SettingsStoreTest {
  protected:
    void SetUp() override {
        SettingsStoreTest::SetUp();
        SettingsStore s(GetParam());
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("D1_Games Won", 12);
        s.SetString("USER_DATA", "*+1-3-6100+1-0-0");
        s.SetInt("TOP_SCORE1", 75);
    }
    const nlohmann::json kHeld = {
        {"D1_Games Won", 12}, {"TOP_SCORE1", 75}, {"USER_DATA", "*+1-3-6100+1-0-0"}};
    FaultVfs vfs;
};

// A full or failing disk, a file that may not be opened, a read-only file: none says the file is
// damaged, so it must come through untouched and be found whole once the fault is gone.
TEST_P(StoreFaultTest, AnIntactStoreIsNeverSetAsideWhenItCannotBeOpenedOrRead) {
    struct Case {
        FaultVfs::Mode mode;
        const char* logged;
        bool valuesRead;
    } cases[] = {{FaultVfs::Mode::ReadOnly, "is read-only", true},
                 {FaultVfs::Mode::NoAccess, "cannot be used", false},
                 {FaultVfs::Mode::FailReads, "cannot be used (disk I/O error", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        const std::string before = ReadBytes(path_);
        vfs.Set(path_, c.mode);
        {
            SettingsStore s(GetParam());
            EXPECT_FALSE(s.Open(path_));
            EXPECT_TRUE(s.inMemory());
            EXPECT_EQ(s.Dump(), c.valuesRead ? kHeld : nlohmann::json::object());
            s.SetInt("D1_Games Won", 13);  // the run goes on in memory
            EXPECT_EQ(s.GetInt("D1_Games Won"), 13);
        }
        int lines = 0;
        for (const auto& line : Log::TakeRecent())
            if (line.find("Settings store") != std::string::npos) {
                ++lines;
                EXPECT_NE(line.find(c.logged), std::string::npos) << line;
                EXPECT_NE(line.find("left as it is"), std::string::npos) << line;
            }
        EXPECT_EQ(lines, 1) << "one clear line";
        vfs.Set(path_, FaultVfs::Mode::None);
        EXPECT_TRUE(BrokenFiles().empty());
        EXPECT_TRUE(ReadBytes(path_) == before) << "the file was not touched";
        SettingsStore again(GetParam());
        EXPECT_TRUE(again.Open(path_));
        EXPECT_EQ(again.Dump(), kHeld);
    }
}

TEST_P(StoreFaultTest, ADiskErrorOnAWriteKeepsTheFileAndGoesOnInMemory) {
    SettingsStore s(GetParam());
    ASSERT_TRUE(s.Open(path_));
    vfs.Set(path_, FaultVfs::Mode::FailWrites);
    s.SetInt("D1_Games Won", 13);
    s.SetInt("D1_Games Lost", 2);
    EXPECT_TRUE(s.inMemory());
    EXPECT_EQ(s.GetInt("D1_Games Won"), 13);
    EXPECT_EQ(s.GetInt("D1_Games Lost"), 2);
    EXPECT_TRUE(LogHas("left as it is"));
    vfs.Set(path_, FaultVfs::Mode::None);
    EXPECT_TRUE(BrokenFiles().empty());
    SettingsStore again(GetParam());
    EXPECT_TRUE(again.Open(path_));
    EXPECT_EQ(again.Dump(), kHeld) << "what was written before the failure is all there";
}

// A value the file already holds is not written again (with writes failing, the store stays on its
// file), but one that only looks the same is, and so is a value whose last write did not reach the file.
TEST_P(StoreFaultTest, OnlyAValueTheFileAlreadyHoldsIsLeftUnwritten) {
    {
        SettingsStore s(GetParam());
        ASSERT_TRUE(s.Open(path_));
        vfs.Set(path_, FaultVfs::Mode::FailWrites);
        s.SetInt("D1_Games Won", 12);
        s.SetString("USER_DATA", "*+1-3-6100+1-0-0");
        EXPECT_FALSE(s.inMemory()) << "no write was tried";
        EXPECT_FALSE(LogHas("Settings store"));
        vfs.Set(path_, FaultVfs::Mode::None);

        // Looks alike, differs: each is taken.
        s.SetFloat("zero", 0.0f);
        s.SetFloat("zero", -0.0f);
        EXPECT_TRUE(std::signbit(s.GetFloat("zero")));  // the file keeps either as 0
        s.SetInt("TOP_SCORE1", 0);
        s.SetFloat("TOP_SCORE1", 75.0f);
        s.SetString("empty", "");
        s.SetInt("empty", 0);

        // A full disk keeps the store on its file, the value in memory only: the same value is written
        // again once there is room.
        s.Flush();
        vfs.Set(path_, FaultVfs::Mode::DiskFull);
        s.SetInt("D1_Games Won", 13);
        s.Flush();
        EXPECT_TRUE(LogHas("could not save D1_Games Won"));
        EXPECT_FALSE(s.inMemory());
        vfs.Set(path_, FaultVfs::Mode::None);
        s.SetInt("D1_Games Won", 13);
    }
    SettingsStore again(GetParam());
    ASSERT_TRUE(again.Open(path_));
    EXPECT_EQ(again.GetInt("D1_Games Won"), 13);
    EXPECT_EQ(again.KindOf("TOP_SCORE1"), SettingsStore::Kind::Float);
    EXPECT_EQ(again.KindOf("empty"), SettingsStore::Kind::Int);
    EXPECT_EQ(again.GetString("USER_DATA"), "*+1-3-6100+1-0-0");
}

// A damaged file is set aside, and every entry that still reads goes on in the fresh one.
TEST_P(SettingsStoreTest, ADamagedFileIsSetAsideAndWhatStillReadsIsSalvaged) {
    {
        SettingsStore s(GetParam());
        ASSERT_TRUE(s.Open(path_));
        s.SetInt("D1_Games Won", 12);
        s.SetString("USER_DATA", "*+1-3-6100+1-0-0");
    }
    // A second table after the settings, then its last pages are scribbled over: the settings pages still
    // read, the integrity check does not pass.
    WithSql(path_,
            "PRAGMA journal_mode=DELETE; CREATE TABLE pad(x); INSERT INTO pad VALUES(zeroblob(40000))");
    {
        const auto size = static_cast<std::streamoff>(fs::file_size(path_));
        std::fstream f(path_, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(size - 3 * 4096);
        for (int i = 0; i < 3 * 4096; ++i) f.put(static_cast<char>((i * 7919) % 251));
    }
    {
        SettingsStore s(GetParam());
        EXPECT_TRUE(s.Open(path_));
        EXPECT_FALSE(s.inMemory());
        EXPECT_EQ(s.Dump(), (nlohmann::json{{"D1_Games Won", 12}, {"USER_DATA", "*+1-3-6100+1-0-0"}}));
    }
    EXPECT_EQ(BrokenFiles().size(), 1u);
    EXPECT_TRUE(LogHas("values that still read"));
    SettingsStore again(GetParam());
    EXPECT_TRUE(again.Open(path_));
    EXPECT_EQ(again.GetInt("D1_Games Won"), 12);
}

// A batch the disk has no room for is written again write by write, each failing as alone would: logged,
// kept in memory and written once there is room.
TEST_P(StoreFaultTest, ABatchThatCannotBeWrittenIsHandledWriteByWrite) {
    {
        SettingsStore s(GetParam());
        ASSERT_TRUE(s.Open(path_));
        vfs.Set(path_, FaultVfs::Mode::DiskFull);
        {
            SettingsStore::Batch batch(s);
            s.SetInt("D1_Games Won", 13);
            s.SetInt("TOP_SCORE1", 80);
        }
        s.Flush();
        int logged = 0;
        for (const auto& line : Log::TakeRecent())
            logged += line.find("could not save D1_Games Won") != std::string::npos ||
                      line.find("could not save TOP_SCORE1") != std::string::npos;
        EXPECT_EQ(logged, 2);
        EXPECT_FALSE(s.inMemory());
        EXPECT_EQ(s.GetInt("TOP_SCORE1"), 80);
        vfs.Set(path_, FaultVfs::Mode::None);
        s.SetInt("D1_Games Won", 13);
        s.SetInt("TOP_SCORE1", 80);
    }
    SettingsStore again(GetParam());
    ASSERT_TRUE(again.Open(path_));
    EXPECT_EQ(again.GetInt("D1_Games Won"), 13);
    EXPECT_EQ(again.GetInt("TOP_SCORE1"), 80);
}

std::string WritesName(const ::testing::TestParamInfo<SettingsStore::Writes>& info) {
    return info.param == SettingsStore::Writes::Direct ? "Direct" : "Beside";
}
const auto kBothWays = ::testing::Values(SettingsStore::Writes::Direct, SettingsStore::Writes::Beside);
INSTANTIATE_TEST_SUITE_P(Writes, SettingsStoreTest, kBothWays, WritesName);
INSTANTIATE_TEST_SUITE_P(Writes, StoreFaultTest, kBothWays, WritesName);

}  // namespace
