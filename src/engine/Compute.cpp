/*
 * Keeps the board's piles and works out where each place lies in the world. Awake makes the model
 * the shared instance, empties the piles and lays out the portrait places from the GameData
 * metrics, so a change of those metrics needs InitPosition again. InitData then deals a deck into
 * the tableau by appending, which is why the piles must be empty beforehand; Reset does that
 * between games. LastCardCollums mirrors the back of each non-empty pile and has to be refreshed
 * after a pile changes.
 */
#include "engine/Compute.h"

#include <string>

#include "platform/Log.h"

Compute* Compute::m_Instance = nullptr;
BoardView* Compute::m_Table = nullptr;
PlayView* Compute::m_Play = nullptr;
float Compute::Dept = 0;

Compute::~Compute() {
    // A model that never became the instance (the solver's, on a worker thread) does not read it: the
    // main thread may be setting it meanwhile.
    if (registered_ && m_Instance == this) m_Instance = nullptr;
}

void Compute::Awake() {
    m_Instance = this;
    registered_ = true;
    for (auto& list : Collums) list.clear();
    ModePortrait();
}

// Only the portrait branch places the piles; the other leaves PosCollums, PositionOrigin and
// PositionDraw as they were.
void Compute::InitPosition(GameData::eScreen screen) {
    if (screen == GameData::eScreen::Portrait)
        ModePortrait();
    else
        ModeLancape();
}

void Compute::ModePortrait() {
    const float sw = GameData::SCREEN_WIDTH, sh = GameData::SCREEN_HEIGHT;
    const float cw = GameData::CARD_WIDTH, ph = GameData::CARD_PADDING_HEIGHT;
    constexpr int n = GameData::NUMBER_COLLUM, d = GameData::DESTINATION;
    // Seven card widths and eight equal gaps fill the screen width.
    GameData::CARD_PADDING_WIDTH = (sw / 100 - cw * n) / (n + 1);
    const float pw = GameData::CARD_PADDING_WIDTH;
    // Centre x of column c, with 100 pixels to a world unit and x = 0 in the middle of the screen.
    // A screen 1080 wide with cards 1.2 wide has gaps of (10.8 - 8.4) / 8 = 0.3, so column 0 lies
    // at -4.5 and column 6 at 4.5.
    auto columnX = [&](int c) { return cw * c + pw * (c + 1) - sw / 200 + cw * 0.5f; };
    for (int c = 0; c < n; ++c) PosCollums[c] = {columnX(c), sh / 200 - 2.6f * ph};
    // The foundations sit above tableau columns 0..3.
    for (int k = 0; k < d; ++k) PosCollums[n + k] = {columnX(k), sh / 200 - 1.35f * ph};
    // Measured from the right edge, these two share their x with the last two tableau columns and
    // their y with the foundations.
    PositionOrigin = {sw / 200 - pw - 0.5f * cw, PosCollums[n].y};
    PositionDraw = {PositionOrigin.x - pw - cw, PositionOrigin.y};
}

void Compute::ModeLancape() {
    // Nothing selects a landscape layout; only the gap is recomputed (in pixels).
    GameData::CARD_PADDING_WIDTH = (GameData::SCREEN_WIDTH - GameData::CARD_WIDTH * GameData::NUMBER_COLLUM) /
                                   (GameData::NUMBER_COLLUM + 1);
}

plat::Vec2 Compute::GetPositionCollum(int collum) const {
    if (collum >= 0 && collum < GameData::TOTAL_COLLUM) return PosCollums[collum];
    if (collum < 0) plat::Log::Info("GetPositionCollum: no place " + std::to_string(collum));
    return PositionOrigin;
}

plat::Vec3 Compute::ComputeDesPosition(bool value, int collum, int index, int _value) const {
    // The flag overrides `collum`: CurrentCollum is used as an index unchecked, so it must name a
    // valid place here.
    if (value) return {PosCollums[CurrentCollum], 0};
    if (collum >= 0 && collum < GameData::TOTAL_COLLUM) return {PosCollums[collum], 0};
    return {PositionDraw, Dept};
}

void Compute::InitData(std::span<const int> cards) {
    if (static_cast<int>(cards.size()) < GameData::TOTALCARD_INCOLLUM) {
        plat::Log::Info("InitData: a deck of " + std::to_string(cards.size()) + " cards cannot be dealt");
        return;
    }
    int s = 0;
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) {
        CardFlip[c] = c;
        // s runs through the triangular numbers 0, 1, 3, 6 and so on. Column 3 takes the four
        // cards from deck position 6 to 9, and its CardFlip of 3 leaves just the last one face up.
        s += c;
        InitDataCollum(cards, c, s, c + 1);
    }
    UpdateAllCollum();
}

void Compute::InitDataCollum(std::span<const int> cards, int collum, int index, int range) {
    if (collum < 0 || collum >= GameData::TOTAL_COLLUM || index < 0 || range < 0 ||
        index + range > static_cast<int>(cards.size())) {
        plat::Log::Info("InitDataCollum: bad range for column " + std::to_string(collum));
        return;
    }
    for (int i = index; i < index + range; ++i) Collums[collum].push_back(cards[i]);
    UpdateCollum(collum);
}

void Compute::UpdateCollum(int collum) {
    // The empty check matters because back() on an empty vector is undefined.
    if (collum < 0 || collum >= GameData::TOTAL_COLLUM || Collums[collum].empty()) return;
    LastCardCollums[collum] = Collums[collum].back();
}

void Compute::UpdateAllCollum() {
    // An empty place keeps its old entry; every reader checks the count first.
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c)
        if (!Collums[c].empty()) LastCardCollums[c] = Collums[c].back();
}

void Compute::ClearNumberCollums() {
    // Clears the tableau alone; foundation piles, face-down counts and undo records stay.
    for (int c = 0; c < GameData::NUMBER_COLLUM; ++c) Collums[c].clear();
}

void Compute::Reset() {
    for (auto& list : Collums) RemoveList(list);
    RemoveList(m_Result);
    RemoveList(CurrentCardDarg);
    m_Hint.clear();
    m_Undo.clear();
    m_LostPosition.clear();
    isFirstTouch = true;
    // CardFlip is not touched here; the next InitData sets it again.
    CurrentCollum = 0;
}

void Compute::RemoveList(std::vector<int>& list) {
    while (!list.empty()) list.pop_back();
}

void Compute::RemoveListHint() {
    m_Hint.clear();
}

std::string Compute::ListText(const std::vector<int>& list) {
    std::string text;
    for (int v : list) text += std::to_string(v) + " ";
    return text;
}

void Compute::DebugCurrentCollum() const {
    plat::Log::Info(
        "Column " + std::to_string(CurrentCollum) + ": " +
        ListText(Collums[CurrentCollum < 0 || CurrentCollum >= GameData::TOTAL_COLLUM ? 0 : CurrentCollum]));
}

void Compute::DebugAll() const {
    for (int c = 0; c < GameData::TOTAL_COLLUM; ++c)
        plat::Log::Info("Column " + std::to_string(c) + ": " + ListText(Collums[c]));
    plat::Log::Info("Undo records: " + std::to_string(m_Undo.size()));
}

void Compute::DebugListCardFlip() const {
    std::string text;
    for (int n : CardFlip) text += std::to_string(n) + " ";
    plat::Log::Info("Face-down counts: " + text);
}
