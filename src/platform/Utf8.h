#pragma once
// Cleaning of outside text into valid UTF-8, for JSON (which throws on bad bytes) and for cairo (which
// stops drawing after one).
#include <string>

namespace plat {

// Keeps valid UTF-8 and puts U+FFFD for every byte that does not start a well-formed sequence; with
// replaceNul, a NUL byte becomes U+FFFD as well (cairo would end the text there).
std::string ToValidUtf8(const std::string& in, bool replaceNul = false);

}  // namespace plat
