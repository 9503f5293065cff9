#pragma once
// Finds and prepares the folder where the game keeps its settings, log and other files.
#include <optional>
#include <string>

namespace plat {

// The folder is `flagValue` when it is not empty, else $XDG_DATA_HOME/solitaire (when that variable holds
// an absolute path), else ~/.local/share/solitaire. Missing folders are created (mode 0700). Returns the
// absolute path of a folder that exists and takes new files, or nullopt with a one-line `error`.
std::optional<std::string> ResolveDataDir(const std::string& flagValue, std::string& error);

}  // namespace plat
