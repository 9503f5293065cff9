#pragma once
// Cleaning of stored texts into valid UTF-8, so they can always go into JSON.
#include <string>

namespace plat {

// Keeps valid UTF-8 and puts U+FFFD for every byte that does not start a well-formed sequence (stored
// texts may hold any bytes; the JSON writer throws on invalid UTF-8).
std::string ToValidUtf8(const std::string& in);

}  // namespace plat
