#include "solver/Position.h"

#include <algorithm>

namespace solver {
namespace {
uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
}  // namespace

int Position::FaceDownCount() const {
    int n = 0;
    for (int c = 0; c < kColumns; ++c) n += down[c];
    return n;
}

int Position::CanonicalWaste(int at, int length) const {
    // Taps are free. In draw one every boundary is reached from every other; in draw three the
    // boundaries met from 0 form a cycle, and a boundary off that cycle is left for good by the taps.
    if (!drawThree) return 0;
    int w = 0;
    for (int step = 0; step <= length; ++step) {
        if (w == at) return 0;
        w = AfterTap(w, length);
        if (w == 0) break;
    }
    return at;
}

uint32_t Position::BoundariesReaching(int canonical, int length) const {
    if (!drawThree) return 0;
    uint32_t from = 0;
    if (canonical != 0) {
        // Off the cycle: the taps that come to it, back from it one by one (three cards a draw, or
        // the last one or two); none of these lies on the cycle, or it would too.
        for (uint32_t todo = 1u << canonical; todo;) {
            const int w = __builtin_ctz(todo);
            todo &= ~(1u << w);
            for (const int b : {w - 3, w - 1}) {
                if (b < 0 || AfterTap(b, length) != w || (from >> b & 1)) continue;
                from |= 1u << b;
                todo |= 1u << b;
            }
        }
        return from;
    }
    // On the cycle: every boundary off it.
    for (int b = 1; b <= length; ++b) from |= 1u << b;
    for (int w = 0;;) {
        from &= ~(1u << w);
        w = AfterTap(w, length);
        if (w == 0) break;
    }
    return from;
}

uint64_t Position::ColumnMixAfter(int c, int keep, int downCount, const uint8_t* add, int addCount) const {
    // Ten cards to a word, six bits each (never 0, so the count shows), the words folded in by a
    // multiply: a short chain of shifts rather than one multiply a card.
    uint64_t h = 0x51ed270b27a4c3d1ull + static_cast<uint64_t>(downCount), word = 0;
    int inWord = 0;
    auto put = [&](int card) {
        word = word << 6 | static_cast<uint64_t>(card + 1);
        if (++inWord == 10) {
            h = (h ^ word) * 0x100000001b3ull;
            word = 0;
            inWord = 0;
        }
    };
    for (int i = 0; i < keep; ++i) put(col[c][i]);
    for (int i = 0; i < addCount; ++i) put(add[i]);
    return Mix(h ^ word);
}

uint64_t Position::ColumnMix(int c) const {
    return ColumnMixAfter(c, len[c], down[c], nullptr, 0);
}

uint64_t Position::RestMixAfter(const std::array<uint8_t, kSuits>& piles, int length, int at) const {
    uint64_t rest = piles[0] | piles[1] << 4 | piles[2] << 8 | piles[3] << 12;
    rest |= static_cast<uint64_t>(length) << 24;
    return Mix(rest ^ 0x2545f4914f6cdd1dull) ^ static_cast<uint64_t>(CanonicalWaste(at, length))
                                                   << kBoundaryShift;
}

uint64_t Position::RestMix() const {
    return RestMixAfter(home, talonLen, waste);
}

uint64_t Position::Key() const {
    uint64_t sum = 0;
    for (int c = 0; c < kColumns; ++c) sum += ColumnMix(c);
    return sum ^ RestMix();
}

bool Position::Valid() const {
    std::array<int, GameData::NUMBER_CARD> seen{};
    for (int s = 0; s < kSuits; ++s) {
        if (home[s] > 13) return false;
        for (int r = 0; r < home[s]; ++r) ++seen[r * 4 + s];
    }
    for (int c = 0; c < kColumns; ++c) {
        if (len[c] > kMaxColumn || down[c] > len[c] || (len[c] > 0 && down[c] == len[c])) return false;
        for (int i = 0; i < len[c]; ++i) {
            if (col[c][i] >= GameData::NUMBER_CARD) return false;
            ++seen[col[c][i]];
            if (i > down[c] && !FitsOn(col[c][i], col[c][i - 1])) return false;
        }
    }
    if (talonLen > kMaxTalon || waste > talonLen) return false;
    for (int i = 0; i < talonLen; ++i) {
        if (talon[i] >= GameData::NUMBER_CARD) return false;
        ++seen[talon[i]];
    }
    return std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; });
}

bool FromEngine(const EngineBoard& board, Position& out, FoundationSlots& slots) {
    out = Position{};
    out.drawThree = board.drawThree;
    slots.fill(-1);
    for (int c = 0; c < kColumns; ++c) {
        const std::vector<int>& list = board.collums[c];
        if (static_cast<int>(list.size()) > kMaxColumn || board.cardFlip[c] < 0 ||
            board.cardFlip[c] > static_cast<int>(list.size()))
            return false;
        out.len[c] = static_cast<uint8_t>(list.size());
        out.down[c] = static_cast<uint8_t>(board.cardFlip[c]);
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] < 0 || list[i] >= GameData::NUMBER_CARD) return false;
            out.col[c][i] = static_cast<uint8_t>(list[i]);
        }
    }
    for (int f = kColumns; f < GameData::TOTAL_COLLUM; ++f) {
        const std::vector<int>& list = board.collums[f];
        if (list.empty()) continue;
        const int suit = Suit(list[0]);
        if (slots[suit] != -1 || list.size() > 13) return false;
        for (size_t r = 0; r < list.size(); ++r)
            if (list[r] != static_cast<int>(r) * 4 + suit) return false;
        slots[suit] = f;
        out.home[suit] = static_cast<uint8_t>(list.size());
    }
    if (board.waste.size() + board.stock.size() > kMaxTalon) return false;
    for (int v : board.waste) out.talon[out.talonLen++] = static_cast<uint8_t>(v);
    for (auto it = board.stock.rbegin(); it != board.stock.rend(); ++it)
        out.talon[out.talonLen++] = static_cast<uint8_t>(*it);
    out.waste = static_cast<uint8_t>(board.waste.size());
    for (int i = 0; i < out.talonLen; ++i)
        if (out.talon[i] >= GameData::NUMBER_CARD) return false;
    return out.Valid();
}

}  // namespace solver
