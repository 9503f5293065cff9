/*
 * Turns the screen size and the size of one card picture into the shared GameData metrics, then
 * fits the camera and the background to them. InitGameData works in one pass and calls
 * SetUpPositionUI last, since the background needs SCREEN_WIDTH. Without a scene it returns early
 * and leaves the metrics as they were.
 */
#include "table/GameControl.h"

#include "engine/GameData.h"
#include "platform/Camera.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Sprite.h"

namespace {
constexpr float kPixelsPerUnit = 100.0f;
const plat::Vec2 kFallbackCardSize{1.0f, 1.4f};
}  // namespace

void GameControl::InitGameData() {
    plat::Scene* scene = node() ? node()->scene() : nullptr;
    if (!scene) {
        plat::Log::Error("GameControl: no scene to measure");
        return;
    }
    GameData::SCREEN_WIDTH = static_cast<float>(scene->screenWidth());
    GameData::SCREEN_HEIGHT = static_cast<float>(scene->screenHeight());
    const float sw = GameData::SCREEN_WIDTH, sh = GameData::SCREEN_HEIGHT;
    plat::Vec2 card = m_SpriteCard ? m_SpriteCard->LocalBoundsSize() : plat::Vec2{};
    if (card.x <= 0 || card.y <= 0) {
        plat::Log::Warn("GameControl: no card picture to measure, using 1 x 1.4 units");
        card = kFallbackCardSize;
    }
    float cw = card.x, ch = card.y;
    GameData::CARD_SCALE = m_CardTemplateScale;
    // Card width and pixel factor cancel out, leaving the template scale times screen width over
    // 800: at 1200 pixels and template scale 1, a 1 x 1.4 card gets scale 1.5 and measures 1.5 x
    // 2.1 units.
    GameData::CARD_SCALE =
        GameData::CARD_SCALE * (sw * cw * kPixelsPerUnit) / (cw * kDesignWidth * kPixelsPerUnit);
    cw *= GameData::CARD_SCALE;
    ch *= GameData::CARD_SCALE;
    GameData::CARD_WIDTH = cw;
    GameData::CARD_HEIGHT = ch;
    GameData::CARD_RATIO = ch / GameData::CARD_PERCENT;
    GameData::CARDDRAW_RATIO = cw / GameData::CARDDRAW_PERCENT;
    GameData::CARD_PADDING_HEIGHT = ch;
    plat::Camera& camera = m_Camera ? *m_Camera : scene->camera();
    // The orthographic size is half the visible height: 900 pixels give 4.5.
    camera.SetOrthographicSize(sh / (2 * kPixelsPerUnit));
    SetUpPositionUI();
}

void GameControl::SetUpPositionUI() {
    if (!m_BackGround || !m_BackGround->node()) return;
    const float width = m_BackGround->BoundsSize().x;
    if (width <= 0) return;
    // A background narrower than the screen grows to its width; a wider one stays as it is.
    const float s = GameData::SCREEN_WIDTH / (width * kPixelsPerUnit);
    if (s > 1) m_BackGround->node()->SetLocalScale({s, s});
}
