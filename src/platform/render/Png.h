#pragma once
// Saving and loading plat::Image pictures as PNG files.
#include <string>

#include "platform/render/Image.h"

namespace plat {

// Writes the picture as a PNG with alpha. False (and nothing usable written) on any failure.
bool WritePng(const Image& image, const std::string& path);

// Reads any PNG cairo understands into premultiplied ARGB32. On failure returns false and leaves out
// untouched.
bool ReadPng(const std::string& path, Image& out);

}  // namespace plat
