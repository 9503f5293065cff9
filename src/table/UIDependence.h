#pragma once
// Common part of the two proportion keepers: an interface element designed at one screen size keeps its
// aspect ratio and its share of the screen height (or width) on other screens.
#include "platform/Component.h"
#include "platform/Node.h"
#include "platform/Types.h"

class UIDependence : public plat::Component {
  public:
    plat::UiRect* _rect = nullptr;
    bool KeepRatioInEdiotr = false;      // only meaningful while designing the layout
    bool CaclulcateOnlyOntStart = true;  // false: follow the screen every frame
    plat::Rect InitialRect{};            // anchored position (x, y) and size in the reference layout, pixels
    plat::Rect InitialScreen{};          // (0, 0, reference width, reference height), pixels

    plat::UiRect& rect() {
        if (!_rect) _rect = &node()->rect();
        return *_rect;
    }

    // Applied before the first frame (the scene fills the reference rectangles after creating it).
    void Start() override { ApplyTransformation(); }
    void Update() override {
        if (!CaclulcateOnlyOntStart) ApplyTransformation();
    }
    virtual void ApplyTransformation() = 0;

  protected:
    // Applies size (w, h) and keeps the anchor offset in proportion to it.
    void Apply(float w, float h);
    // The reference rectangle can be used (no zero sizes); logs once otherwise.
    bool Usable();

  private:
    bool warned_ = false;
};
