#pragma once
// A UI picture stretched over its node's rectangle. A raw image is the same widget whose pixels are
// handed over at run time (a downloaded picture, say).
#include "platform/render/Picture.h"
#include "platform/ui/UiElement.h"

namespace plat {

class UiImage : public UiElement {
  public:
    UiImage() = default;
    explicit UiImage(PictureRef p) : picture_(std::move(p)) {}
    const PictureRef& picture() const { return picture_; }
    void SetPicture(PictureRef p) {
        if (p == picture_) return;
        picture_ = std::move(p);
        Changed();
    }

  private:
    PictureRef picture_;
};

class UiRawImage : public UiImage {
  public:
    void SetImage(Image img, const std::string& name = "raw") {
        SetPicture(MakePicture(name, std::move(img), 1.f, 1.f));
    }
};

}  // namespace plat
