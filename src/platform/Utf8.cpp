// Turns any bytes into valid UTF-8, replacing what is not well formed.
#include "platform/Utf8.h"

#include <cstddef>
#include <cstdint>

namespace plat {

std::string ToValidUtf8(const std::string& in, bool replaceNul) {
    std::string out;
    out.reserve(in.size());
    const auto* p = reinterpret_cast<const unsigned char*>(in.data());
    const size_t n = in.size();
    for (size_t i = 0; i < n;) {
        const unsigned char c = p[i];
        // The length comes from the lead byte's top bits; a stray continuation byte or anything
        // from 0xF8 up gets 0 and is replaced.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
        bool good = len > 0 && i + len <= n && !(replaceNul && c == 0);
        for (size_t k = 1; good && k < len; ++k) good = (p[i + k] & 0xc0) == 0x80;
        if (good && len > 1) {
            // The mask keeps the lead byte's payload bits: for E2 82 AC it is 0x0f, leaving 2, and
            // the two tails make 0x20AC.
            uint32_t cp = c & (0x7f >> len);
            for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (p[i + k] & 0x3f);
            // Smallest code point per length, which rejects overlong forms: C0 80 decodes to 0,
            // below 0x80.
            static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            good = cp >= kMin[len] && cp <= 0x10ffff && (cp < 0xd800 || cp > 0xdfff);
        }
        if (good) {
            out.append(in, i, len);
            i += len;
        } else {
            out += "\xEF\xBF\xBD";
            // Skipping one byte only keeps a valid character that follows a broken lead.
            ++i;
        }
    }
    return out;
}

}  // namespace plat
