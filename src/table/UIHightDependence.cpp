/*
 * Sizes an element by screen height: 100 of 1000 becomes 200 of 2000, the width growing in
 * proportion.
 */
#include "table/UIHightDependence.h"

#include "platform/Scene.h"

void UIHightDependence::ApplyTransformation() {
    if (!Usable()) return;
    const float screenH = static_cast<float>(node()->scene()->screenHeight());
    const float h = screenH / (InitialScreen.height / InitialRect.height);
    const float w = h / (InitialRect.height / InitialRect.width);
    Apply(w, h);
}
