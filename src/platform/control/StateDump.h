#pragma once
// The state dump of the headless control: every active node that draws or takes touches, the settings
// store, and what was played, opened and logged since the previous dump.
#include <nlohmann/json.hpp>

namespace plat {

class Runtime;

nlohmann::json DumpNodes(Runtime& rt);
nlohmann::json DumpState(Runtime& rt);

}  // namespace plat
