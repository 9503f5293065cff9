#pragma once
// The quiet notice of a position that can no longer be won: a small panel just above the bottom bar,
// with Undo, New game and a way to dismiss it. It takes touches on itself only, never on the table.
#include "app/UiKit.h"

class PlayGameController;
class WinCheck;

namespace app {

plat::Node* BuildNoWinNotice(UiKit& kit, plat::Node* root, float bottomDesignPx, PlayGameController* pgc,
                             WinCheck* check);

}  // namespace app
