// The records as the real program keeps them: a win, a quit and a new start show the same figures, and a
// kill -9 at any moment of a run of wins leaves every stored value readable, each one as it was before or
// after a win, and the store file never set aside.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "platform/store/SettingsStore.h"
#include "shell/ProgressText.h"
#include "support/Process.h"

namespace fs = std::filesystem;

namespace {

// The game under --headless --control, fed one command at a time.
class Child {
  public:
    explicit Child(const std::string& dataDir) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            for (int fd : {in[0], in[1], out[0], out[1], devnull}) close(fd);
            execl(SOLITAIRE_BINARY, SOLITAIRE_BINARY, "--headless", "--control", "--dev-keys", "--seed", "3",
                  "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Child() {
        if (to_) fclose(to_);
        if (from_) fclose(from_);
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    // Sends a line without waiting for its reply.
    void Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
        ++pending_;
    }
    nlohmann::json Cmd(const std::string& line) {
        Send(line);
        nlohmann::json reply;
        while (pending_ > 0) reply = ReadReply();
        return reply;
    }
    nlohmann::json State() { return Cmd("state")["state"]; }
    void Tap(const nlohmann::json& button) {
        Cmd("tap " + std::to_string(button["px"].get<float>()) + " " +
            std::to_string(button["py"].get<float>()));
    }
    // On until a deal lies on the table, through the home screen's Classic button when it opens there.
    nlohmann::json ToTable() {
        for (int i = 0; i < 60; ++i) {
            Cmd("wait 0.5");
            const nlohmann::json s = State();
            // The boot screen's dump has no buttons yet: look keys up, never index a missing one.
            const nlohmann::json game = s.value("game", nlohmann::json::object());
            const nlohmann::json b = game.value("buttons", nlohmann::json::object());
            if (b.contains("OnButtonClassisClick")) Tap(b["OnButtonClassisClick"]);
            if (b.contains("NewGame") && b["NewGame"].value("interactable", false) &&
                game.value("cards", nlohmann::json::array()).size() == 52)
                return s;
        }
        ADD_FAILURE() << "no deal came to the table";
        return {};
    }
    // Presses the top card of the first column, which starts the clock.
    void StartClock(const nlohmann::json& state, int width) {
        const auto& g = state["game"];
        const int v = g["collums"][0].back().get<int>();
        const auto& c = g["cards"][v];
        const float halfHeight = width / 8.f * 1.4f / 2.f;
        Cmd("tap " + std::to_string(c["px"].get<float>()) + " " +
            std::to_string(c["py"].get<float>() - halfHeight + 10));
    }
    int KillNow() {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }
    int Quit() {
        Cmd("quit");
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    nlohmann::json ReadReply() {
        std::string line;
        for (int ch; (ch = std::fgetc(from_)) != EOF && ch != '\n';) line += static_cast<char>(ch);
        --pending_;
        return line.empty() ? nlohmann::json() : nlohmann::json::parse(line);
    }
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
    int pending_ = 0;
};

const char* const kStats[] = {"Games Won",           "Games Lost",          "Shortest Wining Time",
                              "Longest Wining Time", "Average Wining Time", "Fewest Wining Moves",
                              "Most Wining Moves",   "Wins Without Undo",   "Highest Score"};

std::string Clock(int t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "TOP 1   %d:%02d", t / 60, t % 60);
    return buf;
}

std::string NodeText(const nlohmann::json& state, const std::string& path) {
    for (auto& n : state["nodes"])
        if (n["path"] == path && n.contains("text")) return n["text"];
    return "";
}

std::vector<fs::path> SetAside(const std::string& dir) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos) out.push_back(e.path());
    return out;
}

TEST(RecordsDurability, ARestartKeepsEveryFigureAndTheShownBestTimes) {
    const std::string dir = testing_support::TempDir("records-restart");
    nlohmann::json stored;
    int time = 0;
    {
        Child game(dir);
        const nlohmann::json dealt = game.ToTable();
        game.StartClock(dealt, 540);
        game.Cmd("wait 8");
        game.Cmd("key space");
        game.Cmd("wait 0.5");
        nlohmann::json s = game.State();
        time = s["game"]["time"].get<int>();
        ASSERT_GT(time, 0);
        ASSERT_TRUE(s["game"]["buttons"].contains("OnButtonNextClick"));
        EXPECT_EQ(s["store"]["TOP_SCORE1"], time);
        game.Tap(s["game"]["buttons"]["OnButtonNextClick"]);
        game.Cmd("wait 12");
        stored = game.State()["store"];
        EXPECT_EQ(game.Quit(), 0);
    }
    EXPECT_EQ(stored["D1_Games Won"], 1);
    EXPECT_EQ(stored["D1_Average Wining Time"], time);
    Child again(dir);
    const nlohmann::json dealt = again.ToTable();
    EXPECT_EQ(dealt["store"], stored) << "every stored figure as it was";
    again.Cmd("key space");
    again.Cmd("wait 0.5");
    const nlohmann::json s = again.State();
    EXPECT_EQ(NodeText(s, "Canvas/PlayGame/PopupController/Panel/TopScore/Top0"), Clock(time))
        << "the best time of the first run is shown";
    EXPECT_EQ(s["store"]["D1_Games Won"], 2);
    EXPECT_TRUE(SetAside(dir).empty());
    fs::remove_all(dir);
}

// Each round: a start, then wins as fast as the game takes them, killed at a random moment. A win's figures
// reach the file in one transaction, so Games Won and Wins Without Undo always agree; every other key holds
// a value some win left.
TEST(RecordsDurability, AKillAtAnyMomentOfAWinLeavesEveryStoredValueWhole) {
    const std::string dir = testing_support::TempDir("records-kill");
    std::mt19937 rng(20261224);
    int won = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        {
            Child game(dir);
            const nlohmann::json dealt = game.ToTable();
            if (::testing::Test::HasFailure()) return;
            const int before = dealt["store"].value("D1_Games Won", 0);
            EXPECT_GE(before, won) << "no win was lost by an earlier kill";
            won = before;
            game.Cmd("key space");
            game.Cmd("wait 0.5");
            const nlohmann::json next = game.State()["game"]["buttons"]["OnButtonNextClick"];
            ASSERT_TRUE(next.is_object());
            const std::string tapNext = "tap " + std::to_string(next["px"].get<float>()) + " " +
                                        std::to_string(next["py"].get<float>());
            game.Cmd(tapNext);
            // Wins without waiting for replies, then the kill.
            for (int k = 0; k < 6; ++k) {
                game.Send("wait 11");
                game.Send("key space");
                game.Send("wait 0.4");
                game.Send(tapNext);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
            const int status = game.KillNow();
            EXPECT_TRUE(WIFSIGNALED(status)) << "killed, not ended";
        }
        EXPECT_TRUE(SetAside(dir).empty()) << "the store file was never set aside";
        plat::SettingsStore store;
        ASSERT_TRUE(store.Open(dir + "/settings.db")) << "the file opens as it is";
        const int w = store.GetInt("D1_Games Won");
        EXPECT_GE(w, won + 1);
        EXPECT_LE(w, won + 7);
        for (const char* name : kStats)
            EXPECT_EQ(store.KindOf(std::string("D1_") + name) == plat::SettingsStore::Kind::Text, false)
                << name;
        const int clean = store.GetInt("D1_Wins Without Undo");
        EXPECT_EQ(clean, w) << "a win's figures are written together";
        EXPECT_EQ(store.GetInt("D1_Average Wining Time"), 0) << "every win of this run took 0 s";
        for (int i = 1; i <= 3; ++i) {
            const int t = store.GetInt("TOP_SCORE" + std::to_string(i));
            EXPECT_TRUE(t == 0 || t == 10000) << "TOP_SCORE" << i << " " << t;
        }
        EXPECT_EQ(store.GetString("USER_DATA"), progress_text::Fresh(12, 20));
        EXPECT_EQ(store.GetInt("GAME_MODE"), 1);
    }
    fs::remove_all(dir);
}

}  // namespace
