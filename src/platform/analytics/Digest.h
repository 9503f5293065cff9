#pragma once
// SHA-256, for writing personal identifiers to logs only as a short digest that cannot be turned back.
#include <string>

namespace plat {

// The SHA-256 of `data` in lower-case hexadecimal (64 characters).
std::string Sha256Hex(const std::string& data);
// The first 12 hexadecimal characters of it: enough to tell devices apart in a log.
std::string ShortDigest(const std::string& data);

}  // namespace plat
