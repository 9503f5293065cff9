// Draws a court figure's head: hair, face turned a little to one side, the king's beard, and the crown, veil
// or hat of its rank.
#include <cmath>

#include "art/ArtInternal.h"
#include "art/CourtParts.h"

namespace art {

using plat::Canvas;
using plat::Color;

namespace {

// The oval spans y from -0.485 to -0.285, with smaller y higher up. Eyes, nose, mouth, hair and
// beard use their own literal heights, so changing this centre moves the oval alone and leaves the
// features behind.
constexpr float kFaceY = -0.385f;  // centre of the face
constexpr float kFaceRx = 0.08f, kFaceRy = 0.10f;

// Paints one closed mass of hair across the whole head; Face must come later so that its oval
// covers the middle and leaves hair at the sides. The hem depends on rank: -0.25 for 12, -0.215 at
// the tips for 11, and -0.275 otherwise.
void HairBehind(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.headX;
    c.NewPath();
    if (k.rank == 12) {
        c.MoveTo(x - 0.10f, -0.45f);
        c.CurveTo(x - 0.14f, -0.40f, x - 0.135f, -0.30f, x - 0.115f, -0.25f);
        c.LineTo(x + 0.115f, -0.25f);
        c.CurveTo(x + 0.135f, -0.30f, x + 0.14f, -0.40f, x + 0.10f, -0.45f);
    } else if (k.rank == 11) {
        c.MoveTo(x - 0.09f, -0.47f);
        c.CurveTo(x - 0.17f, -0.42f, x - 0.16f, -0.28f, x - 0.135f, -0.215f);
        // The hem steps up to -0.25 between the two side locks, which hang to -0.215, so the
        // queen's hair falls in two tresses beside the neck.
        c.LineTo(x - 0.06f, -0.25f);
        c.LineTo(x + 0.06f, -0.25f);
        c.LineTo(x + 0.135f, -0.215f);
        c.CurveTo(x + 0.16f, -0.28f, x + 0.17f, -0.42f, x + 0.09f, -0.47f);
    } else {
        c.MoveTo(x - 0.09f, -0.45f);
        c.CurveTo(x - 0.135f, -0.40f, x - 0.13f, -0.31f, x - 0.10f, -0.275f);
        c.LineTo(x + 0.10f, -0.275f);
        c.CurveTo(x + 0.13f, -0.31f, x + 0.135f, -0.40f, x + 0.09f, -0.45f);
    }
    c.ClosePath();
    CourtInk(c, k.hair, lw);
    // Curls along the ends, a darker line each.
    c.NewPath();
    // The lowest curls sit just above the hem of each outline: 0.02 above for rank 11, 0.012 for
    // 12 and 0.01 otherwise. Change these heights together with the outlines above.
    const float endY = k.rank == 11 ? -0.235f : k.rank == 12 ? -0.262f : -0.285f;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 3; ++i) {
            // Each further curl climbs 0.045 and moves out 0.012. For rank 12 the heights are
            // -0.262, -0.307 and -0.352, at offsets 0.095, 0.107 and 0.119 from the centre.
            const float cx = x + side * (0.095f + 0.012f * i), cy = endY - 0.045f * i;
            // Moving to the arc's starting point begins a separate subpath, so no straight line
            // joins one curl to the next.
            c.MoveTo(cx + 0.018f, cy);
            c.Arc(cx, cy, 0.018f, 0, kPi);
        }
    }
    // Strands falling from the crown of the head.
    for (int side = -1; side <= 1; side += 2) {
        // The strands join the same path as the curls, so the one stroke below draws both. They
        // start together at 0.05 from the centre and part to end at 0.085 and 0.105.
        for (int i = 0; i < 2; ++i) {
            const float out = 0.085f + 0.02f * i;
            c.MoveTo(x + side * 0.05f, -0.45f);
            c.CurveTo(x + side * (out + 0.03f), -0.42f, x + side * (out + 0.02f), -0.33f, x + side * out,
                      endY + 0.005f);
        }
    }
    c.SetColor(Mix(k.hair, kCourtLine, 0.45f));
    c.Stroke(lw * 0.8f);
    // The men's ears show beside the face.
    if (k.rank != 11) {
        for (int side = -1; side <= 1; side += 2) {
            c.NewPath();
            // The ear reaches from 0.071 to 0.105 off the centre and the face oval to 0.08, so
            // Face, drawn afterwards, covers the inner edge and the ear seems to grow from behind
            // the cheek.
            c.Ellipse(x + side * 0.088f, -0.378f, 0.017f, 0.026f);
            CourtInk(c, Mix(kCourtSkin, {0.9f, 0.6f, 0.5f, 1}, 0.3f), lw * 0.8f);
        }
    }
}

// Head draws this before the hair, so it hangs behind everything else. At the hem it is 0.175 wide
// on each side against 0.135 for the queen's hair, which leaves a border of cloth in view.
void Veil(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.headX;
    c.NewPath();
    c.MoveTo(x - 0.08f, -0.50f);
    c.CurveTo(x - 0.19f, -0.44f, x - 0.19f, -0.30f, x - 0.175f, -0.20f);
    c.LineTo(x + 0.175f, -0.20f);
    c.CurveTo(x + 0.19f, -0.30f, x + 0.19f, -0.44f, x + 0.08f, -0.50f);
    c.ClosePath();
    CourtInk(c, Mix(k.trim, kWhite, 0.2f), lw);
    c.NewPath();
    // The folds end 0.155 from the centre, outside the tips of the hair, so their lower ends still
    // show once HairBehind has painted over the veil.
    for (int side = -1; side <= 1; side += 2) {
        c.MoveTo(x + side * 0.12f, -0.44f);
        c.CurveTo(x + side * 0.16f, -0.36f, x + side * 0.15f, -0.28f, x + side * 0.155f, -0.21f);
    }
    c.SetColor(Mix(k.trim, kCourtLine, 0.4f));
    c.Stroke(lw * 0.8f);
}

void Face(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.headX;
    // The turn is suggested by sliding the features sideways while the oval and neck stay centred
    // on headX. Beard and Head repeat this 0.012 factor, and the three must agree or the facial
    // hair drifts off the mouth.
    const float dx = 0.012f * k.turn;
    // Neck, then the face.
    c.NewPath();
    // The neck starts at -0.31, above the chin at -0.285, so the face oval drawn next hides its
    // top edge.
    c.Rectangle(x - 0.035f, -0.31f, 0.07f, 0.065f);
    CourtInk(c, kCourtSkin, lw);
    c.NewPath();
    c.Ellipse(x, kFaceY, kFaceRx, kFaceRy);
    CourtInk(c, kCourtSkin, lw);
    // Cheeks.
    c.NewPath();
    c.Circle(x + dx - 0.045f, -0.35f, 0.017f);
    c.Circle(x + dx + 0.045f, -0.35f, 0.017f);
    c.FillWith({0.96f, 0.52f, 0.48f, 0.4f});
    // Eyes looking the way the face turns, with brows.
    for (int side = -1; side <= 1; side += 2) {
        const float ex = x + dx + side * 0.031f, ey = -0.393f;
        c.NewPath();
        c.Ellipse(ex, ey, 0.015f, 0.0085f);
        CourtInk(c, kWhite, lw * 0.6f);
        c.NewPath();
        // The iris moves a further 0.005 per unit of turn within the white. At a turn of 1 its
        // edge is at 0.005 + 0.0072 = 0.0122, inside the white's half-width of 0.015; beyond about
        // 1.5 it would spill out.
        c.Circle(ex + k.turn * 0.005f, ey, 0.0072f);
        c.FillWith({0.18f, 0.24f, 0.42f, 1});
        c.NewPath();
        c.Circle(ex + k.turn * 0.005f, ey, 0.0035f);
        c.FillWith(kCourtLine);
        c.NewPath();
        c.MoveTo(ex - 0.02f, ey - 0.018f);
        c.CurveTo(ex - 0.008f, ey - 0.03f, ex + 0.008f, ey - 0.03f, ex + 0.02f, ey - 0.02f);
        c.SetColor(Mix(k.hair, kCourtLine, 0.5f));
        c.Stroke(lw * 1.2f);
    }
    // Nose, turned with the face.
    c.NewPath();
    // Every sideways step of the nose is multiplied by turn, so a negative turn mirrors it, and a
    // turn of 0 flattens it to a plain vertical line.
    c.MoveTo(x + dx + 0.003f * k.turn, -0.385f);
    c.CurveTo(x + dx + 0.006f * k.turn, -0.365f, x + dx + 0.016f * k.turn, -0.352f, x + dx + 0.012f * k.turn,
              -0.345f);
    c.CurveTo(x + dx + 0.006f * k.turn, -0.340f, x + dx - 0.004f * k.turn, -0.342f, x + dx - 0.008f * k.turn,
              -0.346f);
    c.SetColor(Mix(kCourtSkin, kCourtLine, 0.6f));
    c.Stroke(lw * 0.9f);
    // Mouth: full red lips for the queen, a line for the men.
    c.NewPath();
    if (k.rank == 11) {
        c.Ellipse(x + dx, -0.318f, 0.02f, 0.008f);
        c.FillWith({0.82f, 0.16f, 0.22f, 1});
    } else {
        c.MoveTo(x + dx - 0.018f, -0.318f);
        c.CurveTo(x + dx - 0.006f, -0.312f, x + dx + 0.006f, -0.312f, x + dx + 0.018f, -0.318f);
        c.SetColor({0.62f, 0.18f, 0.16f, 1});
        c.Stroke(lw * 1.2f);
    }
}

// Takes the centre already shifted by the turn, unlike the helpers that work from headX, so
// callers must add the same offset Face uses.
void Moustache(Canvas& c, float x, Color hair, float lw) {
    c.NewPath();
    c.MoveTo(x, -0.337f);
    c.CurveTo(x - 0.02f, -0.345f, x - 0.045f, -0.335f, x - 0.05f, -0.318f);
    c.CurveTo(x - 0.035f, -0.326f, x - 0.015f, -0.326f, x, -0.326f);
    c.CurveTo(x + 0.015f, -0.326f, x + 0.035f, -0.326f, x + 0.05f, -0.318f);
    c.CurveTo(x + 0.045f, -0.335f, x + 0.02f, -0.345f, x, -0.337f);
    c.ClosePath();
    CourtInk(c, Mix(hair, kCourtLine, 0.15f), lw * 0.8f);
}

// Must follow Face, because it covers the chin. The outer edge stays centred on the head and meets
// the oval at the cheeks, while the upper edge follows the turned mouth.
void Beard(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.headX, dx = 0.012f * k.turn;
    c.NewPath();
    c.MoveTo(x - 0.079f, -0.375f);
    c.CurveTo(x - 0.085f, -0.29f, x - 0.045f, -0.215f, x, -0.195f);
    c.CurveTo(x + 0.045f, -0.215f, x + 0.085f, -0.29f, x + 0.079f, -0.375f);
    // The upper edge dips to -0.302 under the mouth line at about -0.318, and the moustache's
    // middle ends at -0.326, so the mouth stays visible in the gap between them.
    c.CurveTo(x + 0.06f, -0.33f, x + dx + 0.035f, -0.302f, x + dx, -0.302f);
    c.CurveTo(x + dx - 0.035f, -0.302f, x - 0.06f, -0.33f, x - 0.079f, -0.375f);
    c.ClosePath();
    CourtInk(c, k.hair, lw);
    // Waves down the beard, and a moustache over the mouth.
    c.NewPath();
    for (int i = -1; i <= 1; ++i) {
        c.MoveTo(x + i * 0.035f, -0.29f);
        c.CurveTo(x + i * 0.04f + 0.01f, -0.26f, x + i * 0.03f - 0.01f, -0.24f, x + i * 0.025f, -0.215f);
    }
    c.SetColor(Mix(k.hair, kCourtLine, 0.45f));
    c.Stroke(lw * 0.8f);
    Moustache(c, x + dx, k.hair, lw);
}

// Starts a new path, as Jewel does, so a caller has to ink its own outline before adding one.
void Pearl(Canvas& c, float x, float y, float r, float lw) {
    c.NewPath();
    c.Circle(x, y, r);
    CourtInk(c, kWhite, lw * 0.7f);
}

void Jewel(Canvas& c, float x, float y, float r, Color col, float lw) {
    c.NewPath();
    c.Ellipse(x, y, r, r * 0.8f);
    CourtInk(c, col, lw * 0.6f);
}

// Headwear 0 gives the open crown and any other value the closed one. Both end near -0.45, where
// the shared band, drawn last, covers their lower edge.
void KingCrown(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.headX;
    if (k.headwear == 0) {
        // Open crown of five points tipped with pearls, a velvet cap inside.
        c.NewPath();
        // The cap rises to -0.55 and the notches of the crown go down to about -0.50, so the
        // velvet shows between the points painted over it.
        c.Ellipse(x, -0.49f, 0.085f, 0.06f);
        CourtInk(c, k.trim, lw);
        c.NewPath();
        c.MoveTo(x - 0.10f, -0.45f);
        c.LineTo(x - 0.115f, -0.565f);
        c.LineTo(x - 0.06f, -0.50f);
        c.LineTo(x - 0.035f, -0.585f);
        c.LineTo(x, -0.505f);
        c.LineTo(x + 0.035f, -0.585f);
        c.LineTo(x + 0.06f, -0.50f);
        c.LineTo(x + 0.115f, -0.565f);
        c.LineTo(x + 0.10f, -0.45f);
        c.ClosePath();
        CourtInk(c, k.accent, lw);
        // These offsets repeat the tips of the outline above; the test on 0.1 picks the lower
        // height, -0.565, for the outer pair. Move a tip and its pearl must be moved too.
        for (float px : {-0.115f, -0.035f, 0.035f, 0.115f})
            Pearl(c, x + px, std::fabs(px) > 0.1f ? -0.565f : -0.585f, 0.013f, lw);
    } else {
        // Closed crown: a velvet dome under two gold arches, an orb and cross on top.
        c.NewPath();
        c.MoveTo(x - 0.095f, -0.455f);
        c.CurveTo(x - 0.10f, -0.54f, x - 0.05f, -0.565f, x, -0.565f);
        c.CurveTo(x + 0.05f, -0.565f, x + 0.10f, -0.54f, x + 0.095f, -0.455f);
        c.ClosePath();
        CourtInk(c, k.trim, lw);
        c.NewPath();
        c.MoveTo(x - 0.09f, -0.46f);
        c.CurveTo(x - 0.085f, -0.545f, x - 0.03f, -0.565f, x, -0.565f);
        c.CurveTo(x + 0.03f, -0.565f, x + 0.085f, -0.545f, x + 0.09f, -0.46f);
        c.MoveTo(x, -0.565f);
        c.LineTo(x, -0.46f);
        c.SetColor(kCourtLine);
        // The same path is stroked twice, wide and dark, then narrower in the accent colour,
        // leaving a dark edge of (3.4 - 1.8) / 2 = 0.8 line widths on each side.
        c.StrokePreserve(lw * 3.4f);
        c.SetColor(k.accent);
        c.Stroke(lw * 1.8f);
        c.NewPath();
        c.Circle(x, -0.575f, 0.016f);
        CourtInk(c, k.accent, lw * 0.7f);
        c.NewPath();
        c.MoveTo(x, -0.59f);
        c.LineTo(x, -0.604f);
        c.MoveTo(x - 0.008f, -0.598f);
        c.LineTo(x + 0.008f, -0.598f);
        c.SetColor(kCourtLine);
        c.Stroke(lw * 1.4f);
    }
    // The band, set with jewels.
    c.NewPath();
    c.RoundedRect(x - 0.105f, -0.478f, 0.21f, 0.036f, 0.008f);
    CourtInk(c, k.accent, lw);
    // The height -0.46 is the middle of the band, which runs from -0.478 to -0.442.
    for (int i = -1; i <= 1; ++i) Jewel(c, x + i * 0.06f, -0.46f, 0.013f, i == 0 ? k.robe : k.trim, lw);
}

// Any headwear other than 0 gets the diadem here, but Head draws the veil for exactly 1, so a
// further value would give a diadem without a veil.
void QueenCrown(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.headX;
    if (k.headwear == 0) {
        // Coronet of three rounded points with pearls.
        c.NewPath();
        c.MoveTo(x - 0.085f, -0.455f);
        c.LineTo(x - 0.095f, -0.53f);
        c.CurveTo(x - 0.07f, -0.51f, x - 0.045f, -0.51f, x - 0.03f, -0.53f);
        c.LineTo(x, -0.57f);
        c.LineTo(x + 0.03f, -0.53f);
        c.CurveTo(x + 0.045f, -0.51f, x + 0.07f, -0.51f, x + 0.095f, -0.53f);
        c.LineTo(x + 0.085f, -0.455f);
        c.ClosePath();
        CourtInk(c, k.accent, lw);
        // Each pearl is centred 0.01 above its point, so that it overlaps the tip rather than
        // floating over it.
        Pearl(c, x - 0.095f, -0.54f, 0.013f, lw);
        Pearl(c, x, -0.58f, 0.014f, lw);
        Pearl(c, x + 0.095f, -0.54f, 0.013f, lw);
        Jewel(c, x, -0.505f, 0.018f, k.trim, lw);
    } else {
        // A low diadem over the veil.
        c.NewPath();
        c.MoveTo(x - 0.09f, -0.46f);
        c.LineTo(x - 0.05f, -0.50f);
        c.LineTo(x, -0.53f);
        c.LineTo(x + 0.05f, -0.50f);
        c.LineTo(x + 0.09f, -0.46f);
        c.ClosePath();
        CourtInk(c, k.accent, lw);
        Jewel(c, x, -0.495f, 0.016f, k.robe, lw);
        Pearl(c, x, -0.54f, 0.012f, lw);
    }
    c.NewPath();
    c.RoundedRect(x - 0.09f, -0.475f, 0.18f, 0.028f, 0.006f);
    CourtInk(c, k.accent, lw);
    // Earrings.
    for (int side = -1; side <= 1; side += 2) Pearl(c, x + side * 0.082f, -0.34f, 0.011f, lw);
}

// Covers the top of the forehead, so it needs the face beneath it. QueenCrown comes next, and its
// band hides the highest part of this crescent.
void QueenFringe(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.headX;
    c.NewPath();
    c.MoveTo(x - 0.078f, -0.40f);
    c.CurveTo(x - 0.07f, -0.46f, x - 0.02f, -0.48f, x, -0.465f);
    c.CurveTo(x + 0.02f, -0.48f, x + 0.07f, -0.46f, x + 0.078f, -0.40f);
    c.CurveTo(x + 0.05f, -0.44f, x + 0.02f, -0.445f, x, -0.44f);
    c.CurveTo(x - 0.02f, -0.445f, x - 0.05f, -0.44f, x - 0.078f, -0.40f);
    c.ClosePath();
    CourtInk(c, k.hair, lw);
}

void JackHat(Canvas& c, const CourtLook& k, float lw) {
    const float x = k.headX;
    // Fringe of curls.
    c.NewPath();
    // Curls 0.022 apart with a radius of 0.02 overlap into one fringe, and each step outwards
    // drops by 0.008 to follow the brow, from -0.455 in the middle to -0.431 at the ends.
    for (int i = -3; i <= 3; ++i) c.Circle(x + i * 0.022f, -0.455f + std::fabs(i) * 0.008f, 0.02f);
    CourtInk(c, k.hair, lw * 0.8f);
    if (k.headwear == 0) {
        // Beret tilted over one ear, with a long feather sweeping back.
        c.NewPath();
        // The feather is drawn before the beret, whose right side then covers its root.
        c.MoveTo(x + 0.05f, -0.50f);
        c.CurveTo(x + 0.13f, -0.56f, x + 0.22f, -0.60f, x + 0.27f, -0.585f);
        c.CurveTo(x + 0.21f, -0.57f, x + 0.14f, -0.53f, x + 0.09f, -0.475f);
        c.ClosePath();
        CourtInk(c, kWhite, lw);
        c.NewPath();
        c.MoveTo(x + 0.08f, -0.50f);
        c.CurveTo(x + 0.15f, -0.55f, x + 0.20f, -0.575f, x + 0.25f, -0.585f);
        c.SetColor(Mix(k.trim, kWhite, 0.2f));
        c.Stroke(lw * 1.1f);
        // Only the ellipse is built under the tilt. The transform is restored before inking, which
        // relies on the path outlasting Restore.
        c.Save();
        c.Translate(x + 0.01f, -0.49f);
        c.Rotate(-0.12f);
        c.NewPath();
        c.Ellipse(0, 0, 0.125f, 0.045f);
        c.Restore();
        CourtInk(c, k.trim, lw);
        c.NewPath();
        c.MoveTo(x - 0.095f, -0.465f);
        c.CurveTo(x - 0.03f, -0.485f, x + 0.05f, -0.495f, x + 0.11f, -0.50f);
        c.SetColor(kCourtLine);
        c.StrokePreserve(lw * 3.6f);
        c.SetColor(k.accent);
        c.Stroke(lw * 2.0f);
        Jewel(c, x + 0.06f, -0.50f, 0.014f, k.robe, lw);
    } else {
        // Cap with a turned-up brim and a plume curling forward.
        c.NewPath();
        // The crown of the cap goes first, then the plume over it, and the brim last to hide the
        // cap's lower edge at -0.47.
        c.MoveTo(x - 0.08f, -0.47f);
        c.CurveTo(x - 0.085f, -0.555f, x + 0.085f, -0.555f, x + 0.08f, -0.47f);
        c.ClosePath();
        CourtInk(c, k.robe, lw);
        c.NewPath();
        c.MoveTo(x + 0.04f, -0.52f);
        c.CurveTo(x + 0.10f, -0.61f, x + 0.20f, -0.60f, x + 0.22f, -0.53f);
        c.CurveTo(x + 0.18f, -0.57f, x + 0.12f, -0.56f, x + 0.07f, -0.50f);
        c.ClosePath();
        CourtInk(c, k.accent, lw);
        c.NewPath();
        c.RoundedRect(x - 0.115f, -0.49f, 0.23f, 0.04f, 0.018f);
        CourtInk(c, k.trim, lw);
        c.NewPath();
        c.MoveTo(x - 0.10f, -0.47f);
        c.LineTo(x + 0.10f, -0.47f);
        c.SetColor(k.accent);
        c.Stroke(lw * 1.2f);
    }
}

}  // namespace

// Paints from back to front, and the order is what hides the overlaps: veil, hair, face, then
// facial hair or fringe, and headwear on top. Any rank other than 12 or 11 is drawn as a jack.
void Head(Canvas& c, const CourtLook& k, float lw) {
    if (k.rank == 11 && k.headwear == 1) Veil(c, k, lw);
    HairBehind(c, k, lw);
    Face(c, k, lw);
    if (k.rank == 12) {
        Beard(c, k, lw);
        KingCrown(c, k, lw);
    } else if (k.rank == 11) {
        QueenFringe(c, k, lw);
        QueenCrown(c, k, lw);
    } else {
        // Only the jack with the cap has a moustache; the king gets his through Beard. It comes
        // after Face so that it lies over the skin.
        if (k.headwear == 1) Moustache(c, k.headX + 0.012f * k.turn, k.hair, lw);
        JackHat(c, k, lw);
    }
}

}  // namespace art
