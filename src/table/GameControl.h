#pragma once
// Measures the screen and the card picture once at start-up and writes the metrics every position of
// the table follows from: one world unit per 100 pixels, cards scaled with the screen width from a
// design width of 800 pixels. Must be created before the board model and the card views.
#include "engine/CollumLayout.h"
#include "platform/Component.h"

namespace plat {
class Camera;
class Sprite;
}  // namespace plat

class GameControl : public plat::Component {
  public:
    // Scene configuration
    plat::Sprite* m_SpriteCard = nullptr;  // a card picture; its size at scale 1 is the card size
    float m_CardTemplateScale = 1.0f;      // horizontal scale of the card view template
    plat::Camera* m_Camera = nullptr;
    plat::Sprite* m_BackGround = nullptr;  // the table background

    static constexpr float kDesignWidth = 800.0f;  // pixels

    GameControl() = default;
    // The scene's configuration comes with the component, since the metrics are computed on creation.
    GameControl(plat::Sprite* spriteCard, float cardTemplateScale, plat::Camera* camera,
                plat::Sprite* background)
        : m_SpriteCard(spriteCard),
          m_CardTemplateScale(cardTemplateScale),
          m_Camera(camera),
          m_BackGround(background) {}

    void Awake() override {
        // Columns grow freely until a play screen says how much room its bottom bar takes.
        CollumLayout::BottomReserve = 0;
        InitGameData();
    }
    void InitGameData();
    void SetUpPositionUI();
};
