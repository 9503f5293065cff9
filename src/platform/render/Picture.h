#pragma once
// A named picture ready for drawing: its pixels and the world size it covers at scale 1.
#include <memory>
#include <string>

#include "platform/render/Image.h"

namespace plat {

struct Picture {
    std::string name;
    Image image;
    float worldWidth = 1.f;  // world units (or UI pixels scale hint) at scale 1
    float worldHeight = 1.f;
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

}  // namespace plat
