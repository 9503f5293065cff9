#pragma once
// Runs the game binary with arguments and a script on stdin; gives back status, stdout lines, stderr.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
    int status = -1;
    std::vector<std::string> lines;
    std::string err;
    nlohmann::json Reply(size_t i) const { return nlohmann::json::parse(lines.at(i)); }
};

inline std::string TempDir(const std::string& tag) {
    auto base =
        std::filesystem::temp_directory_path() /
        ("solitaire-test-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
    std::filesystem::create_directories(base);
    return base.string();
}

inline std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline ProcessResult RunGame(const std::vector<std::string>& args, const std::string& input = "") {
    const std::string dir = TempDir("proc");
    const std::string in = dir + "/in.txt", out = dir + "/out.txt", err = dir + "/err.txt";
    std::ofstream(in) << input;
    // The child works in the temporary folder, so a relative file name it writes (a screenshot) and a
    // default data folder land there and go with it.
    std::string cmd =
        "cd " + Quote(dir) + " && XDG_DATA_HOME=" + Quote(dir + "/data") + " " + Quote(SOLITAIRE_BINARY);
    for (auto& a : args) cmd.append(" ").append(Quote(a));
    cmd.append(" <").append(Quote(in)).append(" >").append(Quote(out)).append(" 2>").append(Quote(err));
    ProcessResult r;
    const int raw = std::system(cmd.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream o(out);
    for (std::string line; std::getline(o, line);) r.lines.push_back(line);
    std::stringstream e;
    e << std::ifstream(err).rdbuf();
    r.err = e.str();
    std::filesystem::remove_all(dir);
    return r;
}

}  // namespace testing_support
