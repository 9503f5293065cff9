#pragma once
// A named picture ready for drawing: its pixels and the world size it covers at scale 1.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/render/Image.h"

namespace plat {

struct Picture {
    std::string name;
    // With `paint` set the pixels are drawn when the picture is first shown, not when it is made, and the
    // compositor drops them again once it has gone unseen for a while: the art of a screen that may never
    // open costs no memory until it does.
    mutable Image image;
    std::function<Image()> paint;
    mutable uint64_t paints = 0;  // times paint has run: pixels borrowed before the last run are gone
    float worldWidth = 1.f;       // world units (or UI pixels scale hint) at scale 1
    float worldHeight = 1.f;

    // The pixels, drawn first if they are not there.
    const Image& Pixels() const {
        if (image.Empty() && paint) {
            image = paint();
            ++paints;
        }
        return image;
    }
    // Lets go of pixels that can be drawn again.
    void Drop() const {
        if (paint) image = Image();
    }
};

using PictureRef = std::shared_ptr<const Picture>;

inline PictureRef MakePicture(std::string name, Image image, float worldW, float worldH) {
    auto p = std::make_shared<Picture>();
    p->name = std::move(name);
    p->image = std::move(image);
    p->worldWidth = worldW;
    p->worldHeight = worldH;
    return p;
}

// A picture drawn by `paint` when it is first shown.
inline PictureRef MakeLazyPicture(std::string name, std::function<Image()> paint, float worldW,
                                  float worldH) {
    auto p = std::make_shared<Picture>();
    p->name = std::move(name);
    p->paint = std::move(paint);
    p->worldWidth = worldW;
    p->worldHeight = worldH;
    return p;
}

}  // namespace plat
