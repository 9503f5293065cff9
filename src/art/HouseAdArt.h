#pragma once
// The house advertisements shown by the simulated ad network: a banner strip, a full-screen
// advertisement for the arcade levels, and the round close button of full-screen ads and the poster.
#include "platform/render/Image.h"

namespace art {

plat::Image HouseBanner(int width, int height);
// `video`: the rewarded video's frame (a play mark and a different line) rather than the interstitial's.
plat::Image HouseInterstitial(int width, int height, bool video);
plat::Image AdCloseButton(int sizePx);

}  // namespace art
