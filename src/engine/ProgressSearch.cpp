/*
 * Runs a breadth-first search over board positions, starting from the given one. Each position
 * taken from the queue is first tested against the waste cards, then expanded by its tableau runs
 * and by cards taken back off foundations. Rule supplies the legal targets, and a set of string
 * keys keeps a position from being queued twice, so moves that undo each other cannot loop
 * forever.
 */
#include "engine/ProgressSearch.h"

#include <deque>
#include <string>
#include <unordered_set>

namespace {
constexpr int kColumns = GameData::NUMBER_COLLUM;
constexpr int kPlaces = GameData::TOTAL_COLLUM;

// Face-down counts never change inside the search (a turn-up ends it), so the lists alone tell
// positions apart.
std::string Key(const CollumLists& collums) {
    // The -1 closes each list; without it {1},{2} and {1,2},{} would give the same key.
    std::string key;
    for (const auto& list : collums) {
        for (int v : list) key += static_cast<char>(v);
        key += static_cast<char>(-1);
    }
    return key;
}

LastCardValues Tops(const CollumLists& collums) {
    // An empty place keeps 0, which is also a card value, so a reader must test the list for
    // emptiness first, as Rule does.
    LastCardValues last{};
    for (int c = 0; c < kPlaces; ++c)
        if (!collums[c].empty()) last[c] = collums[c].back();
    return last;
}

int HomeCount(const CollumLists& collums) {
    int n = 0;
    for (int f = kColumns; f < kPlaces; ++f) n += static_cast<int>(collums[f].size());
    return n;
}
}  // namespace

bool ProgressSearch::CanProgress(const CollumLists& collums, const FaceDownCounts& cardflip,
                                 const std::vector<int>& waste, std::size_t limit) {
    const Rule rule;
    const int homeAtStart = HomeCount(collums);
    std::deque<CollumLists> open{collums};
    std::unordered_set<std::string> seen{Key(collums)};
    std::vector<int> targets;
    while (!open.empty()) {
        // Counts positions queued as well as those expanded.
        if (seen.size() > limit) return true;
        const CollumLists here = std::move(open.front());
        open.pop_front();
        const LastCardValues last = Tops(here);
        // A waste card that fits changes the stock and the waste.
        for (int w : waste) {
            // CheckAllCollum appends, so old targets must go before each call.
            targets.clear();
            rule.CheckAllCollum(here, last, w, targets, GameData::TOTAL_COLLUM + 1, {w});
            if (!targets.empty()) return true;
        }
        auto visit = [&](CollumLists next) {
            if (seen.insert(Key(next)).second) open.push_back(std::move(next));
        };
        // Runs and top cards of the tableau.
        for (int c = 0; c < kColumns; ++c) {
            const std::vector<int>& from = here[c];
            const int n = static_cast<int>(from.size());
            for (int i = cardflip[c]; i < n; ++i) {
                if (!rule.CheckInCollum(here, i, c)) continue;
                const std::vector<int> run(from.begin() + i, from.end());
                targets.clear();
                rule.CheckAllCollum(here, last, run.front(), targets, c, run);
                for (int d : targets) {
                    if (d == c) continue;
                    if (i == cardflip[c] && i > 0) return true;  // turns up a face-down card
                    // Compares with the start, not with this position: with 10 cards home, taking
                    // one back and returning it gives 9 + 1, which is no gain.
                    if (d >= kColumns && HomeCount(here) + 1 > homeAtStart) return true;
                    CollumLists next = here;
                    next[d].insert(next[d].end(), run.begin(), run.end());
                    next[c].resize(i);
                    visit(std::move(next));
                }
            }
        }
        // A card taken back off a foundation onto a column.
        for (int f = kColumns; f < kPlaces; ++f) {
            if (here[f].empty()) continue;
            const int v = here[f].back();
            targets.clear();
            rule.CheckAllCollum(here, last, v, targets, f, {v});
            for (int d : targets) {
                // An ace also fits other empty foundations, but that changes nothing useful.
                if (d >= kColumns) continue;
                CollumLists next = here;
                next[d].push_back(v);
                next[f].pop_back();
                visit(std::move(next));
            }
        }
    }
    // The queue ran dry within the limit, so every reachable position was tried.
    return false;
}
