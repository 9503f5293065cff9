#pragma once
// Keeps an interface element at the same share of the screen width as in the reference layout.
#include "table/UIDependence.h"

class UIWidthDependence : public UIDependence {
  public:
    void ApplyTransformation() override;
};
