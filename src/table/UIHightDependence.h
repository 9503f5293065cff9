#pragma once
// Keeps an interface element at the same share of the screen height as in the reference layout.
#include "table/UIDependence.h"

class UIHightDependence : public UIDependence {
  public:
    void ApplyTransformation() override;
};
