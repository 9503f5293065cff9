#include "platform/backends/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Sprite.h"
#include "platform/render/Picture.h"
#include "platform/render/TextRaster.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiGroup.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"

namespace plat {
namespace {
constexpr uint64_t kPurgeEveryFrames = 600;
constexpr uint64_t kTextUnusedFrames = 600;

// Cairo pixels are premultiplied; SDL's software renderer blends straight alpha.
SDL_Texture* Upload(SDL_Renderer* r, const Image& img) {
    if (img.Empty()) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) return nullptr;
    std::vector<uint32_t> straight(img.pixels.size());
    bool opaque = true;
    for (size_t i = 0; i < img.pixels.size(); ++i) {
        const uint32_t p = img.pixels[i];
        const uint32_t a = p >> 24;
        opaque = opaque && a == 255;
        if (a == 0) {
            straight[i] = 0;
        } else if (a == 255) {
            straight[i] = p;
        } else {
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
            straight[i] = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
        }
    }
    SDL_UpdateTexture(t, nullptr, straight.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // Opaque pictures (the felt, above all) drawn at full alpha are copied, not blended: several times
    // faster in software. The texture points at itself in its user data to say so.
    if (opaque) SDL_SetTextureUserData(t, t);
    return t;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

void Draw(SDL_Renderer* r, SDL_Texture* tex, Color c, float alpha, const SDL_FRect& dst) {
    const uint8_t a = ToByte(c.a * alpha);
    SDL_SetTextureColorMod(tex, ToByte(c.r), ToByte(c.g), ToByte(c.b));
    SDL_SetTextureAlphaMod(tex, a);
    const bool opaque = SDL_GetTextureUserData(tex) == tex && a == 255;
    SDL_SetTextureBlendMode(tex, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(r, tex, nullptr, &dst);
}
}  // namespace

SdlRenderer::~SdlRenderer() {
    for (auto& [k, v] : pictures_)
        if (v.tex) SDL_DestroyTexture(v.tex);
    for (auto& [k, v] : texts_)
        if (v.tex) SDL_DestroyTexture(v.tex);
}

SDL_Texture* SdlRenderer::TextureFor(const PictureRef& p) {
    auto it = pictures_.find(p.get());
    if (it != pictures_.end() && !it->second.owner.expired()) return it->second.tex;
    if (it != pictures_.end()) {  // the address was reused by a new picture
        if (it->second.tex) SDL_DestroyTexture(it->second.tex);
        pictures_.erase(it);
    }
    SDL_Texture* t = Upload(r_, p->image);
    pictures_[p.get()] = {p, t};
    return t;
}

SdlRenderer::TextTex* SdlRenderer::TextureForText(const UiText& t) {
    std::string key = std::to_string(static_cast<int>(t.fontPx() * 4)) + (t.bold() ? "b|" : "r|") + t.text();
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        Image img = RenderText(t.text(), t.fontPx(), Color{1, 1, 1, 1}, t.bold());
        TextTex tt{key, Upload(r_, img), img.width, img.height, frame_};
        it = texts_.emplace(key, tt).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void SdlRenderer::Purge() {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = pictures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kTextUnusedFrames) {
            if (it->second.tex) SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Render(Scene& scene) {
    ++frame_;
    if (frame_ % kPurgeEveryFrames == 0) Purge();
    SDL_SetRenderDrawColor(r_, 10, 60, 34, 255);
    SDL_RenderClear(r_);

    // World: larger z behind; equal z in creation order.
    struct Item {
        float z;
        uint64_t order;
        Sprite* s;
    };
    std::vector<Item> items;
    std::function<void(Node&)> walk = [&](Node& n) {
        if (!n.activeSelf()) return;
        if (auto* s = n.GetComponent<Sprite>(); s && s->picture())
            items.push_back({n.WorldPosition().z, n.creationOrder(), s});
        for (auto& c : n.children()) walk(*c);
    };
    walk(*scene.worldRoot());
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.z != b.z ? a.z > b.z : a.order < b.order;
    });
    Camera& cam = scene.camera();
    const float ppu = cam.PixelsPerUnit();
    for (auto& it : items) {
        Node* n = it.s->node();
        const Vec2 size = it.s->BoundsSize();
        const float w = std::fabs(size.x) * ppu, h = std::fabs(size.y) * ppu;
        if (w < 0.01f || h < 0.01f) continue;
        const Color c = it.s->color();
        if (c.a <= 0) continue;
        SDL_Texture* tex = TextureFor(it.s->picture());
        if (!tex) continue;
        const Vec2 centre = cam.WorldToScreen(n->WorldPosition().xy());
        SDL_FRect dst{centre.x - w * 0.5f, centre.y - h * 0.5f, w, h};
        Draw(r_, tex, c, 1.f, dst);
    }

    DrawUi(scene, *scene.uiRoot(), 1.f, nullptr);
    SDL_RenderSetClipRect(r_, nullptr);
}

void SdlRenderer::DrawUi(Scene& scene, Node& n, float alpha, const SDL_Rect* clip) {
    if (!n.activeSelf()) return;
    if (auto* g = n.GetComponent<UiGroup>()) alpha *= g->alpha();
    if (auto* b = n.GetComponent<UiButton>()) alpha *= b->VisualAlpha();
    if (alpha <= 0.002f) return;
    const float H = static_cast<float>(scene.screenHeight());
    const Rect r = n.CanvasRect();
    SDL_FRect dst{r.x, H - (r.y + r.height), r.width, r.height};

    for (auto& comp : n.components()) {
        if (auto* img = dynamic_cast<UiImage*>(comp.get())) {
            if (!img->picture()) continue;
            SDL_Texture* tex = TextureFor(img->picture());
            if (!tex) continue;
            const Color c = img->color();
            Draw(r_, tex, c, alpha, dst);
        } else if (auto* txt = dynamic_cast<UiText*>(comp.get())) {
            if (txt->text().empty()) continue;
            TextTex* tt = TextureForText(*txt);
            if (!tt || !tt->tex) continue;
            const float scale = n.WorldScale().y;
            const float w = tt->w * scale, h = tt->h * scale;
            float x = dst.x;
            if (txt->align() == TextAlign::Center) x = dst.x + (dst.w - w) * 0.5f;
            else if (txt->align() == TextAlign::Right) x = dst.x + dst.w - w;
            SDL_FRect td{x, dst.y + (dst.h - h) * 0.5f, w, h};
            const Color c = txt->color();
            Draw(r_, tt->tex, c, alpha, td);
        }
    }

    SDL_Rect own;
    const SDL_Rect* childClip = clip;
    if (n.GetComponent<UiScrollView>()) {
        own = {static_cast<int>(std::floor(dst.x)), static_cast<int>(std::floor(dst.y)),
               static_cast<int>(std::ceil(dst.w)), static_cast<int>(std::ceil(dst.h))};
        if (clip) SDL_IntersectRect(&own, clip, &own);
        childClip = &own;
    }
    if (childClip != clip) SDL_RenderSetClipRect(r_, childClip);
    for (auto& c : n.children()) DrawUi(scene, *c, alpha, childClip);
    if (childClip != clip) SDL_RenderSetClipRect(r_, clip);
}

bool SdlRenderer::ReadPixels(int w, int h, Image& out) {
    out = Image(w, h);
    if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.pixels.data(), w * 4) != 0) return false;
    for (auto& p : out.pixels) p |= 0xFF000000u;  // the frame is opaque
    return true;
}

}  // namespace plat
