#include "solver/Moves.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace solver {
namespace {
constexpr int kKing = 12;

void TurnUp(Position& p, int c) {
    if (p.down[c] > 0 && p.len[c] <= p.down[c]) --p.down[c];
}

int TakeTalon(Position& p, int wasteAt) {
    const int at = wasteAt - 1;
    const int card = p.talon[at];
    for (int i = at; i + 1 < p.talonLen; ++i) p.talon[i] = p.talon[i + 1];
    --p.talonLen;
    p.waste = static_cast<uint8_t>(at);
    return card;
}

void Push(Position& p, int c, int card) {
    p.col[c][p.len[c]++] = static_cast<uint8_t>(card);
}

// The talon's places holding card a or b, a bit each: the talon is scanned for a top's guests at
// most positions with a need, so all of its places are compared at once where the machine can.
uint32_t TalonPlaces(const Position& p, int a, int b) {
    static_assert(kMaxTalon == 24);
    uint32_t found = 0;
#if defined(__SSE2__)
    const __m128i ca = _mm_set1_epi8(static_cast<char>(a)), cb = _mm_set1_epi8(static_cast<char>(b));
    auto match = [&](int from) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p.talon.data() + from));
        return static_cast<uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, ca), _mm_cmpeq_epi8(v, cb))));
    };
    found = match(0) | match(kMaxTalon - 16) << (kMaxTalon - 16);
#else
    for (int i = 0; i < p.talonLen; ++i)
        found |= static_cast<uint32_t>(p.talon[i] == a || p.talon[i] == b) << i;
#endif
    return found & ((1u << p.talonLen) - 1);  // the places past the talon's end hold old cards
}

}  // namespace

namespace {
// The other cards that would make `card` safe at home are there.
bool SafeRank(const Position& p, int card) {
    const int r = Rank(card);
    if (r <= 1) return true;
    const int s = Suit(card);
    const int other = s ^ 1;  // suits 0 and 1 share a colour, 2 and 3 the other
    const int oppA = s < 2 ? 2 : 0, oppB = oppA + 1;
    return p.home[oppA] >= r && p.home[oppB] >= r && p.home[other] >= r - 1;
}
}  // namespace

bool SafeHome(const Position& p, int card) {
    return p.GoesHome(card) && SafeRank(p, card);
}

bool HomeAndBack(const Position& p, int c) {
    const int n = p.len[c];
    if (n == 0 || !p.GoesHome(p.col[c][n - 1])) return false;
    // On a face-up card (its host), or a king alone on an empty column: the move home can be undone.
    return n - 1 > p.down[c] || (n == 1 && Rank(p.col[c][0]) == kKing);
}

int MovedCard(const Position& p, const Move& m) {
    switch (m.kind) {
        case MoveKind::ColumnToColumn:
        case MoveKind::ColumnToHome:
            return p.col[m.from][m.index];
        case MoveKind::TalonToColumn:
        case MoveKind::TalonToHome:
            return p.talon[m.wasteAt - 1];
        case MoveKind::HomeToColumn:
            return (p.home[m.from] - 1) * 4 + m.from;
    }
    return -1;
}

void Apply(Position& p, const Move& m) {
    switch (m.kind) {
        case MoveKind::ColumnToColumn: {
            const int n = p.len[m.from] - m.index;
            for (int i = 0; i < n; ++i) Push(p, m.to, p.col[m.from][m.index + i]);
            p.len[m.from] = m.index;
            TurnUp(p, m.from);
            break;
        }
        case MoveKind::ColumnToHome: {
            const int card = p.col[m.from][--p.len[m.from]];
            ++p.home[Suit(card)];
            TurnUp(p, m.from);
            break;
        }
        case MoveKind::TalonToColumn:
            Push(p, m.to, TakeTalon(p, m.wasteAt));
            break;
        case MoveKind::TalonToHome:
            ++p.home[Suit(TakeTalon(p, m.wasteAt))];
            break;
        case MoveKind::HomeToColumn: {
            const int card = (p.home[m.from] - 1) * 4 + m.from;
            --p.home[m.from];
            Push(p, m.to, card);
            break;
        }
    }
}

uint64_t KeyAfter(const Position& p, const std::array<uint64_t, kColumns>& mix, uint64_t columns,
                  uint64_t rest, Move& m) {
    // Column c cut to `keep` cards (a face-down card under them turns up) with `add` put on it.
    auto column = [&](int c, int keep, const uint8_t* add, int addCount) {
        const int down = p.down[c] > 0 && keep <= p.down[c] ? p.down[c] - 1 : p.down[c];
        const uint64_t now = p.ColumnMixAfter(c, keep, down, add, addCount);
        columns += now - mix[c];
        return now;
    };
    std::array<uint8_t, kSuits> home = p.home;
    switch (m.kind) {
        case MoveKind::ColumnToColumn:
            m.toMix = column(m.to, p.len[m.to], &p.col[m.from][m.index], p.len[m.from] - m.index);
            m.fromMix = column(m.from, m.index, nullptr, 0);
            return columns ^ rest;
        case MoveKind::ColumnToHome:
            ++home[Suit(p.col[m.from][m.index])];
            m.fromMix = column(m.from, m.index, nullptr, 0);
            return columns ^ p.RestMixAfter(home, p.talonLen, p.waste);
        case MoveKind::TalonToColumn:
            m.toMix = column(m.to, p.len[m.to], &p.talon[m.wasteAt - 1], 1);
            return columns ^ p.RestMixAfter(home, p.talonLen - 1, m.wasteAt - 1);
        case MoveKind::TalonToHome:
            ++home[Suit(p.talon[m.wasteAt - 1])];
            return columns ^ p.RestMixAfter(home, p.talonLen - 1, m.wasteAt - 1);
        case MoveKind::HomeToColumn: {
            const uint8_t card = static_cast<uint8_t>((p.home[m.from] - 1) * 4 + m.from);
            --home[m.from];
            m.toMix = column(m.to, p.len[m.to], &card, 1);
            return columns ^ p.RestMixAfter(home, p.talonLen, p.waste);
        }
    }
    return 0;
}

bool GenerateMoves(const Position& p, const Need& need, std::vector<Move>& out) {
    const size_t first = out.size();
    using K = Need::Kind;
    // Does a move meet the need? `to` is -1 for a move home, `from` -1 for a move from the talon or
    // a foundation.
    auto meets = [&](int from, int to, int card) {
        switch (need.kind) {
            case K::None:
                return true;
            case K::UseTop:
                return from == need.column || to == need.column;
            case K::King:
                return to == need.column && Rank(card) == kKing;
            case K::OntoReturned:
                return to == need.column;
        }
        return true;
    };
    auto add = [&](Move m) { out.push_back(m); };
    if (need.kind == K::None) {
        // A safe move home is taken alone.
        for (int c = 0; c < kColumns; ++c) {
            if (p.len[c] && (SafeHome(p, p.Top(c)) || HomeAndBack(p, c))) {
                Move m;
                m.kind = MoveKind::ColumnToHome;
                m.from = static_cast<uint8_t>(c);
                m.index = static_cast<uint8_t>(p.len[c] - 1);
                add(m);
                return true;
            }
        }
        // In draw three taking a waste card changes which cards the taps reach, so only in draw one
        // is the waste's top as safe as a column's.
        if (!p.drawThree && p.waste > 0 && SafeHome(p, p.talon[p.waste - 1])) {
            Move m;
            m.kind = MoveKind::TalonToHome;
            m.wasteAt = p.waste;
            add(m);
            return true;
        }
    }
    // Columns that take `card`; a king is offered one empty column (they are all alike), or the one
    // the need names.
    // For each card, the columns whose top takes it; and the one empty column a king is offered.
    std::array<uint8_t, GameData::NUMBER_CARD> takes{};
    uint64_t taken = 0;  // the cards some column's top takes, a bit each
    int emptyColumn = -1;
    for (int d = 0; d < kColumns; ++d) {
        if (p.len[d] >= kMaxColumn) continue;
        if (p.len[d] == 0) {
            if (need.kind == K::King ? d == need.column : emptyColumn < 0) emptyColumn = d;
            continue;
        }
        const int top = p.Top(d), r = Rank(top);
        if (r == 0) continue;
        const int opp = Colour(top) == 0 ? 2 : 0;  // the suits of the other colour
        takes[(r - 1) * 4 + opp] |= static_cast<uint8_t>(1 << d);
        takes[(r - 1) * 4 + opp + 1] |= static_cast<uint8_t>(1 << d);
        taken |= uint64_t{3} << ((r - 1) * 4 + opp);
    }
    auto targets = [&](int card, int except, auto&& f) {
        unsigned mask = takes[card];
        if (Rank(card) == kKing && emptyColumn >= 0) mask |= 1u << emptyColumn;
        if (except >= 0) mask &= ~(1u << except);
        for (int d = 0; mask; ++d, mask >>= 1)
            if (mask & 1) f(d);
    };

    // With the top of a column to be used, or a card just back from its foundation to be covered,
    // the other columns, the talon and the foundations give only moves onto that top (and the
    // returned card's suit its next card back): only its two guests (one rank lower, the other
    // colour) are looked at.
    const bool ontoOnly = (need.kind == K::UseTop || need.kind == K::OntoReturned) && p.len[need.column] > 0;
    int guestA = -1, guestB = -1;
    if (ontoOnly) {
        const int top = p.Top(need.column), r = Rank(top);
        if (r > 0 && ((takes[(r - 1) * 4 + (Colour(top) == 0 ? 2 : 0)] >> need.column) & 1)) {
            guestA = (r - 1) * 4 + (Colour(top) == 0 ? 2 : 0);
            guestB = guestA + 1;
        }
    }
    auto guest = [&](int card) { return card == guestA || card == guestB; };
    for (int c = 0; c < kColumns; ++c) {
        const int n = p.len[c];
        if (need.kind == K::OntoReturned && c == need.column) continue;  // nothing leaves it
        if (ontoOnly && c != need.column) {
            // A column's face-up cards are a run down from its first one, one rank a card: a guest,
            // if there, lies where its rank puts it.
            if (guestA < 0 || n == 0) continue;
            const int i = p.down[c] + Rank(p.col[c][p.down[c]]) - Rank(guestA);
            if (i >= p.down[c] && i < n && guest(p.col[c][i])) {
                Move m;
                m.kind = MoveKind::ColumnToColumn;
                m.from = static_cast<uint8_t>(c);
                m.index = static_cast<uint8_t>(i);
                m.to = need.column;
                m.score = static_cast<int16_t>(i == p.down[c] && p.down[c] > 0 ? 90 + p.down[c]
                                               : i == 0                        ? 20
                                                                               : 5);
                add(m);
            }
            continue;
        }
        // A king heads a face-up run: only the first face-up card can meet a king's need.
        const int last = need.kind == K::King ? std::min(n, p.down[c] + 1) : n;
        for (int i = p.down[c]; i < last; ++i) {
            const int card = p.col[c][i];
            const bool turnsUp = i == p.down[c] && p.down[c] > 0;
            if (i == n - 1 && p.GoesHome(card) && meets(c, -1, card)) {
                Move m;
                m.kind = MoveKind::ColumnToHome;
                m.from = static_cast<uint8_t>(c);
                m.index = static_cast<uint8_t>(i);
                m.score = static_cast<int16_t>(turnsUp ? 100 + p.down[c] : 60);
                add(m);
            }
            if (i == 0 && Rank(card) == kKing) continue;  // a king at the bottom has its column already
            targets(card, c, [&](int d) {
                if (!meets(c, d, card)) return;
                Move m;
                m.kind = MoveKind::ColumnToColumn;
                m.from = static_cast<uint8_t>(c);
                m.index = static_cast<uint8_t>(i);
                m.to = static_cast<uint8_t>(d);
                if (turnsUp)
                    m.score = static_cast<int16_t>(90 + p.down[c]);
                else if (i == 0)
                    m.score = 20;  // empties a column
                else
                    m.score = 5;
                add(m);
            });
        }
    }

    // The talon: every card the taps bring to the waste's top, fewest taps first. With a top to
    // be used, most positions have neither of its guests in the talon: a plain look first.
    bool talonMoves = p.talonLen > 0;
    std::array<int, 2> guestAt{};  // with a top to be used: the guests' places in the talon, 1 up
    int guestsIn = 0;
    if (talonMoves && ontoOnly) {
        uint32_t places = guestA >= 0 ? TalonPlaces(p, guestA, guestB) : 0;
        for (; places; places &= places - 1) guestAt[guestsIn++] = __builtin_ctz(places) + 1;
        talonMoves = guestsIn > 0;
    }
    if (talonMoves) {
        // Only a card that could go somewhere gives a move: one some top takes, a king with an empty
        // column, the next card of its suit; with a top to be used, its guests alone.
        uint64_t wanted = 0;
        if (ontoOnly) {
            wanted = uint64_t{3} << guestA;
        } else {
            wanted = emptyColumn >= 0 ? uint64_t{0xf} << (kKing * 4) : 0;
            if (need.kind != K::King) {
                wanted |= taken;
                for (int s = 0; s < kSuits; ++s)
                    if (p.home[s] <= kKing) wanted |= uint64_t{1} << (p.home[s] * 4 + s);
            }
        }
        auto talonCard = [&](int w, int taps) __attribute__((always_inline)) {
            const int card = p.talon[w - 1];
            if (!(wanted >> card & 1)) return;
            const int cost = std::min(taps, 40);
            if (p.GoesHome(card) && meets(-1, -1, card)) {
                Move m;
                m.kind = MoveKind::TalonToHome;
                m.taps = static_cast<uint8_t>(taps);
                m.wasteAt = static_cast<uint8_t>(w);
                m.score = static_cast<int16_t>(55 - cost);
                add(m);
            }
            targets(card, -1, [&](int d) {
                if (!meets(-1, d, card)) return;
                Move m;
                m.kind = MoveKind::TalonToColumn;
                m.to = static_cast<uint8_t>(d);
                m.taps = static_cast<uint8_t>(taps);
                m.wasteAt = static_cast<uint8_t>(w);
                m.score = static_cast<int16_t>(40 - cost);
                add(m);
            });
        };
        if (!p.drawThree) {
            // Draw one: tap by tap from the boundary to the stock's end, the waste turned over, then
            // up to the boundary again.
            const int waste = p.waste, length = p.talonLen;
            auto taps = [&](int w) { return w >= waste ? w - waste : length - waste + 1 + w; };
            if (ontoOnly) {
                if (guestsIn == 2 && taps(guestAt[1]) < taps(guestAt[0])) std::swap(guestAt[0], guestAt[1]);
                for (int k = 0; k < guestsIn; ++k) talonCard(guestAt[k], taps(guestAt[k]));
            } else {
                for (int w = std::max(waste, 1); w <= length; ++w) talonCard(w, w - waste);
                for (int w = 1; w < waste; ++w) talonCard(w, length - waste + 1 + w);
            }
        } else {
            std::array<bool, kMaxTalon + 1> seen{};
            int w = p.waste, taps = 0;
            while (!seen[w]) {
                seen[w] = true;
                if (w > 0) talonCard(w, taps);
                w = p.AfterTap(w);
                ++taps;
            }
        }
    }

    // A card back from its foundation, unless it would only go home again at once.
    for (int s = 0; s < kSuits; ++s) {
        if (p.home[s] == 0) continue;
        const int card = (p.home[s] - 1) * 4 + s;
        const bool chain = need.kind == K::OntoReturned && need.suit == s;
        if (SafeRank(p, card) || (ontoOnly && !guest(card) && !chain)) continue;
        targets(card, -1, [&](int d) {
            if (!chain && !meets(-1, d, card)) return;
            Move m;
            m.kind = MoveKind::HomeToColumn;
            m.from = static_cast<uint8_t>(s);
            m.to = static_cast<uint8_t>(d);
            m.score = -10;
            add(m);
        });
    }
    // Best first, ties in the order made; the lists are short.
    for (size_t i = first + 1; i < out.size(); ++i) {
        const Move m = out[i];
        size_t j = i;
        for (; j > first && out[j - 1].score < m.score; --j) out[j] = out[j - 1];
        out[j] = m;
    }
    return false;
}

}  // namespace solver
