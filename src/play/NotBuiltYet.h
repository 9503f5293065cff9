#pragma once
// The seam to the screens and services that come later (result popup, stored records, home and settings
// screens, ad manager, analytics): each call writes one log line and is otherwise skipped.
#include <string>

#include "platform/Log.h"

inline void NotBuiltYet(const std::string& what) {
    plat::Log::Info("Not built yet: " + what);
}
