#include "solver/Deadlock.h"

#include <optional>

namespace solver {

int FamilyBase(const Position& p, int c) {
    if (p.len[c] == 0 || (p.down[c] == 0 && Rank(p.col[c][0]) == 12)) return -1;
    return p.down[c];
}

namespace {
int Base(const Position& p, int c) {
    return FamilyBase(p, c);
}
constexpr int kCards = GameData::NUMBER_CARD;
constexpr int kKing = 12;
constexpr int8_t kNotInColumn = -2, kNothing = -1;

// The least set of things that could ever happen, each allowed only by things that happen before it,
// grown card by card from a work list. Each fact only ever turns true, so every card is looked at a
// few times at most.
// kFamily: the family form with its branches (FamilyLost); plain Deadlocked is the hot path.
template <bool kFamily>
struct Relaxation {
    const Position& p;
    // For a card in a column, the card lying directly on it at the start (kNothing on top), and the
    // card it lies on (kNothing at the bottom); kNotInColumn for cards of the talon or home.
    std::array<int8_t, kCards> above{}, below{};
    std::array<bool, kCards> free{};       // home, or a talon card the taps could bring to the top
    std::array<int8_t, kCards> talonAt{};  // a talon card's index in the talon, else -1
    uint32_t reached = 0;                  // talon cards the taps could bring to the top
    uint32_t takenAt = 0;                  // talon cards that could leave the talon
    int takenCount = 0;
    std::array<bool, kCards> movable{};    // face up in its column, or could come face up
    std::array<bool, kCards> top{};        // could be a column's top card, so another card could go on it
    std::array<bool, kCards> leave{};      // a column card could leave its place (with what lies on it)
    std::array<bool, kCards> home{};       // could go home
    bool emptyable = false;                // some column could be empty
    std::array<bool, kSuits> looseKing{};  // the family's kings that stand at the bottom of a column
    std::array<int8_t, kCards * 8> work{};
    int pending = 0;
    std::array<bool, kCards> queued{};

    // Branches of the family proof (see FamilyLost): cards that never leave their place, one card
    // whose first way out is given, and a host that cannot leave while that card lies on it.
    std::array<bool, kCards> fixed{};
    int only = -1, onlyTo = kNothing;  // onlyTo: a host card, kHome or kEmpty
    int blocked = -1;                  // the host `only` lies on; it leaves only once `only` has left it
    // The other guest of the host `only` is sent to: while `only` lies there it cannot, so it uses
    // that host only once `only` has left it, or when it could leave the host again before `only`
    // first leaves its place (`rivalEarly`, from the proof with `only` kept in place).
    int rival = -1;
    bool rivalEarly = false;
    static constexpr int kHome = -3, kEmpty = -4;

    // With `family`, for every position with the same fixed cards (see FamilyLost): the face-up
    // cards above a column's first face-up one could lie anywhere their hosts allow.
    explicit Relaxation(const Position& pos) : p(pos) {
        constexpr bool family = kFamily;
        above.fill(kNotInColumn);
        below.fill(kNotInColumn);
        for (int s = 0; s < kSuits; ++s)
            for (int r = 0; r < p.home[s]; ++r) home[r * 4 + s] = free[r * 4 + s] = true;
        talonAt.fill(-1);
        for (int i = 0; i < p.talonLen; ++i) talonAt[p.talon[i]] = static_cast<int8_t>(i);
        ReachTalon();
        int anchored = 0, looseKings = 0;
        for (int c = 0; c < kColumns; ++c) {
            if (p.len[c] == 0) emptyable = true;
            const int base = Base(p, c);
            anchored += base >= 0;
            for (int i = 0; i < p.len[c]; ++i) {
                const int v = p.col[c][i];
                if (family && i > base) {
                    // Loose: on some host, or a king at the bottom of a column.
                    movable[v] = true;
                    top[v] = Rank(v) == kKing;
                    if (Rank(v) == kKing) {
                        ++looseKings;
                        looseKing[Suit(v)] = true;
                    }
                    continue;
                }
                above[v] = static_cast<int8_t>(i + 1 < p.len[c] && !(family && i == base) ? p.col[c][i + 1]
                                                                                          : kNothing);
                below[v] = static_cast<int8_t>(i > 0 ? p.col[c][i - 1] : kNothing);
                movable[v] = i >= p.down[c];
                top[v] = i == p.len[c] - 1 || (family && i == base);
            }
        }
        if (family) emptyable = kColumns - anchored - looseKings > 0;
    }
    void Start() {
        for (int v = 0; v < kCards; ++v) Queue(v);
    }

    // Which talon cards the taps could bring to the waste's top. In draw one every one. In draw three,
    // while no card before it and not the card after it ever leave the talon, a card keeps its index
    // and is the top only at a boundary the taps reach by threes from 0 or from the boundary now, or
    // in the last two places of the talon, which is no shorter than the cards that cannot leave it.
    // Bit i of a mask stands for the talon's card i.
    void ReachTalon() {
        const int n = p.talonLen, w = p.waste;
        const uint32_t all = n >= 32 ? ~0u : (1u << n) - 1;
        uint32_t reach = all;
        if (p.drawThree) {
            reach = 0x00924924u | takenAt >> 1;  // (i + 1) % 3 == 0, or the next card taken
            if (w > 0) reach |= 0x49249249u << (w - 1);
            const int tail = n - takenCount - 2;
            reach |= tail <= 0 ? all : all & ~((1u << tail) - 1);
            if (takenAt) reach |= ~((takenAt & -takenAt) * 2 - 1);  // after the first taken card
        }
        for (uint32_t add = reach & all & ~reached; add; add &= add - 1) {
            const int v = p.talon[__builtin_ctz(add)];
            free[v] = true;
            Queue(v);
        }
        reached |= reach & all;
    }
    void Emptied() {
        if (emptyable) return;
        emptyable = true;
        for (int s = 0; s < kSuits; ++s) Queue(kKing * 4 + s);
    }
    void Queue(int v) {
        if (v < 0 || v >= kCards || queued[v]) return;
        queued[v] = true;
        work[pending++] = static_cast<int8_t>(v);
    }
    // The cards that could lie on `v`: one rank lower, the other colour.
    void QueueGuests(int v) {
        const int r = Rank(v);
        if (r == 0) return;
        const int opp = Colour(v) == 0 ? 2 : 0;
        Queue((r - 1) * 4 + opp);
        Queue((r - 1) * 4 + opp + 1);
    }
    bool Placeable(int v) const {
        const int r = Rank(v);
        if (r == kKing) return emptyable;
        const int opp = Colour(v) == 0 ? 2 : 0;
        const int a = (r + 1) * 4 + opp;
        if constexpr (kFamily)
            if (v == rival) {
                const bool shared = rivalEarly || OnlyLeft();
                return (top[a] && (a != onlyTo || shared)) || (top[a + 1] && (a + 1 != onlyTo || shared));
            }
        return top[a] || top[a + 1];
    }
    void Look(int v) {
        const int r = Rank(v);
        const bool placeable = Placeable(v);
        // A card with another lying on it is a top only once that one has left it: moved onto a
        // host, it carries it along.
        if (!top[v] &&
            (((free[v] || movable[v]) && placeable && above[v] < 0) || (above[v] >= 0 && leave[above[v]]))) {
            top[v] = true;
            QueueGuests(v);
        }
        if (top[v]) movable[v] = true;
        if (talonAt[v] >= 0 && free[v] && !(takenAt >> talonAt[v] & 1) &&
            (placeable || r == 0 || home[v - 4])) {
            takenAt |= 1u << talonAt[v];
            ++takenCount;
            if (p.drawThree) ReachTalon();
        }
        if (!home[v] && (r == 0 || home[v - 4]) && (top[v] || free[v]) &&
            (!kFamily || v != blocked || OnlyLeft())) {
            home[v] = true;
            if (r < kKing) Queue(v + 4);
            // A loose king has a column of its own, which it leaves empty when it goes home.
            if (kFamily && r == kKing && looseKing[Suit(v)]) Emptied();
        }
        bool out = movable[v] && (placeable || (top[v] && home[v]));
        if constexpr (kFamily) {
            if (v == only)
                out = movable[v] && (onlyTo == kHome    ? top[v] && home[v]
                                     : onlyTo == kEmpty ? emptyable
                                                        : top[onlyTo]);
            if (v == blocked) out = out && OnlyLeft();
            if (fixed[v]) out = false;
            if (only >= 0 && (v == only || v == OtherHost())) {
                Queue(blocked);
                Queue(rival);
            }
        }
        if (below[v] != kNotInColumn && !leave[v] && out) {
            leave[v] = true;
            if (below[v] >= 0) {
                Queue(below[v]);
            } else {
                Emptied();
            }
        }
    }
    // The host of `only` other than the one it is sent to.
    int OtherHost() const { return onlyTo >= 0 ? onlyTo ^ 1 : -1; }
    // `only` could leave the host it was sent to: home, or onto its other host.
    bool OnlyLeft() const {
        const int other = OtherHost();
        return home[only] || (other >= 0 && top[other]);
    }
    void Run() {
        while (pending > 0) {
            const int v = work[--pending];
            queued[v] = false;
            Look(v);
        }
    }
    bool AllHome() {
        Run();
        for (int v = 0; v < kCards; ++v)
            if (!home[v]) return false;
        return true;
    }
    bool AllHomeSoon() { return AllHome(); }
    bool IsTop(int v) const { return top[v]; }
    bool IsHome(int v) const { return home[v]; }
    bool Leaves(int v) const { return leave[v]; }
    void Fix(int v) { fixed[v] = true; }
};

// The same least set of facts as Relaxation, each fact a bit of a 52-bit set (bit = card), all
// cards' rules applied at once with shifts and masks until nothing changes. The facts only ever turn
// true, so the order they are found in does not matter: both give the same verdicts, this one at a
// small part of the cost (Deadlocked runs at most positions the search makes, the family proof a few
// dozen times a proof).
template <bool kFamily>
struct Bits {
    static constexpr uint64_t kAll = (uint64_t{1} << kCards) - 1;
    static constexpr uint64_t kAces = 0xF, kKings = kAces << (kKing * 4);
    static constexpr uint64_t kSuit0 = 0x1111111111111ull, kSuit2 = kSuit0 << 2;
    static constexpr uint64_t kColourA = kSuit0 * 3, kColourB = kColourA << 2;  // suits 0 and 1; 2 and 3
    static constexpr int kHome = Relaxation<true>::kHome, kEmpty = Relaxation<true>::kEmpty;
    static uint64_t Bit(int v) { return uint64_t{1} << v; }

    const Position& p;
    uint64_t home = 0, free = 0, movable = 0, top = 0, leave = 0;
    uint64_t inColumn = 0;  // cards that could leave a place in a column (the family's loose cards cannot)
    uint64_t covered = 0;   // column cards with another lying on them
    uint64_t talonCards = 0, looseKings = 0, fixed = 0;
    uint64_t taken = 0;  // talon cards that could leave the talon
    bool emptyable = false;
    std::array<int8_t, kCards> below;  // for a column card: the card under it, kNothing at the bottom
    std::array<int8_t, kCards> talonAt;
    // In draw three, bits of the talon's places as in Relaxation::ReachTalon.
    uint32_t takenAt = 0, reached = 0;
    int takenCount = 0;
    // The family proof's branch, as in Relaxation.
    int only = -1, onlyTo = kNothing, blocked = -1, rival = -1;
    bool rivalEarly = false;

    explicit Bits(const Position& pos) : p(pos) {
        for (int s = 0; s < kSuits; ++s) home |= (kSuit0 & ((uint64_t{1} << (p.home[s] * 4)) - 1)) << s;
        free = home;
        int anchored = 0, loose = 0;
        for (int c = 0; c < kColumns; ++c) {
            const int n = p.len[c];
            if (n == 0) {
                emptyable = true;
                continue;
            }
            if constexpr (!kFamily) {
                // The plain test: every card of the column is in place, each one but the top covered.
                // Straight runs without a test a card, since it is asked at most positions searched.
                const auto& cards = p.col[c];
                const int down = p.down[c];
                int8_t under = kNothing;
                uint64_t all = 0, up = 0;
                for (int i = 0; i < down; ++i) {
                    below[cards[i]] = under;
                    under = static_cast<int8_t>(cards[i]);
                    all |= Bit(cards[i]);
                }
                for (int i = down; i < n; ++i) {
                    below[cards[i]] = under;
                    under = static_cast<int8_t>(cards[i]);
                    up |= Bit(cards[i]);
                }
                all |= up;
                const uint64_t last = Bit(cards[n - 1]);
                inColumn |= all;
                movable |= up;
                covered |= all & ~last;
                top |= last;
                continue;
            }
            const int base = kFamily ? FamilyBase(p, c) : n;
            anchored += base >= 0;
            for (int i = 0; i < n; ++i) {
                const int v = p.col[c][i];
                if (kFamily && i > base) {
                    // Loose: on some host, or a king at the bottom of a column.
                    movable |= Bit(v);
                    if (Rank(v) == kKing) {
                        top |= Bit(v);
                        looseKings |= Bit(v);
                        ++loose;
                    }
                    continue;
                }
                below[v] = static_cast<int8_t>(i > 0 ? p.col[c][i - 1] : kNothing);
                inColumn |= Bit(v);
                if (i >= p.down[c]) movable |= Bit(v);
                if (i + 1 < n && i != base) {
                    covered |= Bit(v);
                } else {
                    top |= Bit(v);
                }
            }
        }
        if (kFamily) emptyable = kColumns - anchored - loose > 0;
        for (int i = 0; i < p.talonLen; ++i) {
            talonCards |= Bit(p.talon[i]);
            talonAt[p.talon[i]] = static_cast<int8_t>(i);
        }
        if (p.drawThree) {
            ReachTalon();
        } else {
            free |= talonCards;
        }
    }
    void ReachTalon() {
        const int n = p.talonLen, w = p.waste;
        const uint32_t all = n >= 32 ? ~0u : (1u << n) - 1;
        uint32_t reach = 0x00924924u | takenAt >> 1;
        if (w > 0) reach |= 0x49249249u << (w - 1);
        const int tail = n - takenCount - 2;
        reach |= tail <= 0 ? all : all & ~((1u << tail) - 1);
        if (takenAt) reach |= ~((takenAt & -takenAt) * 2 - 1);
        for (uint32_t add = reach & all & ~reached; add; add &= add - 1)
            free |= Bit(p.talon[__builtin_ctz(add)]);
        reached |= reach & all;
    }
    // The cards one of whose hosts (next rank, other colour) is in `tops`.
    static uint64_t Guests(uint64_t tops) {
        const uint64_t b = tops & kColourB, a = tops & kColourA;
        const uint64_t hostB = (b | b >> 1) & kSuit2, hostA = (a | a >> 1) & kSuit0;
        return (((hostB | hostB << 1) >> 6) & kColourA) | (((hostA | hostA << 1) >> 2) & kColourB);
    }
    bool IsTop(int v) const { return top >> v & 1; }
    bool IsHome(int v) const { return home >> v & 1; }
    bool Leaves(int v) const { return leave >> v & 1; }
    void Fix(int v) { fixed |= Bit(v); }
    void Start() {}
    int OtherHost() const { return onlyTo >= 0 ? onlyTo ^ 1 : -1; }
    bool OnlyLeft() const {
        const int other = OtherHost();
        return IsHome(only) || (other >= 0 && IsTop(other));
    }
    // To the least set of facts; `untilAllHome`: stop as soon as every card could go home.
    void Run(bool untilAllHome = false) {
        for (;;) {
            // Home, suit by suit up the ranks, as far as the cards that could be tops or had go.
            for (;;) {
                uint64_t add = (top | free) & (kAces | home << 4) & ~home;
                if (kFamily && blocked >= 0 && !OnlyLeft()) add &= ~Bit(blocked);
                if (!add) break;
                home |= add;
                // A loose king has a column of its own, which it leaves empty when it goes home.
                if (kFamily && (add & looseKings)) emptyable = true;
            }
            if (untilAllHome && home == kAll) return;
            uint64_t placeable = Guests(top) | (emptyable ? kKings : 0);
            if (kFamily && rival >= 0 && onlyTo >= 0 && !rivalEarly && !OnlyLeft())
                placeable = (placeable & ~Bit(rival)) | (Guests(top & ~Bit(onlyTo)) & Bit(rival));
            const uint64_t topBefore = top, freeBefore = free, leftBefore = leave;
            const bool emptyBefore = emptyable;
            top |= (free | movable) & placeable & ~covered;
            movable |= top;
            uint64_t out = movable & (placeable | (top & home));
            if (kFamily) {
                if (only >= 0) {
                    const bool way = onlyTo == kHome    ? IsTop(only) && IsHome(only)
                                     : onlyTo == kEmpty ? emptyable
                                                        : IsTop(onlyTo);
                    out = way && (movable >> only & 1) ? out | Bit(only) : out & ~Bit(only);
                }
                if (blocked >= 0 && !OnlyLeft()) out &= ~Bit(blocked);
                out &= ~fixed;
            }
            // A column card that leaves bares the card under it, or empties its column.
            for (uint64_t add = inColumn & out & ~leave; add; add &= add - 1) {
                const int v = __builtin_ctzll(add);
                leave |= Bit(v);
                if (below[v] >= 0) {
                    top |= Bit(below[v]);
                } else {
                    emptyable = true;
                }
            }
            movable |= top;
            if (p.drawThree) {
                const uint64_t take = talonCards & free & (placeable | kAces | home << 4) & ~taken;
                if (take) {
                    taken |= take;
                    for (uint64_t add = take; add; add &= add - 1) {
                        takenAt |= 1u << talonAt[__builtin_ctzll(add)];
                        ++takenCount;
                    }
                    ReachTalon();
                }
            }
            if (top == topBefore && free == freeBefore && leave == leftBefore && emptyable == emptyBefore)
                return;
        }
    }
    // Every card could go home: the facts are all found.
    bool AllHome() {
        Run();
        return home == kAll;
    }
    // The same verdict, stopping early; the facts may not all be found.
    bool AllHomeSoon() {
        Run(true);
        return home == kAll;
    }
};

}  // namespace

bool Deadlocked(const Position& p) {
    return !Bits<false>(p).AllHomeSoon();
}

bool DeadlockedByList(const Position& p) {
    Relaxation<false> r(p);
    r.Start();
    return !r.AllHome();
}

uint64_t FamilyKey(const Position& p) {
    auto mix = [](uint64_t x) {
        x = (x ^ (x >> 31)) * 0x7fb5d329728ea185ull;
        x = (x ^ (x >> 27)) * 0x81dadef4bc2dd44dull;
        return x ^ (x >> 33);
    };
    uint64_t columns = 0;
    for (int c = 0; c < kColumns; ++c) {
        uint64_t h = 0x3c6ef372fe94f82bull + p.down[c];
        for (int i = 0; i <= Base(p, c); ++i) h = h * 0x100000001b3ull + p.col[c][i] + 1;
        columns += mix(h);
    }
    uint64_t rest = 0xa54ff53a5f1d36f1ull ^ (p.home[0] | p.home[1] << 4 | p.home[2] << 8 | p.home[3] << 12 |
                                             p.talonLen << 16 | (p.drawThree ? p.waste : 0) << 24);
    for (int i = 0; i < p.talonLen; ++i) rest = mix(rest + p.talon[i] + 1);
    return columns ^ mix(rest);
}

namespace {
template <class R>
bool FamilyLostWith(const Position& p, int* tests) {
    int made = 0;
    struct Count {
        int& made;
        int* out;
        ~Count() {
            if (out) *out = made;
        }
    } count{made, tests};
    // Every card not home must leave its place, the first time home or onto one of its hosts; for
    // a fixed card X each way is tried alone. While X lies on a host H, H's other guest cannot go
    // there: it uses H only once X has left H again (home or onto its other host), or when it could
    // leave H again while X is still in its place. When H is fixed and could neither leave before X
    // did nor be carried off with X on it, H leaves only after X has left it. Without these two
    // each way alone gives what all of them give together, which Deadlocked already saw.
    std::array<bool, kCards> fixed{};
    for (int c = 0; c < kColumns; ++c)
        for (int i = 0; i <= Base(p, c); ++i) fixed[p.col[c][i]] = true;
    auto hostOf = [](int v) { return (Rank(v) + 1) * 4 + (Colour(v) == 0 ? 2 : 0); };
    auto atHome = [&](int v) { return p.home[Suit(v)] > Rank(v); };
    std::optional<R> whole;
    // X's way out alone; with a host, its other guest waits unless `early`, and H when `blocked`.
    auto tryWay = [&](int x, int way, bool blocked, bool early) {
        ++made;
        R r(p);
        r.only = x;
        r.onlyTo = way;
        if (blocked) r.blocked = way;
        if (way >= 0 && !atHome(x ^ 1)) {
            r.rival = x ^ 1;
            r.rivalEarly = early;
        }
        r.Start();
        return r.AllHomeSoon();
    };
    for (int c = 0; c < kColumns; ++c) {
        for (int i = 0; i <= Base(p, c); ++i) {
            const int x = p.col[c][i];
            if (Rank(x) == kKing) continue;
            const int host = hostOf(x);
            if (!fixed[host] && !fixed[host + 1] && atHome(x ^ 1)) continue;
            if (!whole) {
                ++made;
                whole.emplace(p);
                whole->Start();
                if (!whole->AllHome()) return true;
            }
            // The ways most likely to work first, each with every restriction that may hold; only
            // when none works are the restrictions checked, and a way tried again with those that
            // do hold.
            std::array<int, 3> ways{};
            int count = 0;
            for (int h = host; h < host + 2; ++h)
                if (whole->IsTop(h) && !fixed[h]) ways[count++] = h;
            for (int h = host; h < host + 2; ++h)
                if (whole->IsTop(h) && fixed[h]) ways[count++] = h;
            ways[count++] = Relaxation<true>::kHome;
            bool any = false;
            for (int k = 0; k < count && !any; ++k)
                any = tryWay(x, ways[k], ways[k] >= 0 && fixed[ways[k]], false);
            if (any) continue;
            // X never leaves: what could happen before it does.
            ++made;
            R stayX(p);
            stayX.Fix(x);
            stayX.Start();
            stayX.Run();
            for (int k = 0; k < count && !any; ++k) {
                const int h = ways[k];
                if (h < 0) continue;
                const bool early = !atHome(x ^ 1) && (stayX.IsHome(x ^ 1) || stayX.IsTop(h ^ 1));
                bool block = fixed[h];
                if (block) {
                    // H could leave before X does, or be carried off with X on it: no block.
                    bool leaves = stayX.Leaves(h);
                    const int hh = Rank(h) < kKing ? hostOf(h) : -1;
                    auto carried = [&](const R& r) {
                        return hh < 0 ? r.emptyable : r.IsTop(hh) || r.IsTop(hh + 1);
                    };
                    bool carry = !leaves && carried(*whole);
                    if (carry) {
                        ++made;
                        R stayH(p);
                        stayH.Fix(h);
                        stayH.Start();
                        stayH.Run();
                        carry = carried(stayH);
                    }
                    block = !leaves && !carry;
                }
                if (early || block != fixed[h]) any = tryWay(x, h, block, early);
            }
            if (!any) return true;
        }
    }
    return false;
}

}  // namespace

bool FamilyLost(const Position& p, int* tests) {
    return FamilyLostWith<Bits<true>>(p, tests);
}

bool FamilyLostByList(const Position& p) {
    return FamilyLostWith<Relaxation<true>>(p, nullptr);
}

}  // namespace solver
