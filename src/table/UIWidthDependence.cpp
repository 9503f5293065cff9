/*
 * Sizes an element by screen width: 100 of 500 becomes 200 of 1000, the height growing in
 * proportion.
 */
#include "table/UIWidthDependence.h"

#include "platform/Scene.h"

void UIWidthDependence::ApplyTransformation() {
    if (!Usable()) return;
    const float screenW = static_cast<float>(node()->scene()->screenWidth());
    const float w = screenW / (InitialScreen.width / InitialRect.width);
    const float h = (InitialRect.height / InitialRect.width) * w;
    Apply(w, h);
}
