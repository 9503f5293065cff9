#pragma once
// The `game` object of the headless state dump: the board model, stock and waste, history, hints, the
// play screen's counters, open popups, visible buttons and every card view. See docs/control.md.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace plat {
class Scene;
class UiButton;
}  // namespace plat

namespace app {

// Buttons by the handler each calls; buttons of different screens may share a handler name.
nlohmann::json DumpGame(plat::Scene& scene, const std::multimap<std::string, plat::UiButton*>& buttons);

}  // namespace app
