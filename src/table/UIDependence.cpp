/*
 * Resizes an interface element from its reference layout: a subclass asks Usable first, works out
 * a size and hands it to Apply.
 */
#include "table/UIDependence.h"

#include <cmath>
#include <string>

#include "platform/Log.h"

bool UIDependence::Usable() {
    const bool ok = InitialRect.width > 0 && InitialRect.height > 0 && InitialScreen.width > 0 &&
                    InitialScreen.height > 0 && node() && node()->scene();
    if (!ok && !warned_) {
        warned_ = true;
        plat::Log::Warn("UI proportions: no reference rectangle for " +
                        (node() ? node()->Path() : std::string("?")));
    }
    return ok;
}

void UIDependence::Apply(float w, float h) {
    if (!std::isfinite(w) || !std::isfinite(h)) return;
    rect();
    // The offset scales with the size: x 50 at reference width 200 becomes 75 at width 300.
    node()->SetAnchoredPosition(
        {w * (InitialRect.x / InitialRect.width), h * (InitialRect.y / InitialRect.height)});
    node()->SetSize({w, h});
}
