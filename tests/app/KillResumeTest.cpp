// The real program killed with SIGKILL at random moments of a played deal (at rest, with a move still in
// flight, in the middle of a stretch of frames) comes back on the same data folder with the board, the
// history, the moves and the clock written at the last settled step, and undo still works after the
// restart.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "../scenario/GreedyPlayer.h"
#include "engine/DealText.h"
#include "support/Process.h"

namespace {

using nlohmann::json;
constexpr int kWidth = 540;

// The game under --headless --control, fed one command at a time.
class Child {
  public:
    Child(const std::string& dataDir, int seed) {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            const int devnull = ::open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            for (int fd : {in[0], in[1], out[0], out[1], devnull}) close(fd);
            const std::string s = std::to_string(seed);
            execl(SOLITAIRE_BINARY, SOLITAIRE_BINARY, "--headless", "--control", "--seed", s.c_str(),
                  "--size", "540x960", "--data-dir", dataDir.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        to_ = fdopen(in[1], "w");
        from_ = fdopen(out[0], "r");
    }
    ~Child() {
        if (pid_ > 0) KillNow();
        if (to_) fclose(to_);
        if (from_) fclose(from_);
    }
    void Send(const std::string& line) {
        std::fputs((line + "\n").c_str(), to_);
        std::fflush(to_);
    }
    json Cmd(const std::string& line) {
        Send(line);
        std::string reply;
        for (int ch; (ch = std::fgetc(from_)) != EOF && ch != '\n';) reply += static_cast<char>(ch);
        return reply.empty() ? json() : json::parse(reply);
    }
    json Game() { return Cmd("state")["state"]["game"]; }
    void Tap(float x, float y) { Cmd("tap " + std::to_string(x) + " " + std::to_string(y)); }
    // On until a deal lies on the table, through the home screen's Classic button.
    json ToTable() {
        for (int i = 0; i < 60; ++i) {
            Cmd("wait 0.5");
            const json g = Game();
            // Before the main scene exists the dump has no game part yet.
            const json b = g.is_object() && g.contains("buttons") ? g["buttons"] : json::object();
            if (b.contains("OnButtonClassisClick"))
                Tap(b["OnButtonClassisClick"]["px"], b["OnButtonClassisClick"]["py"]);
            if (b.contains("NewGame") && b["NewGame"]["interactable"].get<bool>() &&
                !g["chiaBai"].get<bool>())
                return g;
        }
        ADD_FAILURE() << "no deal came to the table";
        return {};
    }
    // The greedy player's next tap, without waiting for it to land.
    void TapNext(const json& g) {
        const testing_support::Move m = testing_support::ChooseMove(g);
        if (m.kind == testing_support::Move::TapStock) {
            Tap(g["stockPx"][0], g["stockPx"][1]);
            return;
        }
        const auto& c = g["cards"][m.card];
        Tap(c["px"], c["py"].get<float>() - kWidth / 8.f * 1.4f / 2.f + 10);
    }
    void KillNow() {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* to_ = nullptr;
    FILE* from_ = nullptr;
};

json Deal(const json& g) {
    return {{"collums", g["collums"]}, {"cardFlip", g["cardFlip"]}, {"stock", g["stock"]},
            {"waste", g["waste"]},     {"undo", g["undo"]},         {"moveCount", g["moveCount"]},
            {"time", g["time"]}};
}

TEST(KillResume, EveryKillComesBackAtTheLastSettledStep) {
    const std::string dir = testing_support::TempDir("kill-resume");
    std::mt19937 rng(20261224);
    json settled, previous;  // the position at rest now, and the one a step before
    int kills = 0, savedClock = -1;
    for (int run = 0; run < 6; ++run) {
        Child child(dir, 100 + run);
        json g = child.ToTable();
        if (run > 0) {
            // The last settled step, to the second of its clock; a kill amid frames may have let the clock
            // run on for what it managed to play.
            json got = Deal(g), want = settled;
            EXPECT_EQ(got["time"], savedClock) << "run " << run;
            got.erase("time"), want.erase("time");
            EXPECT_EQ(got, want) << "run " << run;
            settled = Deal(g);  // play goes on from the clock that came back
        }
        if (run == 5) {
            // Undo across the restart gives the position before the last step.
            const json b = g["buttons"]["Undo"];
            child.Tap(b["px"], b["py"]);
            child.Cmd("frames 40");
            json got = Deal(child.Game()), want = previous;
            for (const char* k : {"time", "moveCount"}) got.erase(k), want.erase(k);
            EXPECT_EQ(got, want);
            break;
        }
        const int steps = std::uniform_int_distribution<int>(2, 8)(rng);
        for (int s = 0; s < steps; ++s) {
            previous = settled.is_null() ? Deal(g) : settled;
            child.TapNext(g);
            child.Cmd("frames 40");
            const json state = child.Cmd("state")["state"];
            g = state["game"];
            settled = Deal(g);
            // The clock as written when the step came to rest, between the two dumps; a step that changed
            // nothing (a tap no card could follow) writes nothing.
            const auto saved = DealText::Read(state["store"].value("SAVED_DEAL", ""));
            ASSERT_TRUE(saved) << "run " << run << " step " << s;
            json a = settled, b = previous;
            a.erase("time"), b.erase("time");
            if (a == b) {
                EXPECT_EQ(saved->Time, savedClock);
            } else {
                EXPECT_GE(saved->Time, previous["time"].get<int>());
                EXPECT_LE(saved->Time, settled["time"].get<int>());
            }
            savedClock = saved->Time;
        }
        switch (kills++ % 3) {
            case 0:  // at rest
                break;
            case 1:  // a tap whose move is still flying
                child.TapNext(g);
                child.Cmd("frames " + std::to_string(std::uniform_int_distribution<int>(0, 2)(rng)));
                break;
            case 2:  // somewhere in a stretch of frames
                child.Send("frames 90");
                std::this_thread::sleep_for(
                    std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
                break;
        }
        child.KillNow();
    }
    ASSERT_GT(settled["undo"].size(), 6u);
    EXPECT_GT(settled["time"].get<int>(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
