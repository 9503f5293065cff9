/*
 * Turns a deal in progress into a text of keyword-led lines and back, refusing a text that does
 * not describe a reachable position. Write puts the fields out through Out, and Read takes them in
 * the same order through Words, so a change to one needs the same change in the other. Words
 * checks the range of each number and keeps the first reason for a failure. Only then does Read
 * call CheckPosition and after it CheckHistory, which use card values and place codes as array
 * indexes and rely on those ranges.
 */
#include "engine/DealText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace {
constexpr int kStock = GameData::TOTAL_COLLUM;      // the stock's code in undo records
constexpr int kWaste = GameData::TOTAL_COLLUM + 1;  // a card taken from the waste
constexpr int kFirstHome = GameData::NUMBER_COLLUM;
constexpr char kMagic[] = "deal";

bool IsCard(int v) {
    return v >= 0 && v < GameData::NUMBER_CARD;
}
// Cards are numbered rank by rank, four suits to a rank: card 13 has rank 3 and suit 1, and cards
// 0 to 3 are the aces.
int Rank(int v) {
    return v / 4;
}
int Suit(int v) {
    return v % 4;
}
// Suits 0 and 1 share one colour, 2 and 3 the other.
int Colour(int v) {
    return Suit(v) / 2;
}

// The text is built with to_chars into one string: a stream cost some 45 us a deal of 150 moves, and the
// deal is written after every settled move, on the main thread.
class Out {
  public:
    Out& operator<<(std::string_view s) {
        text_.append(s);
        return *this;
    }
    Out& operator<<(char c) {
        text_.push_back(c);
        return *this;
    }
    // The longest value, a minus sign and 19 digits, fits the buffer, so the error code needs no
    // look. to_chars writes no terminating zero, hence the append by pointer range.
    Out& operator<<(long long v) {
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v);
        text_.append(buf, r.ptr);
        return *this;
    }
    // Without this overload and the next, an int or a size_t would be ambiguous between the char
    // and long long versions.
    Out& operator<<(int v) { return *this << static_cast<long long>(v); }
    Out& operator<<(size_t v) { return *this << static_cast<long long>(v); }
    std::string& text() { return text_; }

  private:
    std::string text_;
};

// Writes the count first, so that Words::List knows how many numbers follow: {5, 9} becomes " 2 5
// 9" and an empty list " 0", each ending the line.
void Cards(Out& out, const std::vector<int>& list) {
    out << ' ' << list.size();
    for (int v : list) out << ' ' << v;
    out << '\n';
}

// Whitespace-separated words, read one by one; any surprise sets the reason and stops the reading.
class Words {
  public:
    // Keeps a reference only, so the text must outlive this object.
    explicit Words(const std::string& text) : text_(text) {}

    bool Word(std::string_view expected) {
        if (Next() == expected) return true;
        return Fail("expected \"" + std::string(expected) + "\"");
    }
    // The whole word must be the number: "12x" fails because from_chars stops before the x, and a
    // value too large for int fails through the error code. `out` is written only on success.
    bool Int(int& out, int lo, int hi, const char* what) {
        const std::string_view w = Next();
        int v = 0;
        auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (w.empty() || ec != std::errc() || end != w.data() + w.size())
            return Fail(std::string(what) + " is no number");
        if (v < lo || v > hi) return Fail(std::string(what) + " out of range");
        out = v;
        return true;
    }
    bool Bool(bool& out, const char* what) {
        int v = 0;
        if (!Int(v, 0, 1, what)) return false;
        out = v == 1;
        return true;
    }
    // The count is checked against maxCount before the resize, so a wrong number in the text
    // cannot ask for a huge list. `lo` is -1 only for undo records, whose recycle entry holds a -1
    // instead of a card.
    bool List(std::vector<int>& out, int maxCount, int lo, const char* what) {
        int n = 0;
        if (!Int(n, 0, maxCount, what)) return false;
        out.resize(n);
        for (int& v : out)
            if (!Int(v, lo, GameData::NUMBER_CARD - 1, what)) return false;
        return true;
    }
    bool AtEnd() {
        if (Next().empty()) return true;
        return Fail("text after the end");
    }
    // The first reason stays, since later ones would only follow from it. Returning false lets
    // callers write "return Fail(...)".
    bool Fail(std::string why) {
        if (why_.empty()) why_ = std::move(why);
        return false;
    }
    const std::string& why() const { return why_; }

  private:
    // Gives an empty view once the text is used up; AtEnd relies on that, and Word and Int fail on
    // it. The casts to unsigned char are needed because isspace is undefined for negative values.
    std::string_view Next() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        const size_t start = pos_;
        while (pos_ < text_.size() && !std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        return std::string_view(text_).substr(start, pos_ - start);
    }
    const std::string& text_;
    size_t pos_ = 0;
    std::string why_;
};

// The size test must come first, or list.end() - tail.size() would point before the start of the
// list. An empty tail matches everything, so callers test for it themselves.
bool EndsWith(const std::vector<int>& list, const std::vector<int>& tail) {
    return list.size() >= tail.size() && std::equal(tail.begin(), tail.end(), list.end() - tail.size());
}

// The position itself: every card once, face-down counts that leave the top card up, foundations built
// up by suit from the ace, face-up runs going down in alternating colours.
bool CheckPosition(const DealText& d, Words& w) {
    // Indexing by card value is in bounds because Words::List let through only 0 to NUMBER_CARD -
    // 1 for these lists.
    std::array<int, GameData::NUMBER_CARD> seen{};
    auto count = [&](const std::vector<int>& list) {
        for (int v : list) ++seen[v];
    };
    for (const auto& list : d.Collums) count(list);
    count(d.Stock);
    count(d.Waste);
    for (int n : seen)
        if (n != 1) return w.Fail("a card missing or twice");
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        const auto& list = d.Collums[c];
        const int size = static_cast<int>(list.size());
        // A column of 5 may have at most 4 face down, an empty one none.
        if (d.CardFlip[c] > std::max(size - 1, 0))
            return w.Fail("face-down count of column " + std::to_string(c));
        // Begins one above the lowest face-up card, which need not fit the hidden card under it.
        // On card 24 (rank 6, suit 0) only 22 or 23 may follow: rank 5 and the other colour.
        for (int i = d.CardFlip[c] + 1; i < size; ++i)
            if (Rank(list[i]) + 1 != Rank(list[i - 1]) || Colour(list[i]) == Colour(list[i - 1]))
                return w.Fail("face-up run of column " + std::to_string(c));
    }
    for (int f = kFirstHome; f < GameData::TOTAL_COLLUM; ++f) {
        const auto& list = d.Collums[f];
        // The index is the rank a card must have: 2, 6, 10 passes as ranks 0, 1, 2 of suit 2. An
        // empty foundation passes too.
        for (size_t i = 0; i < list.size(); ++i)
            if (Rank(list[i]) != static_cast<int>(i) || Suit(list[i]) != Suit(list[0]))
                return w.Fail("foundation " + std::to_string(f));
    }
    return true;
}

// The history, taken back step by step from the position, must end in a fresh deal: 1..7 cards in the
// columns with all but the top card face down, 24 in the stock, nothing elsewhere.
bool CheckHistory(const DealText& d, Words& w) {
    // Working copies: the steps below rewind them while the deal itself stays as read.
    CollumLists cols = d.Collums;
    FaceDownCounts flip = d.CardFlip;
    std::vector<int> stock = d.Stock, waste = d.Waste;
    // Newest record first, as each one fits only the position left once the later ones are taken
    // back. The test before the decrement keeps the unsigned index from wrapping at 0.
    for (size_t k = d.History.size(); k-- > 0;) {
        const ::Undo& u = d.History[k];
        const std::string at = "undo record " + std::to_string(k);
        if (u.Collum == kStock) {
            if (u.CollumDes != kStock || u.IsFlip) return w.Fail(at + ": stock codes");
            // Index -1 marks a recycle, which leaves the waste empty; anything still there now
            // means the history is wrong. Taking it back reverses the order: a stock of {7, 8, 9},
            // top card last, becomes the waste {9, 8, 7}.
            if (u.Index == -1) {
                if (u.ListCard != std::vector<int>{-1} || !waste.empty()) return w.Fail(at + ": recycle");
                waste.assign(stock.rbegin(), stock.rend());
                stock.clear();
                continue;
            }
            if (u.ListCard.empty() || u.ListCard.size() > 3 || !EndsWith(waste, u.ListCard))
                return w.Fail(at + ": draw");
            // The top of the waste goes back first, so the card drawn first ends on top of the
            // stock again: after drawing 7, 8, 9 the stock gets 9, 8, 7 and the next draw starts
            // with 7.
            for (size_t i = 0; i < u.ListCard.size(); ++i) {
                stock.push_back(waste.back());
                waste.pop_back();
            }
            continue;
        }
        const bool fromWaste = u.Collum == kWaste;
        if (!fromWaste && (u.Collum < 0 || u.Collum >= GameData::TOTAL_COLLUM))
            return w.Fail(at + ": source");
        // Read lets the stock's code through as a destination; for a move between places it is
        // refused here.
        if (u.CollumDes < 0 || u.CollumDes >= GameData::TOTAL_COLLUM || u.CollumDes == u.Collum)
            return w.Fail(at + ": destination");
        // With later moves already taken back, the moved cards must be lying on top of their
        // destination.
        if (u.ListCard.empty() || !EndsWith(cols[u.CollumDes], u.ListCard)) return w.Fail(at + ": cards");
        for (int v : u.ListCard)
            if (!IsCard(v)) return w.Fail(at + ": cards");
        cols[u.CollumDes].resize(cols[u.CollumDes].size() - u.ListCard.size());
        if (fromWaste) {
            if (u.ListCard.size() != 1 || u.IsFlip) return w.Fail(at + ": waste card");
            waste.push_back(u.ListCard[0]);
            continue;
        }
        auto& source = cols[u.Collum];
        // Index is where the lowest moved card lay, so the source must now hold exactly that many
        // cards.
        if (u.Index != static_cast<int>(source.size())) return w.Fail(at + ": index");
        // The move turned up the card at Index - 1. For a run taken from index 3, two cards are
        // face down now and three were before the move, hence the increment.
        if (u.IsFlip) {
            if (u.Collum >= GameData::NUMBER_COLLUM || flip[u.Collum] != u.Index - 1)
                return w.Fail(at + ": turn");
            ++flip[u.Collum];
        } else if (u.Collum < GameData::NUMBER_COLLUM && flip[u.Collum] > std::max(u.Index - 1, 0)) {
            // With no turn recorded, the card under the returned run was already face up, so at
            // most Index - 1 cards can be down.
            return w.Fail(at + ": turn");
        }
        source.insert(source.end(), u.ListCard.begin(), u.ListCard.end());
    }
    // Counting is enough here: CheckPosition found every card exactly once, and the steps above
    // only move cards about.
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c)
        if (static_cast<int>(cols[c].size()) != c + 1 || flip[c] != c)
            return w.Fail("the history does not lead back to a deal");
    for (int f = kFirstHome; f < GameData::TOTAL_COLLUM; ++f)
        if (!cols[f].empty()) return w.Fail("the history does not lead back to a deal");
    if (!waste.empty() || static_cast<int>(stock.size()) != GameData::NUMBER_CARDDRAW)
        return w.Fail("the history does not lead back to a deal");
    return true;
}
}  // namespace

std::string DealText::Write() const {
    Out out;
    // Only an estimate to save reallocations; a longer text still grows as needed.
    out.text().reserve(64 + 16 * History.size());
    out << kMagic << ' ' << kVersion << '\n';
    out << "play " << (Arcade ? 1 : 0) << ' ' << Level << '\n';
    out << "draw " << static_cast<int>(ModeDraw) << '\n';
    out << "clock " << Time << ' ' << (ClockStarted ? 1 : 0) << '\n';
    out << "moves " << Moves << '\n';
    out << "flags " << (UndoPressed ? 1 : 0) << ' ' << (LoseCounted ? 1 : 0) << ' ' << (Auto ? 1 : 0) << '\n';
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
        // Foundations get a 0 as face-down count so that all place lines have the same shape; Read
        // accepts nothing else there.
        out << "place " << c << ' ' << (c < GameData::NUMBER_COLLUM ? CardFlip[c] : 0);
        Cards(out, Collums[c]);
    }
    out << "stock";
    Cards(out, Stock);
    out << "waste";
    Cards(out, Waste);
    out << "history " << History.size() << '\n';
    for (const ::Undo& u : History) {
        out << "u " << u.Index << ' ' << u.Collum << ' ' << u.CollumDes << ' ' << (u.IsFlip ? 1 : 0);
        Cards(out, u.ListCard);
    }
    out << "end\n";
    // text() returns a reference, so without the move the whole string would be copied.
    return std::move(out.text());
}

// Returns nothing at the first failure and then fills `why` if the caller gave one; on success
// `why` is left untouched. The half-filled deal never gets out.
std::optional<DealText> DealText::Read(const std::string& text, std::string* why) {
    DealText d;
    Words w(text);
    auto fail = [&]() -> std::optional<DealText> {
        if (why) *why = w.why();
        return std::nullopt;
    };
    // Tested before any word is read, which bounds the work spent on an oversized text.
    if (text.size() > kMaxTextBytes) {
        w.Fail("text too long");
        return fail();
    }
    int version = 0, mode = 0, history = 0;
    // Equal lower and upper limits accept the current version alone, so a text of another version
    // is refused, not converted.
    if (!w.Word(kMagic) || !w.Int(version, kVersion, kVersion, "version")) return fail();
    if (!w.Word("play") || !w.Bool(d.Arcade, "way of play") || !w.Int(d.Level, 0, kMaxCount, "level"))
        return fail();
    if (!w.Word("draw") || !w.Int(mode, 0, 1, "draw mode")) return fail();
    d.ModeDraw = static_cast<GameData::eModeDraw>(mode);
    if (!w.Word("clock") || !w.Int(d.Time, 0, kMaxCount, "clock") || !w.Bool(d.ClockStarted, "clock"))
        return fail();
    if (!w.Word("moves") || !w.Int(d.Moves, 0, kMaxCount, "moves")) return fail();
    if (!w.Word("flags") || !w.Bool(d.UndoPressed, "flags") || !w.Bool(d.LoseCounted, "flags") ||
        !w.Bool(d.Auto, "flags"))
        return fail();
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c) {
        int code = 0, down = 0;
        // The same trick with equal limits forces the places to come in order, 0 first, with none
        // left out or repeated.
        if (!w.Word("place") || !w.Int(code, c, c, "place") ||
            !w.Int(down, 0, c < GameData::NUMBER_COLLUM ? GameData::NUMBER_COLLUM - 1 : 0,
                   "face-down count") ||
            !w.List(d.Collums[c], GameData::NUMBER_CARD, 0, "place cards"))
            return fail();
        if (c < GameData::NUMBER_COLLUM) d.CardFlip[c] = down;
    }
    if (!w.Word("stock") || !w.List(d.Stock, GameData::NUMBER_CARDDRAW, 0, "stock")) return fail();
    if (!w.Word("waste") || !w.List(d.Waste, GameData::NUMBER_CARDDRAW, 0, "waste")) return fail();
    // The limit also bounds the reserve below.
    if (!w.Word("history") || !w.Int(history, 0, kMaxHistory, "history length")) return fail();
    d.History.reserve(history);
    for (int k = 0; k < history; ++k) {
        int index = 0, collum = 0, des = 0;
        bool isFlip = false;
        std::vector<int> cards;
        // The lower limits of -1 for the index and the cards exist for recycle records. The
        // waste's code is allowed as a source but not as a destination.
        if (!w.Word("u") || !w.Int(index, -1, GameData::NUMBER_CARD, "undo index") ||
            !w.Int(collum, 0, kWaste, "undo source") || !w.Int(des, 0, kStock, "undo destination") ||
            !w.Bool(isFlip, "undo turn") || !w.List(cards, 13, -1, "undo cards"))
            return fail();
        d.History.emplace_back(index, collum, des, cards, isFlip);
    }
    // The closing word shows that the text was not cut short, even where the cut would fall
    // between two numbers.
    if (!w.Word("end") || !w.AtEnd()) return fail();
    if (!CheckPosition(d, w) || !CheckHistory(d, w)) return fail();
    return d;
}

bool operator==(const DealText& a, const DealText& b) {
    auto same = [](const ::Undo& x, const ::Undo& y) {
        return x.Index == y.Index && x.Collum == y.Collum && x.CollumDes == y.CollumDes &&
               x.ListCard == y.ListCard && x.IsFlip == y.IsFlip;
    };
    // The four-iterator form of std::equal also gives false for histories of different length, so
    // no separate size test is needed.
    return a.Arcade == b.Arcade && a.Level == b.Level && a.ModeDraw == b.ModeDraw && a.Time == b.Time &&
           a.Moves == b.Moves && a.ClockStarted == b.ClockStarted && a.UndoPressed == b.UndoPressed &&
           a.LoseCounted == b.LoseCounted && a.Auto == b.Auto && a.Collums == b.Collums &&
           a.CardFlip == b.CardFlip && a.Stock == b.Stock && a.Waste == b.Waste &&
           std::equal(a.History.begin(), a.History.end(), b.History.begin(), b.History.end(), same);
}
