/*
 * Draws one image that shows the card art and interface pieces together on felt, with captions.
 * Layout first works out the sizes and row heights from the window; BuildArtSheet then draws from
 * top to bottom, moving `y` down by the same row heights. A row that changes height therefore has
 * to change in Layout, or the rows below it overlap or run off the sheet.
 */
#include "art/ArtSheet.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/CardArt.h"
#include "platform/render/Canvas.h"

namespace art {

namespace {

constexpr int kColumns = 13;
constexpr const char* kSuitNames[4] = {"Hearts", "Diamonds", "Clubs", "Spades"};
constexpr Icon kIcons[kIconCount] = {Icon::NewGame, Icon::Hint,     Icon::Undo,
                                     Icon::AutoWin, Icon::Settings, Icon::Back};
// Matched to `kIcons` by index, so both lists must keep the same order.
constexpr const char* kIconNames[kIconCount] = {"New", "Hint", "Undo", "Auto", "Settings", "Back"};

// Sizes shared by the measuring pass and the drawing pass.
struct Layout {
    int cw, ch, gap, margin;
    float capPx;
    int capH;
    int width, height;
    int faceRowH, backRowH, pileRowH, uiRowH, titleH;

    // Each size is derived from those above it, so the order matters. A window 800 wide asks for
    // cards of 100 (before the clamp), which gives a gap of 14, a margin of 28 and captions 26
    // high.
    explicit Layout(int windowW, int windowH) {
        cw = std::clamp(windowW / 8, kMinCardPx, kMaxCardPx);
        ch = CardHeightPx(cw);
        gap = std::max(4, cw / 7);
        margin = 2 * gap;
        capPx = std::max(11.f, cw * 0.17f);
        capH = static_cast<int>(std::ceil(capPx * 1.5f));
        titleH = capH * 2;
        faceRowH = capH + ch + gap;
        backRowH = capH + ch + capH + gap;
        // Leaves 1.08 card heights for the hint glow. The drawing uses the glow's real height, so
        // a taller glow would push the labels into the next row.
        pileRowH = capH + static_cast<int>(std::ceil(ch * 1.08)) + capH + gap;
        // Rounded up, while the panel's height of 1.3 cards is cut down to whole pixels, so the
        // panel fits.
        uiRowH = capH + static_cast<int>(std::ceil(ch * 1.3)) + gap;
        const int contentW = 2 * margin + kColumns * cw + (kColumns - 1) * gap;
        const int contentH = 2 * margin + titleH + 4 * faceRowH + backRowH + pileRowH + uiRowH;
        // The sheet covers at least the window but grows to hold its content: with cards of 100
        // the thirteen columns need 56 + 1300 + 168 = 1524 pixels, even in a window 800 wide.
        width = std::max(windowW, contentW);
        height = std::max(windowH, contentH);
    }
    float ColX(int col) const { return static_cast<float>(margin + col * (cw + gap)); }
};

const plat::Color kCaption{1, 1, 1, 0.85f};

void Caption(plat::Canvas& c, const std::string& text, float x, float y, float px) {
    c.SetColor(kCaption);
    c.DrawText(text, x, y + px, px, false);
}

// Text wider than `maxW` is squeezed sideways only: 120 pixels into 100 gives a scale of 0.83, and
// the height stays. Moving the origin to `cx` first keeps the squeeze centred, and is why the
// offset below uses the unscaled width.
void CaptionCentered(plat::Canvas& c, const std::string& text, float cx, float y, float px, float maxW) {
    c.SetColor(kCaption);
    const plat::TextMetrics m = c.MeasureText(text, px, false);
    const float sx = m.width > maxW ? maxW / m.width : 1.f;
    c.Save();
    c.Translate(cx, y + px);
    c.Scale(sx, 1);
    c.DrawText(text, -m.width / 2, 0, px, false);
    c.Restore();
}

// Draws at the image's own pixel size, so pieces are never resampled to fit a cell.
void Put(plat::Canvas& c, const plat::Image& img, float x, float y, float alpha = 1.f) {
    c.DrawImage(img, x, y, static_cast<float>(img.width), static_cast<float>(img.height), alpha);
}

}  // namespace

plat::Image BuildArtSheet(int windowW, int windowH) {
    const Layout L(windowW, windowH);
    const CardArt art = DrawCardArt(L.cw);
    plat::Canvas c(Felt(L.width, L.height));
    float y = static_cast<float>(L.margin);
    c.SetColor({1, 1, 1, 1});
    c.DrawText("Card art at " + std::to_string(L.cw) + " px card width", L.ColX(0), y + L.capPx * 1.4f,
               L.capPx * 1.4f, true);
    y += L.titleH;

    for (int suit = 0; suit < 4; ++suit) {
        Caption(c, kSuitNames[suit], L.ColX(0), y, L.capPx);
        // Faces are stored rank by rank with four suits in each: the queen (rank 11) of clubs
        // (suit 2) is 11 * 4 + 2 = 46. `kSuitNames` has to follow the same suit order.
        for (int rank = 0; rank < kColumns; ++rank)
            Put(c, art.faces[rank * 4 + suit], L.ColX(rank), y + L.capH);
        y += L.faceRowH;
    }

    Caption(c, "Backs", L.ColX(0), y, L.capPx);
    for (int i = 0; i < kBackCount; ++i) {
        Put(c, art.backs[i], L.ColX(i), y + L.capH);
        // Captions may be 0.8 of a gap wider than the card, which leaves 0.2 of a gap between
        // neighbours.
        CaptionCentered(c, BackName(i), L.ColX(i) + L.cw / 2.f, y + L.capH + L.ch, L.capPx * 0.85f,
                        L.cw + L.gap * 0.8f);
    }
    y += L.backRowH;

    // Piles: the empty stock as the table shows it (white at 20 %) and at full strength, the slot frame,
    // and a hinted card.
    Caption(c, "Piles and icons", L.ColX(0), y, L.capPx);
    // Cards sit lower by half of what the glow adds to their height, so that the glow's top edge
    // meets the row's top. With a card 140 high and a glow of 152 that is 6 pixels.
    const float rowTop = y + L.capH + (art.hintHeightPx - L.ch) / 2.f;
    const float labelY = y + L.capH + art.hintHeightPx;
    Put(c, art.emptyStock, L.ColX(0), rowTop, 0.2f);
    CaptionCentered(c, "Stock out", L.ColX(0) + L.cw / 2.f, labelY, L.capPx * 0.85f, L.cw + L.gap * 0.8f);
    Put(c, art.emptyStock, L.ColX(1), rowTop);
    CaptionCentered(c, "(full)", L.ColX(1) + L.cw / 2.f, labelY, L.capPx * 0.85f, L.cw + L.gap * 0.8f);
    Put(c, art.slotFrame, L.ColX(2), rowTop);
    CaptionCentered(c, "Slot", L.ColX(2) + L.cw / 2.f, labelY, L.capPx * 0.85f, L.cw + L.gap * 0.8f);
    // Half a gap to the right gives the glow more room beside the slot frame.
    const float hx = L.ColX(3) + L.gap / 2.f;
    Put(c, art.faces[12 * 4 + 0], hx, rowTop);
    Put(c, art.hintBorder, hx - (art.hintWidthPx - L.cw) / 2.f, rowTop - (art.hintHeightPx - L.ch) / 2.f);
    CaptionCentered(c, "Hint", hx + L.cw / 2.f, labelY, L.capPx * 0.85f, L.cw + L.gap * 0.8f);
    const int iconPx = static_cast<int>(L.cw * 0.6f);
    // Icons start at column 5, so eight fit before the last column, 12, is used up.
    for (int i = 0; i < kIconCount; ++i) {
        const float cx = L.ColX(5 + i) + L.cw / 2.f;
        const plat::Image bg =
            ButtonBg(static_cast<int>(L.cw * 0.9f), static_cast<int>(L.cw * 0.9f), {0.16f, 0.42f, 0.78f, 1});
        Put(c, bg, cx - bg.width / 2.f, y + L.capH + L.ch / 2.f - bg.height / 2.f);
        Put(c, DrawIcon(kIcons[i], iconPx), cx - iconPx / 2.f,
            y + L.capH + L.ch / 2.f - iconPx / 2.f - L.cw * 0.03f);
        CaptionCentered(c, kIconNames[i], cx, labelY, L.capPx * 0.85f, L.cw + L.gap * 0.8f);
    }
    y += L.pileRowH;

    // Interface pieces: a popup panel with a button, and the two bar strips.
    Caption(c, "Panel, buttons and bars", L.ColX(0), y, L.capPx);
    // Spans columns 0 to 4 with the gaps between them; column 5 stays empty before the bars.
    const int panelW = 5 * L.cw + 4 * L.gap, panelH = static_cast<int>(L.ch * 1.3f);
    const float py = y + L.capH;
    Put(c, Panel(panelW, panelH), L.ColX(0), py);
    c.SetColor({0.25f, 0.18f, 0.08f, 1});
    c.DrawTextCentered("You won!", L.ColX(0) + panelW / 2.f, py + panelH * 0.3f, L.capPx * 1.8f, true);
    const int bw = panelW / 2, bh = static_cast<int>(L.cw * 0.5f);
    Put(c, ButtonBg(bw, bh, {0.15f, 0.62f, 0.25f, 1}), L.ColX(0) + (panelW - bw) / 2.f, py + panelH * 0.58f);
    c.SetColor({1, 1, 1, 1});
    c.DrawTextCentered("New game", L.ColX(0) + panelW / 2.f, py + panelH * 0.58f + bh * 0.45f, L.capPx * 1.2f,
                       true);
    const float barX = L.ColX(6);
    // Ends at the right edge of the last column, in line with the card rows.
    const int barW = static_cast<int>(L.ColX(kColumns - 1) + L.cw - barX);
    const int barH = static_cast<int>(L.cw * 0.6f);
    Put(c, BarStrip(barW, barH, true), barX, py);
    // An icon of three quarters of the bar's height leaves an eighth above and below: 45 pixels in
    // a bar of 60, set in by 7.5.
    Put(c, DrawIcon(Icon::Back, barH * 3 / 4), barX + barH / 8.f, py + barH / 8.f);
    c.SetColor({1, 1, 1, 1});
    c.DrawTextCentered("03:25     Moves 42", barX + barW / 2.f, py + barH / 2.f, barH * 0.4f, true);
    // Lines the lower bar's bottom edge up with the panel's.
    const float by = py + panelH - barH;
    Put(c, BarStrip(barW, barH, false), barX, by);
    for (int i = 0; i < 4; ++i) {
        static constexpr Icon kBar[4] = {Icon::NewGame, Icon::Hint, Icon::Undo, Icon::Settings};
        // Centres each icon in its quarter of the bar: at 1/8, 3/8, 5/8 and 7/8 of the width.
        const float cx = barX + barW * (i + 0.5f) / 4;
        Put(c, DrawIcon(kBar[i], barH * 3 / 4), cx - barH * 3 / 8.f, by + barH / 8.f);
    }
    return c.TakeImage();
}

}  // namespace art
