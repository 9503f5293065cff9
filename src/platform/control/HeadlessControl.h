#pragma once
// The line protocol that drives a headless game: one command per input line, exactly one JSON object
// per reply line. See docs/control.md.
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace plat {

class Runtime;

class HeadlessControl {
  public:
    explicit HeadlessControl(Runtime& rt) : rt_(rt) {}
    // Reads commands until end of input or "quit"; returns the process status.
    int Run(std::istream& in, std::ostream& out);
    // Executes one command line; sets quit when the line asked to stop.
    nlohmann::json Execute(const std::string& line, bool& quit);

    static constexpr double kFrameSeconds = 1.0 / 60.0;

  private:
    void Frames(long n);
    Runtime& rt_;
};

}  // namespace plat
