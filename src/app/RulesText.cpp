// The rules of the game as the settings screen shows them, wrapped into lines and laid out in pages.
#include <algorithm>
#include <sstream>

#include "app/ShellScreens.h"
#include "platform/render/TextRaster.h"

namespace app {
namespace {
// Lines are wrapped for this size in the regular weight; text drawn larger or bolder could run
// past the width.
constexpr float kRulesPx = 19.f;

// Holds bare pointers, which is sound because the texts are string literals and live as long as
// the program.
struct Section {
    const char* heading;
    std::vector<const char*> paragraphs;
};

// Built on the first call and kept. The order here is the order of the pages. Paragraphs are
// wrapped later, but headings are not, so a heading must fit on one line by itself.
const std::vector<Section>& Sections() {
    static const std::vector<Section> s = {
        {"The aim",
         {"Move all 52 cards onto the four foundations at the top: one pile for each suit, built up from "
          "the ace to the king.",
          "Seven columns are dealt at the start. The first holds one card, the last seven; only the top "
          "card of each column lies face up. The other 24 cards form the stock."}},
        {"Moving cards",
         {"On the columns, cards are built downwards in alternating colours: a red nine goes on a black "
          "ten, a black eight on the red nine.",
          "Drag a card where it should go, or tap it to send it to the first place where it fits. A face-up "
          "card takes every card lying on it along.",
          "When a face-down card is uncovered it turns over. An empty column takes only a king, with any "
          "cards on it."}},
        {"The stock",
         {"Tap the stock to turn cards onto the waste beside it. The top card of the waste can be played.",
          "Draw 1 turns one card at a time. Draw 3 turns three, and only the last of them can be played "
          "until it is gone. Choose the draw mode in Settings.",
          "When the stock is empty, tap its place to turn the waste back over and go through it again, as "
          "often as you like."}},
        {"The foundations",
         {"Each foundation starts with an ace and takes the next card of the same suit: two, three and so "
          "on up to the king. Only single cards go onto a foundation.",
          "The top card of a foundation may be taken back onto a column when that helps.",
          "The deal is won when all four foundations are complete."}},
        {"Hints, undo and finishing",
         {"Hint shows a move you can make by flying the cards there for a moment.",
          "Undo takes back your moves one at a time, as far back as the start of the deal, turns of the "
          "stock included.",
          "Once every card lies face up, the game offers to finish the deal for you.",
          "When you ask for a hint and no move is left, with the stock empty and no waste card fitting "
          "anywhere, the deal is lost."}},
        {"Classic and arcade",
         {"Classic play deals one game after another and keeps your three best winning times.",
          "Arcade play leads through numbered levels on a map. Winning a level opens the next one and "
          "scores it by your time: under two minutes earns three stars, under three minutes two stars, "
          "anything longer one star. The faster the win, the higher the score.",
          "Progress in the arcade also unlocks new card backs."}},
        {"Statistics",
         {"Wins, losses, times and moves are kept for draw 1 and draw 3 separately. Open Statistics to see "
          "them, switch between the two tabs, or reset the figures of the tab shown."}},
    };
    return s;
}

// Fills each line with as many words as fit. The width is in design units while the text is
// measured in pixels: with u = 2 a candidate is measured at 38 px, and 970 pixels count as 485
// units, too wide for 480.
std::vector<std::string> Wrap(const std::string& text, float width, float u) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string line, word;
    while (words >> word) {
        const std::string candidate = line.empty() ? word : line + " " + word;
        // An empty line takes its word without measuring, so a word wider than the line stands
        // alone and no blank line is produced before it.
        if (!line.empty() && plat::MeasureText(candidate, kRulesPx * u, false) / u > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
    }
    // The last line is still open when the words run out. A text without words gives no lines at
    // all.
    if (!line.empty()) lines.push_back(line);
    return lines;
}
}  // namespace

std::vector<RulesPage> RulesPages(float width, float height, float u) {
    // Fractions of a line are cut off, and a very low area still counts as six lines. That minimum
    // leaves room for a heading and text on each page, which the splitting below relies on.
    const size_t perPage = static_cast<size_t>(std::max(6.f, height / kRulesLinePx));
    std::vector<RulesPage> pages(1);
    for (const Section& s : Sections()) {
        std::vector<RulesLine> lines;
        // Wraps the whole section before placing any of it, with an empty line between paragraphs,
        // since the choice of page depends on the number of lines.
        for (const char* p : s.paragraphs) {
            if (!lines.empty()) lines.push_back({});
            for (std::string& l : Wrap(p, width, u)) lines.push_back({std::move(l), false});
        }
        // A section starts a new page unless its heading and a good part of it fit on this one; one
        // too long for any page goes on over the next, under its heading again.
        RulesPage* page = &pages.back();
        // Counts the gap, the heading and up to four lines of text. With 12 lines to a page and 7
        // used, a long section needs 6, makes 13 and moves to a new page; with 6 used it stays.
        const size_t need = std::min(lines.size(), size_t{4}) + 2;
        // Adding a page may move the others in memory, so the pointer is taken anew from the page
        // just added.
        if (!page->lines.empty() && page->lines.size() + need > perPage) page = &pages.emplace_back();
        // The gap parts this section from the one before; a fresh page starts directly with the
        // heading.
        if (!page->lines.empty()) page->lines.push_back({});
        page->lines.push_back({s.heading, true});
        for (RulesLine& l : lines) {
            if (page->lines.size() >= perPage) {
                page = &pages.emplace_back();
                page->lines.push_back({s.heading, true});
            }
            // A paragraph gap that falls just after a repeated heading is dropped, so the text
            // follows the heading at once.
            if (l.text.empty() && page->lines.back().heading) continue;
            page->lines.push_back(std::move(l));
        }
    }
    return pages;
}

}  // namespace app
