#pragma once
// Addresses open in a new browser tab, cut off from the game's page.
#include <string>

namespace plat {

// `url` has been checked to be http or https (the page checks again). False, with a log line, when it
// is not; a pop-up blocker's refusal cannot be seen from the page.
bool OpenInNewTab(const std::string& url);

}  // namespace plat
