/*
 * Drives a game from text commands and answers each with a JSON object. Run reads lines from a
 * stream and passes them to Execute, which splits a line into words, checks the arguments and
 * carries out the one matching command on the Runtime. Frames steps the game by a fixed 1/60 s, so
 * the result does not depend on real time between commands. Finger and key commands go into the
 * Input queue; apart from "tap" they run no frames, so a "frames" or "wait" has to follow before
 * the game steps with them.
 */
#include "platform/control/HeadlessControl.h"

#include <chrono>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/Input.h"
#include "platform/QuitSignals.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "platform/control/StateDump.h"

namespace plat {
namespace {
constexpr long kMaxFramesPerCommand = 60L * 60 * 60;  // an hour of virtual time
constexpr size_t kMaxLine = 4096;
constexpr double kMaxSleepSeconds = 30;

nlohmann::json Error(const std::string& what) {
    return {{"ok", false}, {"error", what}};
}

// Accepts a word only when all of it is one finite number: "12" reads to the end and passes, while
// "12px" stops at the p and fails. The caller must not use out after false.
bool ParseNumber(const std::string& s, double& out) {
    if (s.empty() || s.size() > 64) return false;
    std::istringstream is(s);
    is >> out;
    return !is.fail() && is.eof() && std::isfinite(out);
}
}  // namespace

// The quit checks run before each step, so a quit during one frame cancels the rest. The reply may
// then follow fewer frames than were asked for; its "frame" field shows where the game stands.
void HeadlessControl::Frames(long n) {
    for (long i = 0; i < n && !rt_.quitRequested() && !QuitSignals::Requested(); ++i) rt_.Step(kFrameSeconds);
}

// Sets quit only for a valid "quit" and otherwise leaves it as the caller had it. Bad input gives
// an error reply, not an exception.
nlohmann::json HeadlessControl::Execute(const std::string& line, bool& quit) {
    if (line.size() > kMaxLine) return Error("line too long");
    std::istringstream is(line);
    std::vector<std::string> words;
    for (std::string w; is >> w;) words.push_back(w);
    if (words.empty()) return Error("empty command");
    const std::string& cmd = words[0];
    // A lambda, so that frame and time are read when the reply is built, after the command has run
    // its frames.
    auto ok = [&]() {
        return nlohmann::json{
            {"ok", true}, {"frame", Time::frameCount()}, {"time", Time::realtimeSinceStartup()}};
    };
    // Counts the arguments without the command word.
    auto argc = [&](size_t n) { return words.size() == n + 1; };

    if (cmd == "frames" || cmd == "wait") {
        double v;
        if (!argc(1) || !ParseNumber(words[1], v) || v < 0) return Error(cmd + " needs one number >= 0");
        // "wait" rounds to the nearest frame: 0.05 s is 3 frames, 0.01 s is 0.6 and becomes 1, and
        // 0.005 s is 0.3 and runs none. "frames" is not rounded, so 2.5 is refused below.
        const double frames = cmd == "frames" ? v : std::round(v / kFrameSeconds);
        // The limit is tested on the double, before the cast to long, so a huge number cannot
        // overflow it.
        if (frames != std::floor(frames) || frames > kMaxFramesPerCommand)
            return Error(cmd == "frames" ? "frames needs a whole number up to 216000"
                                         : "wait is at most 3600 s");
        Frames(static_cast<long>(frames));
        return ok();
    }
    if (cmd == "sleep") {  // real time for work beside the game (a download) to come back; no frames
        double v;
        if (!argc(1) || !ParseNumber(words[1], v) || v < 0 || v > kMaxSleepSeconds)
            return Error("sleep needs one number from 0 to 30");
        std::this_thread::sleep_for(std::chrono::duration<double>(v));
        return ok();
    }
    if (cmd == "down" || cmd == "move" || cmd == "up" || cmd == "tap") {
        double x, y;
        if (!argc(2) || !ParseNumber(words[1], x) || !ParseNumber(words[2], y))
            return Error(cmd + " needs X Y in window pixels");
        const Vec2 p{static_cast<float>(x), static_cast<float>(y)};
        Input& in = Input::Get();
        if (cmd == "down")
            in.QueueFinger({FingerEvent::Down, p});
        else if (cmd == "move")
            in.QueueFinger({FingerEvent::Move, p});
        else if (cmd == "up")
            in.QueueFinger({FingerEvent::Up, p});
        else {
            // A frame runs between down and up, so the two events do not fall into the same frame.
            // A tap therefore always asks for two frames.
            in.QueueFinger({FingerEvent::Down, p});
            Frames(1);
            in.QueueFinger({FingerEvent::Up, p});
            Frames(1);
        }
        return ok();
    }
    if (cmd == "key") {
        if (!argc(1)) return Error("key needs a name");
        std::string name = words[1];
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which bytes above 127 can be.
        for (auto& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        Input::Get().QueueKey(name);
        return ok();
    }
    if (cmd == "state") {
        if (!argc(0)) return Error("state takes no arguments");
        return {{"ok", true}, {"state", DumpState(rt_)}};
    }
    if (cmd == "shot") {
        if (words.size() < 2) return Error("shot needs a file name");
        // The name is the rest of the line after the command word, so it may hold blanks.
        size_t start = line.find(cmd) + cmd.size();
        while (start < line.size() && std::isspace(static_cast<unsigned char>(line[start]))) ++start;
        // For "shot  my pic.png " this gives "my pic.png": blanks inside the name stay, those
        // around it go. The search finds the command itself, since only blanks can stand before
        // it.
        std::string path = line.substr(start);
        while (!path.empty() && std::isspace(static_cast<unsigned char>(path.back()))) path.pop_back();
        if (!rt_.Screenshot(path)) return Error("could not write " + path);
        nlohmann::json r = ok();
        r["file"] = path;
        return r;
    }
    if (cmd == "resize") {
        double w, h;
        if (!argc(2) || !ParseNumber(words[1], w) || !ParseNumber(words[2], h) || w != std::floor(w) ||
            h != std::floor(h) || w < 120 || h < 120 || w > 8192 || h > 8192)
            return Error("resize needs WIDTH HEIGHT in whole pixels, 120..8192");
        rt_.Resize(static_cast<int>(w), static_cast<int>(h));
        return ok();
    }
    if (cmd == "quit") {
        if (!argc(0)) return Error("quit takes no arguments");
        // Run still writes the reply to this line, then stops before reading another.
        quit = true;
        return ok();
    }
    return Error("unknown command: " + cmd.substr(0, 64));
}

int HeadlessControl::Run(std::istream& in, std::ostream& out) {
    std::string line;
    bool quit = false;
    // A signal breaks the wait for the next line; the loop then ends as at the end of input.
    QuitSignals::SetWaker([] { QuitSignals::WakeMainThread(); });
    // Clears the waker however Run is left, by return or by exception.
    struct Unset {
        ~Unset() { QuitSignals::SetWaker({}); }
    } unset;
    // The quit tests stand before getline, so the loop does not block on another line once the end
    // has been asked for.
    while (!quit && !rt_.quitRequested() && !QuitSignals::Requested() && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        nlohmann::json reply;
        try {
            // An exception becomes an error reply, which keeps one reply per line and lets the
            // session go on.
            reply = Execute(line, quit);
        } catch (const std::exception& e) {
            reply = Error(std::string("internal error: ") + e.what());
        }
        // Replacement of invalid UTF-8 keeps a reply line valid JSON whatever text the game holds.
        out << reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    }
    return 0;
}

}  // namespace plat
