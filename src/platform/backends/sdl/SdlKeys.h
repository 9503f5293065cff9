#pragma once
// Lower-case key names as the game and the headless control use them ("escape", "space", "c").
#include <SDL.h>

#include <string>

namespace plat {

inline std::string KeyName(SDL_Keycode key) {
    if (key == SDLK_AC_BACK) return "escape";
    std::string name = SDL_GetKeyName(key);
    for (auto& ch : name) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    return name;
}

}  // namespace plat
