#pragma once
// The soft shadow a card casts on what lies beneath it: a darkening that fades out around the card's
// rounded outline, shifted a little down (and, for a lifted card, further and to the side). Where the
// card itself will cover it the picture is left clear, so drawing it costs only its visible ring.
#include <cstdint>
#include <vector>

#include "platform/render/Image.h"

namespace art {

struct ShadowLook {
    float spread;  // how far the fade reaches beyond the outline, in card widths
    float dropX;   // offset of the shadow from the card, in card widths (x right, y down)
    float dropY;
    float alpha;  // darkness right at the outline
};

inline constexpr ShadowLook kRestingShadow{0.05f, 0.0f, 0.02f, 0.32f};
inline constexpr ShadowLook kLiftedShadow{0.13f, 0.03f, 0.08f, 0.30f};

struct CardShadow {
    plat::Image image;
    // Where the card's top-left corner lies in the picture, in pixels.
    int cardX = 0;
    int cardY = 0;
};

// The shadow of a card of cardW x cardH pixels.
CardShadow DrawCardShadow(int cardW, int cardH, const ShadowLook& look);

// The part of a card's shadow that still adds darkness where the same shadow, shifted `down` pixels
// (and/or `right` pixels; negative: no such neighbour), lies over it: the shadow of the next card of a
// column (or of the waste fan) together with this one then darkens the felt as one shadow would, never
// twice. Rows and columns left with nothing are dropped from the bottom and the right.
plat::Image ShadowUnder(const plat::Image& shadow, int down, int right);

// The same cuts of one shadow, many a frame while cards slide over one another: the shadow's runs of
// darkness are found once (most of it, under the card, is clear and stays so in every cut), and a cut
// is written into a picture whose buffer is used again, so it costs neither a pass over the clear part
// nor a fresh allocation. One thread at a time.
class ShadowCutter {
  public:
    explicit ShadowCutter(const plat::Image& shadow);
    // ShadowUnder(shadow, down, right), written into `cut` (whatever it held before).
    void Cut(int down, int right, plat::Image& cut) const;

  private:
    struct Run {
        int y, x0, x1;  // pixels [x0, x1) of row y are dark
    };
    int width_;
    std::vector<uint8_t> alpha_;  // the shadow's alphas, row after row
    std::vector<Run> runs_;
    size_t dark_ = 0;                    // pixels in all runs
    mutable std::vector<uint8_t> kept_;  // what each of them keeps in the cut being made
};

}  // namespace art
