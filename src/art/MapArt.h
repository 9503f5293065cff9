#pragma once
// Pictures of the arcade map and the card-back chooser: the level medallions (open and locked), the
// played badge, the page board with its winding trail, the mini-map dots, the arrow and like glyphs, a
// card back at any size, and the chosen mark and lock cover of a back.
#include <vector>

#include "platform/Types.h"
#include "platform/render/Image.h"

namespace art {

// A round level medallion filling a square of sizePx: a green enamel face with a gold rim when open; a
// slate face with a padlock when locked.
plat::Image LevelMedal(int sizePx, bool open);
// A small gold disc with a white tick: the level has been won at least once.
plat::Image PlayedBadge(int sizePx);
// One page of the map: a parchment board, w x h, with a dotted trail through `stops` (pixels, y down) in
// order, from the first level to the last.
plat::Image MapBoard(int w, int h, const std::vector<plat::Vec2>& stops);
// A mini-map dot: a dim ring, or the lit gold dot of the page in view.
plat::Image MiniMapDot(int sizePx, bool active);
// White chevron pointing left or right, on transparent.
plat::Image ArrowGlyph(int sizePx, bool left);
// White heart on transparent, for the like button.
plat::Image LikeGlyph(int sizePx);
// Card back number `index` drawn at widthPx wide (the card's 1 x 1.4 shape).
plat::Image CardBackPicture(int index, int widthPx);
// A gold frame round a w x h card with a tick badge in its corner: the chosen back.
plat::Image ChosenMark(int w, int h);
// A dark veil over a w x h card with a padlock in the middle: a back still to earn.
plat::Image LockVeil(int w, int h);

}  // namespace art
