#pragma once
// Draws a scene with an SDL renderer: the world's sprites back to front by depth, then the UI canvas in
// tree order. Pictures and texts become textures once and are reused until they change.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Scene.h"
#include "platform/render/Image.h"

namespace plat {

class SdlRenderer {
public:
    explicit SdlRenderer(SDL_Renderer* r) : r_(r) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Render(Scene& scene);
    // Reads the current target into an image (before presenting).
    bool ReadPixels(int w, int h, Image& out);
    size_t TextureCount() const { return pictures_.size() + texts_.size(); }

private:
    struct PicTex {
        std::weak_ptr<const struct Picture> owner;
        SDL_Texture* tex = nullptr;
    };
    struct TextTex {
        std::string key;
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };
    SDL_Texture* TextureFor(const std::shared_ptr<const struct Picture>& p);
    TextTex* TextureForText(const class UiText& t);
    void DrawUi(Scene& scene, Node& n, float alpha, const SDL_Rect* clip);
    void Purge();

    SDL_Renderer* r_;
    std::unordered_map<const struct Picture*, PicTex> pictures_;
    std::unordered_map<std::string, TextTex> texts_;
    uint64_t frame_ = 0;
};

}  // namespace plat
