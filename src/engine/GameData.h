#pragma once
// Game-wide constants, the screen metrics measured at start-up and the draw mode in force.
#include <cstdint>

class GameData {
  public:
    enum class eModeDraw : int32_t { OneCard = 0, ThreeCard = 1 };
    enum class eCardControl : int32_t { Init = 0, Shuffer = 1 };
    enum class eScreen : int32_t { Portrait = 0, Lanscape = 1 };

    // Screen metrics, written once by the screen set-up before the board layout is computed.
    static float SCREEN_WIDTH;   // pixels
    static float SCREEN_HEIGHT;  // pixels
    static float CARD_WIDTH;     // world units, after scaling
    static float CARD_HEIGHT;    // world units, after scaling
    static float CARD_PADDING_WIDTH;
    static float CARD_PADDING_HEIGHT;  // vertical unit of the two top rows; becomes CARD_HEIGHT
    static float CARDDRAW_RATIO;       // horizontal step of the waste fan
    static float CARD_RATIO;           // vertical step between stacked tableau cards
    static float CARD_SCALE;

    static constexpr int32_t NUMBER_CARDDRAW = 24;
    static constexpr float CARDDRAW_PERCENT = 3.0f;
    static constexpr int32_t LIMIT_CARDDRAWSHOW = 3;
    static constexpr float DEPT = 60.0f;
    static constexpr float CARD_PERCENT = 3.5f;
    static constexpr int32_t TOTAL_COLLUM = 11;
    static constexpr int16_t NUMBER_COLLUM = 7;
    static constexpr int16_t DESTINATION = 4;
    static constexpr int32_t NUMBER_CARD = 52;
    static constexpr int32_t TOTALCARD_INCOLLUM = 28;
    static constexpr float TIME_MOVEDRAW = 0.1f;  // seconds
    static constexpr int32_t TIMERATE = 60;       // seconds per clock unit

    static eModeDraw MODEDRAW;
};
