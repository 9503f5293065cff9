// Puts together every card-sized picture for one card width; the pictures themselves are drawn in the
// other files of this folder.
#include "art/CardArt.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>
#include <string>

#include "art/ArtInternal.h"
#include "platform/Async.h"
#include "platform/Log.h"

namespace art {

using plat::Image;

namespace {

int ClampCardPx(int cardPx) {
    const int clamped = std::clamp(cardPx, kMinCardPx, kMaxCardPx);
    if (clamped != cardPx)
        plat::Log::Warn("art: card width " + std::to_string(cardPx) + " px out of range, using " +
                        std::to_string(clamped));
    return clamped;
}

}  // namespace

bool UsableSize(int w, int h, const char* what) {
    if (w > 0 && h > 0 && w <= 16384 && h <= 16384) return true;
    plat::Log::Warn(std::string("art: ") + what + " of " + std::to_string(w) + "x" + std::to_string(h) +
                    " px is not drawable");
    return false;
}

int CardHeightPx(int cardPx) {
    return static_cast<int>(std::lround(cardPx * 1.4));
}

CardArt DrawCardArt(int cardPx) {
    CardArt art;
    art.cardPx = ClampCardPx(cardPx);
    art.cardHeightPx = CardHeightPx(art.cardPx);
    const int w = art.cardPx, h = art.cardHeightPx;
    const Image blank = BlankFace(w, h);
    // The court faces take about as long as every other picture together, so they are drawn beside them.
    constexpr int kFirstCourt = 40;
    auto courts = std::async(plat::kBeside, [&blank] {
        std::array<Image, kFaceCount - kFirstCourt> out;
        for (int i = 0; i < static_cast<int>(out.size()); ++i) out[i] = DrawFace(blank, kFirstCourt + i);
        return out;
    });
    for (int v = 0; v < kFirstCourt; ++v) art.faces[v] = DrawFace(blank, v);
    for (int i = 0; i < kBackCount; ++i) art.backs[i] = DrawBack(blank, i);
    art.emptyStock = DrawEmptyStock(w, h);
    art.slotFrame = DrawSlotFrame(w, h);
    art.hintWidthPx = static_cast<int>(std::lround(w * 1.08));
    art.hintHeightPx = static_cast<int>(std::lround(h * 1.08));
    // Even margins on both sides keep the border centred on whole pixels.
    art.hintWidthPx += (art.hintWidthPx - w) % 2;
    art.hintHeightPx += (art.hintHeightPx - h) % 2;
    art.hintBorder = DrawHintBorder(w, h, art.hintWidthPx, art.hintHeightPx);
    std::array<Image, kFaceCount - kFirstCourt> drawn = courts.get();
    for (int i = 0; i < static_cast<int>(drawn.size()); ++i) art.faces[kFirstCourt + i] = std::move(drawn[i]);
    return art;
}

}  // namespace art
