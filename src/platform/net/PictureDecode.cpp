/*
 * Checks a picture's header by hand and only then has SDL_image decode it. DecodePicture gets size
 * and type from PictureHeaderSize, refuses sides out of range, decodes, compares the sizes and
 * premultiplies the pixels. The output image is assigned only at the very end, so a failure leaves
 * it as it was and fills in the error.
 */
#include "platform/net/PictureDecode.h"

#include <cstdint>

// The browser decodes pictures itself; only the desktop needs SDL_image, opened with the first picture
// to decode (it and its decoders are not worth their memory in a run that fetches none).
#ifndef __EMSCRIPTEN__
#include <SDL.h>
#include <SDL_image.h>
#include <dlfcn.h>
#endif

namespace plat {
namespace {
// Each byte goes through uint8_t because char may be signed: 0x89 would otherwise spread ones over
// the higher bits. The caller makes sure the bytes exist.
uint32_t Be32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 |
           uint32_t(uint8_t(b[at + 2])) << 8 | uint32_t(uint8_t(b[at + 3]));
}
uint32_t Be16(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 8 | uint32_t(uint8_t(b[at + 1]));
}

bool PngSize(const std::string& b, int& w, int& h) {
    static const char kSig[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // The signature takes 8 bytes and the chunk length 4, so "IHDR" stands at 12, the width at 16
    // and the height at 20: 24 bytes in all.
    if (b.size() < 24 || b.compare(0, 8, kSig, 8) != 0 || b.compare(12, 4, "IHDR") != 0) return false;
    const uint32_t ww = Be32(b, 16), hh = Be32(b, 20);
    // A value beyond int would turn negative; held at the largest int, it is refused as too large.
    w = ww > 0x7fffffffu ? 0x7fffffff : int(ww);
    h = hh > 0x7fffffffu ? 0x7fffffff : int(hh);
    return true;
}

// Walks the JPEG markers up to the first start-of-frame, which carries the size.
bool JpegSize(const std::string& b, int& w, int& h) {
    if (b.size() < 4 || uint8_t(b[0]) != 0xFF || uint8_t(b[1]) != 0xD8) return false;
    size_t i = 2;
    // At the top of each pass i should stand on a marker's 0xFF, with its code and two length
    // bytes still inside the data.
    while (i + 4 <= b.size()) {
        if (uint8_t(b[i]) != 0xFF) return false;
        const uint8_t m = uint8_t(b[i + 1]);
        // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD7)) {  // markers without a length
            i += 2;
            continue;
        }
        const uint32_t len = Be16(b, i + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (len < 2) return false;
        // C4, C8 and CC lie in the frame range but are not frame headers.
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            // Marker, length and one precision byte put the height at i + 5 and the width at i +
            // 7, so the data must reach i + 8.
            if (i + 9 > b.size()) return false;
            h = int(Be16(b, i + 5));
            w = int(Be16(b, i + 7));
            return true;
        }
        if (m == 0xDA || m == 0xD9) return false;  // scan data before any frame header
        // A segment at 2 with length 16 puts the next marker at 20.
        i += 2 + len;
    }
    return false;
}
}  // namespace

bool PictureHeaderSize(const std::string& bytes, int& width, int& height, std::string& type) {
    if (PngSize(bytes, width, height)) {
        type = "PNG";
        return true;
    }
    if (JpegSize(bytes, width, height)) {
        type = "JPG";
        return true;
    }
    return false;
}

#ifndef __EMSCRIPTEN__
bool DecodePicture(const std::string& bytes, int maxSide, Image& out, std::string& error) {
    int w = 0, h = 0;
    std::string type;
    if (!PictureHeaderSize(bytes, w, h, type)) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    // A side equal to maxSide passes. This comes before the decoder is loaded or any pixels are
    // allocated.
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide) {
        error = "picture of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is larger than " +
                std::to_string(maxSide) + " x " + std::to_string(maxSide);
        return false;
    }
    using LoadTyped = SDL_Surface* (*)(SDL_RWops*, int, const char*);
    // Looked up once, and a failure is remembered too. The library is not closed, so the pointer
    // stays valid.
    static const LoadTyped load = [] {
        void* lib = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        return lib ? reinterpret_cast<LoadTyped>(dlsym(lib, "IMG_LoadTyped_RW")) : nullptr;
    }();
    if (!load) {
        error = "SDL_image is not available to decode the picture";
        return false;
    }
    // Reads straight from bytes without a copy, so they must stay unchanged until decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets the loader close rw, also when it fails.
    SDL_Surface* loaded = rw ? load(rw, 1, type.c_str()) : nullptr;
    if (!loaded) {
        error = std::string("cannot decode the ") + (type == "PNG" ? "PNG" : "JPEG") + ": " + IMG_GetError();
        return false;
    }
    // The decoder must agree with the header that was checked.
    if (loaded->w != w || loaded->h != h) {
        SDL_FreeSurface(loaded);
        error = "decoded size differs from the header";
        return false;
    }
    // Gives one known layout whatever the file held: 32 bits a pixel with alpha on top.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) {
        error = std::string("cannot convert the picture: ") + SDL_GetError();
        return false;
    }
    Image img(w, h);
    SDL_LockSurface(s);
    for (int y = 0; y < h; ++y) {
        // Rows are found by pitch, as a surface may pad them.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            // Scales a channel by alpha, rounded: 200 at alpha 128 gives (25600 + 127) / 255 =
            // 100. Alpha 255 leaves it unchanged and 0 makes it 0.
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            img.pixels[size_t(y) * w + x] =
                a << 24 | pm((p >> 16) & 0xff) << 16 | pm((p >> 8) & 0xff) << 8 | pm(p & 0xff);
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    out = std::move(img);
    return true;
}
#endif

}  // namespace plat
