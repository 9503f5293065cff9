#pragma once
// Pictures of the home and settings screens: the volume slider's groove, fill and knob, the selectable
// buttons (draw mode, statistics tabs) and the soft shade that darkens the felt behind a screen's panel.
#include "platform/Types.h"
#include "platform/render/Image.h"

namespace art {

// A sunken rounded groove for the slider, w x h.
plat::Image SliderTrack(int w, int h);
// The filled part of the groove, in the accent green.
plat::Image SliderFill(int w, int h);
// A round cream knob with a soft shadow, filling a square of sizePx.
plat::Image SliderKnob(int sizePx);
// A button that is one of a pair: the chosen one green with a gold rim, the other a muted slate.
plat::Image ChoiceButton(int w, int h, bool selected);
// Darkest at the top and the bottom, so titles and the button strip stand out from the felt.
plat::Image ScreenShade(int w, int h);

}  // namespace art
