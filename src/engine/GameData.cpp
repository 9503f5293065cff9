/*
 * Gives the shared screen metrics and draw mode their storage; most metrics hold zero until the
 * screen set-up writes them.
 */
#include "engine/GameData.h"

float GameData::SCREEN_WIDTH = 0;
float GameData::SCREEN_HEIGHT = 0;
float GameData::CARD_WIDTH = 0;
float GameData::CARD_HEIGHT = 0;
float GameData::CARD_PADDING_WIDTH = 0;
float GameData::CARD_PADDING_HEIGHT = 1.2f;
float GameData::CARDDRAW_RATIO = 0;
float GameData::CARD_RATIO = 0;
float GameData::CARD_SCALE = 0;
GameData::eModeDraw GameData::MODEDRAW = GameData::eModeDraw::ThreeCard;
