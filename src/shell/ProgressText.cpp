/*
 * Converts the arcade progress between its stored text and the table of level records. Parse
 * splits by map, then by level, then by field, and Write joins the table in the same order. Parse
 * delivers either the whole table or an empty one, so a caller never works with part of it.
 */
#include "shell/ProgressText.h"

#include <algorithm>
#include <charconv>

namespace progress_text {
namespace {

// Empty pieces are kept, so a text that begins with the separator yields an empty first piece:
// "*a*b" gives "", "a" and "b". That is why both loops in Parse start at index 1.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(sep, from);
        pieces.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return pieces;
        from = at + 1;
    }
}

// A decimal integer as the writer makes it: digits only, no sign, fitting an int.
bool Number(const std::string& s, int& out) {
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // from_chars would accept a minus sign, but the digit test has already refused it. What can
    // still fail here is overflow, as with 2147483648.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

}  // namespace

std::string Fresh(int maps, int levelsPerMap) {
    std::string text;
    for (int m = 0; m < maps; ++m) {
        text += '*';
        for (int j = 0; j < levelsPerMap; ++j) text += m == 0 && j == 0 ? "+1-0-0" : "+0-0-0";
    }
    return text;
}

bool Parse(const std::string& text, Maps& out, std::string& why) {
    out.clear();
    const std::vector<std::string> blocks = Split(text, '*');
    for (size_t k = 1; k < blocks.size(); ++k) {
        std::vector<MapDataRef> levels;
        const std::vector<std::string> entries = Split(blocks[k], '+');
        for (size_t j = 1; j < entries.size(); ++j) {
            const std::vector<std::string> parts = Split(entries[j], '-');
            int open = 0, star = 0, score = 0;
            // The minus sign is the field separator, so "1--3-0" has an empty second field and is
            // refused.
            if (parts.size() < 3 || !Number(parts[0], open) || !Number(parts[1], star) ||
                !Number(parts[2], score)) {
                why = "map " + std::to_string(k) + " level " + std::to_string(j) + " reads \"" +
                      entries[j].substr(0, 40) + "\"";
                out.clear();
                return false;
            }
            // A level has at most three stars; more can only come from a hand-edited text.
            levels.push_back(std::make_shared<MapData>(static_cast<int>(j), open, std::min(star, 3), score));
        }
        // Keys count up from 1 without a gap, as Write expects.
        out[static_cast<int>(k)] = std::move(levels);
    }
    return true;
}

std::string Write(const Maps& maps) {
    std::string text;
    // Stops at the first missing key, so maps behind a gap in the numbering would not be written.
    for (int k = 1; k <= static_cast<int>(maps.size()); ++k) {
        auto it = maps.find(k);
        if (it == maps.end()) break;
        text += '*';
        for (const MapDataRef& d : it->second)
            text += '+' + std::to_string(d->IsLock ? 0 : 1) + '-' + std::to_string(d->Star) + '-' +
                    std::to_string(d->Score);
    }
    return text;
}

}  // namespace progress_text
