#include "solver/Solver.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <random>

#include "solver/Deadlock.h"
#include "solver/KeySet.h"

namespace solver {
namespace {
// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ...: the budgets of the restarts, in units.
uint64_t Luby(uint64_t i) {
    for (;;) {
        uint64_t k = 1;
        while ((uint64_t{1} << k) - 1 < i) ++k;
        if (i == (uint64_t{1} << k) - 1) return uint64_t{1} << (k - 1);
        i -= (uint64_t{1} << (k - 1)) - 1;
    }
}
// The first run takes the moves in the usual order, each restart with every move's score shaken by
// up to this much (the scores of unlike moves lie 5 to 100 apart).
constexpr int kJitter = 100;
// The table's tag for a position whose only move sends a card home that could come back; needs
// tag with far smaller numbers.
constexpr uint64_t kSentHomeTag = 0xffff;
constexpr uint64_t kDeadlockTrial = 20000, kDeadlockIdle = 8;
// Once a frame's moves are in order their scores are not wanted: this one marks a move whose
// position the table would turn away, known without its key.
constexpr int16_t kTurnedAway = INT16_MIN;
static_assert((kSentHomeTag & ((1u << kNeedBits) - 1)) != 0, "no cover takes the sent-home tag");
}  // namespace

const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::won:
            return "won";
        case Verdict::lost:
            return "lost";
        case Verdict::unknown:
            return "unknown";
    }
    return "unknown";
}

Result Solve(const Position& start, const Limits& limits) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    Result result;
    if (start.Won()) {
        result.verdict = Verdict::won;
        return result;
    }
    // Most lost deals are lost at once: a card that can never leave its column.
    if (Deadlocked(start)) {
        result.verdict = Verdict::lost;
        result.seconds = elapsed();
        return result;
    }
    struct Frame {
        Position pos;
        Need need;
        size_t begin, next, end;             // the frame's moves in `moves`, the next one to try
        std::array<uint64_t, kColumns> mix;  // each column's part of the key
        uint64_t columns;                    // their sum
        uint64_t stored;                     // the key the frame put in the table
        uint64_t rest;                       // the position's part of the key besides the columns
        bool familyAsked;                    // FamilyLost was asked since the fixed cards last changed
        uint8_t boundary;                    // the canonical waste boundary
        uint32_t reaching;                   // the boundaries whose taps reach it
    };
    // The frames stay where they are once made and are used again: a child's frame takes from its
    // parent only the position and the key's column parts (a copy of the whole 300 bytes compiles
    // to a string move whose start-up costs more than the copy).
    std::vector<Frame> frames;
    // Room for a short search's frames and moves from the start: grown step by step, they cost the
    // quickest deals a tenth of their time.
    frames.reserve(64);
    size_t depth = 0;
    auto open = [&]() -> Frame& {
        if (depth == frames.size()) frames.emplace_back();
        return frames[depth++];
    };
    std::vector<Move> moves;
    moves.reserve(512);
    FamilyVerdicts families;
    KeySet seen(KeySet::CapacityFor(limits.maxNodes));
    uint64_t run = 0;
    uint64_t runEnd = limits.restartUnit > 0 ? limits.restartUnit * Luby(1) : UINT64_MAX;
    std::mt19937_64 rng(0x5eed);
    // The lost-position test at free positions, paced like the family proof: in a search where
    // its first kDeadlockTrial tests found nothing it is asked at one free position in
    // kDeadlockIdle (skipping it only means searching on).
    uint64_t deadlockTests = 0, deadlockFound = 0, deadlockSkipped = 0;
    auto deadlocked = [&](const Position& q) {
        if (deadlockFound == 0 && deadlockTests >= kDeadlockTrial && ++deadlockSkipped % kDeadlockIdle != 0)
            return false;
        ++deadlockTests;
        const bool lost = Deadlocked(q);
        deadlockFound += lost;
        return lost;
    };
    // A copy of its parent's frame becomes the position after `m`: only the columns the move
    // touched change their part of the key, and those parts came with the move's key, as did the
    // rest's part (the key is the columns' sum and the rest's part xored).
    auto MakeChild = [](Frame& f, const Move& m) {
        Apply(f.pos, m);
        auto touched = [&](int c, uint64_t now) {
            f.columns += now - f.mix[c];
            f.mix[c] = now;
        };
        if (m.kind == MoveKind::ColumnToColumn || m.kind == MoveKind::ColumnToHome)
            touched(m.from, m.fromMix);
        if (m.kind == MoveKind::ColumnToColumn || m.kind == MoveKind::TalonToColumn ||
            m.kind == MoveKind::HomeToColumn)
            touched(m.to, m.toMix);
        f.rest = m.key ^ f.columns;
    };
    // Opens the frame on top of the stack, whose position and key parts are made already.
    auto push = [&](const Need& need, uint64_t stored, bool familyAsked, const Move* via) {
        Frame& f = frames[depth - 1];
        const size_t begin = moves.size();
        if (GenerateMoves(f.pos, need, moves) && moves.back().kind == MoveKind::ColumnToHome &&
            !SafeHome(f.pos, f.pos.Top(moves.back().from))) {
            // A card that could come straight back went home as the only move: this position is
            // searched only through the one after, which reaches it again by the card's return,
            // with a need. Its plain key would cover that return and cut off every other move
            // from here, so it is kept under a tag of its own.
            seen.Remove(stored);
            stored = KeySet::Tagged(stored, kSentHomeTag);
            seen.Insert(stored);
        }
        // The table is far bigger than the caches: asking for every child's slot now, before the
        // moves are shaken and ordered, lets the memory fetch them side by side meanwhile and
        // while the search goes down the first.
        //
        // Moving back a run just moved between columns makes the position before it again, met
        // here without a need: the table would turn it away, so its key is not worked out and the
        // move is only marked. (After a position with a need that position comes again with
        // another need, which the table does not cover: such a detour is at times the only way
        // around a need, as a card put into an emptied column only to take the column's need.)
        const Position* before =
            via && frames[depth - 2].need.kind == Need::Kind::None ? &frames[depth - 2].pos : nullptr;
        for (size_t i = begin; i < moves.size(); ++i) {
            if (before && Undoes(*before, *via, moves[i])) continue;
            moves[i].key = KeyAfter(f.pos, f.mix, f.columns, f.rest, moves[i]);
            seen.Prefetch(moves[i].key);
        }
        if (run > 0 && moves.size() - begin > 1) {
            for (size_t i = begin; i < moves.size(); ++i)
                moves[i].score = static_cast<int16_t>(moves[i].score + static_cast<int>(rng() % kJitter));
            for (size_t i = begin + 1; i < moves.size(); ++i) {
                const Move m = moves[i];
                size_t j = i;
                for (; j > begin && moves[j - 1].score < m.score; --j) moves[j] = moves[j - 1];
                moves[j] = m;
            }
        }
        if (before)
            for (size_t i = begin; i < moves.size(); ++i)
                if (Undoes(*before, *via, moves[i])) moves[i].score = kTurnedAway;
        f.need = need;
        f.begin = f.next = begin;
        f.end = moves.size();
        f.stored = stored;
        f.familyAsked = familyAsked;
    };
    std::array<uint64_t, kColumns> startMix{};
    uint64_t startColumns = 0;
    for (int c = 0; c < kColumns; ++c) startColumns += startMix[c] = start.ColumnMix(c);
    const uint64_t startKey = startColumns ^ start.RestMix();
    auto pushStart = [&] {
        Frame& f = open();
        f.pos = start;
        f.mix = startMix;
        f.columns = startColumns;
        f.rest = start.RestMix();
        f.boundary = static_cast<uint8_t>(start.CanonicalWaste());
        f.reaching = start.BoundariesReaching(f.boundary, start.talonLen);
        push(Need{}, startKey, false, nullptr);
    };
    seen.Insert(startKey);
    pushStart();
    while (depth > 0) {
        Frame& top = frames[depth - 1];
        if (top.next == top.end) {
            moves.resize(top.begin);
            --depth;
            continue;
        }
        const Move m = moves[top.next++];
        const Need need = NeedAfter(top.pos, m);
        const uint64_t key = m.key;
        ++result.nodes;
        // Only the last card going home wins.
        if (top.pos.HomeCount() == GameData::NUMBER_CARD - 1 &&
            (m.kind == MoveKind::ColumnToHome || m.kind == MoveKind::TalonToHome)) {
            for (size_t i = 0; i < depth; ++i) result.moves.push_back(moves[frames[i].next - 1]);
            result.verdict = Verdict::won;
            result.seconds = elapsed();
            return result;
        }
        if (result.nodes >= limits.maxNodes ||
            ((result.nodes & 1023) == 0 &&
             ((limits.maxSeconds > 0 && elapsed() > limits.maxSeconds) ||
              (limits.cancel && limits.cancel->load(std::memory_order_relaxed))))) {
            result.verdict = Verdict::unknown;
            result.seconds = elapsed();
            return result;
        }
        if (result.nodes >= runEnd) {
            // A restart with the moves in another order. Every position in the table but those on
            // the path was searched out: whatever it reaches that is not in the table passes through
            // the path, and the path is searched again, so the table stays. A path position with a
            // need goes with the same cards met without one, if that is there: those may have been
            // searched out below it, short of the path, and would cover it when it comes again.
            for (size_t i = 0; i < depth; ++i) {
                const Frame& f = frames[i];
                seen.Remove(f.stored);
                if (f.need.kind != Need::Kind::None) seen.Remove(KeySet::Tagged(f.stored, f.need.Key()));
                // So do the same cards with a boundary that reaches this one.
                if (f.reaching) seen.RemoveTag(f.columns ^ f.rest, CoverTags{f.boundary, f.reaching});
            }
            depth = 0;
            moves.clear();
            ++run;
            runEnd = result.nodes + limits.restartUnit * Luby(run + 1);
            seen.Insert(startKey);
            pushStart();
            continue;
        }
        if (m.score == kTurnedAway) continue;
        // In draw three the same cards met with a boundary whose taps reach this one cover it.
        int boundary = top.boundary;
        uint32_t reaching = top.reaching;
        if (m.kind == MoveKind::TalonToColumn || m.kind == MoveKind::TalonToHome) {
            const int length = top.pos.talonLen - 1;
            boundary = top.pos.CanonicalWaste(m.wasteAt - 1, length);
            reaching = top.pos.BoundariesReaching(boundary, length);
        }
        if (reaching && seen.ContainsTag(key, CoverTags{boundary, reaching})) continue;
        // The same cards with a need still open are another node of the search, unless they were
        // met without one: that node tries every move the need allows and more.
        uint64_t stored = key;
        if (need.kind == Need::Kind::None) {
            if (!seen.Insert(key)) continue;
        } else if (stored = KeySet::Tagged(key, need.Key()); seen.Contains(key) || !seen.Insert(stored)) {
            continue;
        }
        // The table is asked first (the key came with the move): the position is made only when
        // new, in the frame it gets.
        Frame& made = open();
        const Frame& parent = frames[depth - 2];
        made.pos = parent.pos;
        made.mix = parent.mix;
        made.columns = parent.columns;
        const Position& child = made.pos;
        MakeChild(made, m);
        made.boundary = static_cast<uint8_t>(boundary);
        made.reaching = reaching;
        // Proofs of a lost position are cheap next to a search under it; positions with a need open
        // are passing, and their next moves are looked at once the need is met.
        // The family proof is asked for when a move changes a column's fixed cards (it turns one
        // up or takes the first face-up card away), and at the first free position after.
        const bool fixedChanged = (m.kind == MoveKind::ColumnToColumn || m.kind == MoveKind::ColumnToHome) &&
                                  m.index <= FamilyBase(parent.pos, m.from);
        bool familyAsked = parent.familyAsked && !fixedChanged;
        if (need.kind == Need::Kind::None && m.kind != MoveKind::ColumnToHome &&
            m.kind != MoveKind::TalonToHome) {
            // Also after a talon card was put on a column (draw three; in draw one a need follows):
            // since a covered card no longer counts as a top, the test finds many losses there.
            if (deadlocked(child) || (!familyAsked && families.Lost(child, result.nodes))) {
                --depth;
                continue;
            }
            familyAsked = true;
        }
        push(need, stored, familyAsked, &m);
    }
    result.verdict = Verdict::lost;
    result.seconds = elapsed();
    return result;
}

}  // namespace solver
