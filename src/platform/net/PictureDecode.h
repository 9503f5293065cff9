#pragma once
// Decodes a downloaded poster: PNG or JPEG only, with its size read from the header first so that a
// file claiming a huge picture is refused before any pixel memory is taken.
#include <string>

#include "platform/render/Image.h"

namespace plat {

// The picture's size from its PNG or JPEG header; false when the bytes are neither.
bool PictureHeaderSize(const std::string& bytes, int& width, int& height, std::string& type);

// Decodes into premultiplied ARGB32. False with a one-line reason when the bytes are not a PNG or JPEG,
// a side is larger than maxSide, or the decoder fails.
bool DecodePicture(const std::string& bytes, int maxSide, Image& out, std::string& error);

}  // namespace plat
