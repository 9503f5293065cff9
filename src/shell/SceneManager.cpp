/*
 * Keeps the lasting state of the game in the settings store: arcade progress, best times, highest
 * scores, card back, draw mode and the daily counter. Awake repairs the stored values before it
 * reads them, then fills in defaults, loads the progress and applies the draw mode. During play a
 * level button sets CurrentLevel and CurrentMapData, and SavePoint puts that record into
 * AllMapData, opens the next level and writes the whole table. Store() uses the runtime without a
 * null test, so the runtime must exist before Awake.
 */
#include "shell/SceneManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>

#include "engine/GameData.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/store/SettingsStore.h"
#include "shell/PopUpRateController.h"
#include "shell/ProgressText.h"

SceneManager* SceneManager::instance = nullptr;

namespace {

using Kind = plat::SettingsStore::Kind;

const char* const kStatNames[] = {"Games Won",           "Games Lost",          "Shortest Wining Time",
                                  "Longest Wining Time", "Average Wining Time", "Fewest Wining Moves",
                                  "Most Wining Moves",   "Wins Without Undo",   "Highest Score"};

void Repaired(const std::string& what) {
    plat::Log::Warn("Stored data repaired: " + what);
}

// Blanks at either end are accepted, but everything between them must be the number: " 12 " gives
// 12, while "12a" and an empty text fail.
bool ParseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = s.data() + s.size();
    while (b < e && *b == ' ') ++b;
    while (e > b && e[-1] == ' ') --e;
    const auto [end, ec] = std::from_chars(b, e, out);
    return b < e && ec == std::errc() && end == e;
}

}  // namespace

SceneManager::~SceneManager() {
    // The test keeps an old manager that goes away late from clearing the pointer of a newer one.
    if (instance == this) instance = nullptr;
}

plat::SettingsStore& SceneManager::Store() {
    return plat::Runtime::Get()->store();
}

std::string SceneManager::LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    // RefillDailyRate compares this text for equality, so the time of day is zeroed to give the
    // same text all day long.
    day.tm_hour = day.tm_min = day.tm_sec = 0;
    char buf[64];
    std::strftime(buf, sizeof buf, "%x %X", &day);
    return buf;
}

void SceneManager::Awake() {
    instance = this;
    RepairStore();
    plat::SettingsStore& s = Store();
    if (!s.HasKey(GAME_MODE)) s.SetInt(GAME_MODE, 1);
    if (!s.HasKey(CARD_BACK)) {
        s.SetInt(CARD_BACK, 0);
        s.SetInt("CardBack0", 1);
    }
    if (!s.HasKey(USER_DATA)) CreateNewDataUser();
    // Called for its side effect of creating the list when it is missing. With a list present
    // nothing changes, since after the repair no stored time is above kEmptyTopScore.
    SaveTopScore(kEmptyTopScore);
    LoadUserData();
    InitMode();
    RefillDailyRate();
}

// ---- a damaged or hand-edited store -------------------------------------------------------------

void SceneManager::RepairStore() {
    // Types are settled first and ranges second, because the range checks read through GetInt and
    // GetFloat and need a value of the right kind. Each key is touched only when it is present.
    plat::SettingsStore& s = Store();
    std::vector<std::string> ints = {GAME_MODE,
                                     CARD_BACK,
                                     "LevelMax",
                                     "LastActiveMap",
                                     "Daily_Rate_Counter",
                                     PopUpRateController::KEY_IS_CLICK_RATE,
                                     "ActiveSettingPanel",
                                     "Mode"};
    for (int i = 0; i < kCardBackCount; ++i) ints.push_back("CardBack" + std::to_string(i));
    for (int i = 1; i <= NumberTopScore; ++i) ints.push_back(TOP_SCORE + std::to_string(i));
    for (const char* prefix : {"D1_", "D3_"})
        for (const char* name : kStatNames) ints.push_back(std::string(prefix) + name);

    // A number stored as text is read back as the number; anything else unreadable goes, so that the
    // key's default comes back.
    for (const std::string& key : ints) {
        const Kind k = s.KindOf(key);
        if (k == Kind::Missing || k == Kind::Int) continue;
        int v = 0;
        const std::string text = k == Kind::Text ? s.GetString(key) : std::string();
        if (k == Kind::Text && ParseInt(text, v)) {
            s.SetInt(key, v);
            Repaired(key + " held the text \"" + text + "\"; kept as the number " + std::to_string(v));
        } else if (k == Kind::Float && std::isfinite(s.GetFloat(key))) {
            const float f = s.GetFloat(key);
            // Converting a float beyond the range of int is undefined, and the largest int rounds
            // up to 2147483648 as a float. The limit of 2e9 stays clear of that edge.
            v = static_cast<int>(std::clamp(f, -2e9f, 2e9f));
            s.SetInt(key, v);
            Repaired(key + " held a fraction; kept as " + std::to_string(v));
        } else {
            s.DeleteKey(key);
            Repaired(key + " held no number; set back to its default");
        }
    }
    for (const char* key : {USER_DATA, "Daily_Rate"}) {
        if (s.KindOf(key) == Kind::Missing || s.KindOf(key) == Kind::Text) continue;
        const std::string text =
            s.KindOf(key) == Kind::Int ? std::to_string(s.GetInt(key)) : std::to_string(s.GetFloat(key));
        // A bare number in USER_DATA becomes a text without "*", which LoadUserData finds to hold
        // no map and puts aside.
        s.SetString(key, text);
        Repaired(std::string(key) + " held a number; kept as the text \"" + text + "\"");
    }
    // A whole number is a valid volume in the wrong type, so it is converted without a warning;
    // its range is checked below.
    if (s.KindOf("Music") == Kind::Int) s.SetFloat("Music", static_cast<float>(s.GetInt("Music")));
    if (s.KindOf("Music") == Kind::Text) {
        s.DeleteKey("Music");
        Repaired("Music held a text; set back to its default");
    }
    if (s.HasKey("Music")) {
        const float m = s.GetFloat("Music");
        // Written as a negation so that NaN, for which both comparisons are false, is caught too.
        // It becomes 0, as a negative value does, while 1.5 becomes 1.
        if (!(m >= 0.f && m <= 1.f)) {
            const float fixed = m > 1.f ? 1.f : 0.f;
            s.SetFloat("Music", fixed);
            Repaired("Music was " + std::to_string(m) + "; now " + std::to_string(fixed));
        }
    }

    // An out-of-range value is replaced by the fallback, not moved to the nearer bound: a LevelMax
    // above its limit becomes 0.
    auto clampKey = [&s](const std::string& key, int lo, int hi, int fallback) {
        if (!s.HasKey(key)) return;
        const int v = s.GetInt(key);
        if (v >= lo && v <= hi) return;
        s.SetInt(key, fallback);
        Repaired(key + " was " + std::to_string(v) + "; now " + std::to_string(fallback));
    };
    // Any draw mode but 1 plays as draw three, so an odd value keeps that meaning.
    if (s.HasKey(GAME_MODE) && s.GetInt(GAME_MODE) != 1) clampKey(GAME_MODE, 3, 3, 3);
    clampKey(CARD_BACK, 0, kCardBackCount - 1, 0);
    clampKey("LevelMax", 0, MapNumber * LevelPerMap, 0);
    clampKey("LastActiveMap", 0, MapNumber - 1, 0);
    clampKey("Daily_Rate_Counter", 0, 2, 0);
    // The fallback is 1 here, so an odd value counts as already rated and the prompt stays away.
    clampKey(PopUpRateController::KEY_IS_CLICK_RATE, 0, 1, 1);
    clampKey("ActiveSettingPanel", 0, 2, 0);
    // The upper bound is the largest int, so in effect this catches negative values.
    for (const char* prefix : {"D1_", "D3_"})
        for (const char* name : kStatNames) clampKey(std::string(prefix) + name, 0, 2147483647, 0);

    // The best times: keep the valid ones in ascending order, empty places after them.
    if (s.HasKey(TOP_SCORE + std::string("1"))) {
        std::vector<int> raw, kept;
        for (int i = 1; i <= NumberTopScore; ++i) raw.push_back(s.GetInt(TOP_SCORE + std::to_string(i)));
        for (int t : raw)
            if (t > 0 && t < kEmptyTopScore) kept.push_back(t);
        // Stored times of 300, 0 and 120 become 120, 300 and the empty value. A list already in
        // that form compares equal below and is not written again.
        std::sort(kept.begin(), kept.end());
        kept.resize(NumberTopScore, kEmptyTopScore);
        if (kept != raw) {
            for (int i = 1; i <= NumberTopScore; ++i) s.SetInt(TOP_SCORE + std::to_string(i), kept[i - 1]);
            Repaired("the best times were " + std::to_string(raw[0]) + ", " + std::to_string(raw[1]) + ", " +
                     std::to_string(raw[2]) + "; now " + std::to_string(kept[0]) + ", " +
                     std::to_string(kept[1]) + ", " + std::to_string(kept[2]));
        }
    }
}

// ---- arcade progress ---------------------------------------------------------------------------

void SceneManager::CreateNewDataUser() {
    Store().SetString(USER_DATA, progress_text::Fresh(MapNumber, LevelPerMap));
}

void SceneManager::LoadUserData() {
    plat::SettingsStore& s = Store();
    const std::string text = s.GetString(USER_DATA);
    std::string why;
    // The length is checked before parsing, so an oversized text never gets turned into records.
    if (text.size() > kMaxUserDataBytes) {
        why = "it is " + std::to_string(text.size()) + " bytes long";
    } else if (progress_text::Parse(text, AllMapData, why)) {
        // An empty table counts as a success only when the game is built with no maps at all.
        if (!AllMapData.empty() || MapNumber == 0) return;
        why = "it holds no map";  // the arcade would have no level to play
    }
    // Fresh progress lets the game go on; the unreadable text stays in the store, so nothing earned is
    // destroyed without a trace.
    std::string kept = "nothing to keep";
    if (!text.empty()) {
        // The time in the key gives a text put aside later its own entry instead of overwriting
        // this one.
        const std::string aside =
            std::string(USER_DATA) + "_UNREADABLE_" + std::to_string(std::time(nullptr));
        s.SetString(aside, text);
        kept = "kept it under " + aside;
    }
    plat::Log::Warn(std::string(USER_DATA) + " does not read (" + why + "); " + kept +
                    " and started fresh arcade progress");
    AllMapData.clear();
    CreateNewDataUser();
    // The fresh text is read back through Parse, so the table has the same keys and shared records
    // as after a normal load.
    progress_text::Parse(s.GetString(USER_DATA), AllMapData, why);
}

void SceneManager::SaveData() {
    Store().SetString(USER_DATA, progress_text::Write(AllMapData));
}

void SceneManager::SavePoint() {
    const int L = CurrentLevel;
    // With 20 levels a map, index 19 belongs to map 1 and index 20 to map 2.
    const int K = L / LevelPerMap + 1;
    CurrentMap = K;
    // The index moves on before the checks below, even when no record is found, so this method
    // must run once per win.
    CurrentLevel = L + 1;
    auto it = AllMapData.find(K);
    if (it == AllMapData.end() || !CurrentMapData) return;
    std::vector<MapDataRef>& list = it->second;
    for (size_t p = 0; p < list.size(); ++p) {
        // Level numbers start again in each map, so this match is valid only within the list of
        // map K.
        if (list[p]->Level != CurrentMapData->Level) continue;
        list[p] = CurrentMapData;
        if (p + 1 < list.size()) {
            // The next level opens through its shared record, so its button shows it at the next
            // InitData. After the last level of a map the first one of the following map opens;
            // after the very last level there is nothing to open.
            list[p + 1]->IsLock = false;
        } else if (K < static_cast<int>(AllMapData.size())) {
            auto next = AllMapData.find(K + 1);
            if (next != AllMapData.end() && !next->second.empty()) next->second.front()->IsLock = false;
        }
        break;
    }
    SaveData();
    // CurrentLevel is already advanced, so winning index 4 records 5. Replaying an earlier level
    // never lowers the stored value.
    if (CurrentLevel > Store().GetInt("LevelMax")) Store().SetInt("LevelMax", CurrentLevel);
}

int SceneManager::GetCurrentLevel() {
    // The result is the number of levels in the current map, or 0 when the table has no such map;
    // it is not a level index.
    auto it = AllMapData.find(CurrentMap);
    return it == AllMapData.end() ? 0 : static_cast<int>(it->second.size());
}

void SceneManager::ClearData() {
    // Only the stored text goes. The table in memory keeps its records, and a SaveData before the
    // next load would write them back.
    Store().DeleteKey(USER_DATA);
}

// ---- best times and statistics -----------------------------------------------------------------

void SceneManager::SaveTopScore(int time) {
    plat::SettingsStore& s = Store();
    const std::string k1 = TOP_SCORE + std::string("1"), k2 = TOP_SCORE + std::string("2"),
                      k3 = TOP_SCORE + std::string("3");
    if (!s.HasKey(k1)) {
        for (const auto& k : {k1, k2, k3}) s.SetInt(k, kEmptyTopScore);
        return;
    }
    // All three times are read before the first write, because the places are shifted down. With
    // 100, 200 and 300 stored, 150 gives 100, 150, 200; an equal time such as 200 takes the place
    // after its twin and gives 100, 200, 200.
    const int t1 = s.GetInt(k1), t2 = s.GetInt(k2), t3 = s.GetInt(k3);
    if (time < t1) {
        s.SetInt(k3, t2);
        s.SetInt(k2, t1);
        s.SetInt(k1, time);
    } else if (time < t2) {
        s.SetInt(k3, t2);
        s.SetInt(k2, time);
    } else if (time < t3) {
        s.SetInt(k3, time);
    }
}

std::vector<int> SceneManager::GetTopScore() {
    std::vector<int> list;
    for (int i = 1; i <= NumberTopScore; ++i) list.push_back(Store().GetInt(TOP_SCORE + std::to_string(i)));
    // "Highest Score" holds the best arcade score of the draw mode (SaveHighestScore): the best times are
    // one list for both modes and read 10000 while empty, which tells a player nothing.
    return list;
}

void SceneManager::SaveHighestScore(int score) {
    // The draw mode is part of the key, so each mode has its own best score.
    const std::string key = StatsPrefix() + "Highest Score";
    if (score > Store().GetInt(key)) Store().SetInt(key, score);
}

std::string SceneManager::StatsPrefix() {
    return IsModeOneDraw() ? "D1_" : "D3_";
}

// ---- card back and draw mode -------------------------------------------------------------------

int SceneManager::GetCardBack() {
    return Store().GetInt(CARD_BACK);
}

void SceneManager::SetCardBack(int cardBack) {
    if (cardBack != GetCardBack()) Store().SetInt(CARD_BACK, cardBack);
}

bool SceneManager::IsModeOneDraw() {
    return Store().GetInt(GAME_MODE) == 1;
}

void SceneManager::SettingMode(bool isOneMode) {
    // The stored mode and MODEDRAW change together, and neither is touched when the asked mode is
    // already set.
    if (isOneMode) {
        if (IsModeOneDraw()) return;
        Store().SetInt(GAME_MODE, 1);
        GameData::MODEDRAW = GameData::eModeDraw::OneCard;
    } else if (IsModeOneDraw()) {
        Store().SetInt(GAME_MODE, 3);
        GameData::MODEDRAW = GameData::eModeDraw::ThreeCard;
    }
}

// The settings screen will make this call when it exists; until then the shell applies the stored mode.
void SceneManager::InitMode() {
    GameData::MODEDRAW = IsModeOneDraw() ? GameData::eModeDraw::OneCard : GameData::eModeDraw::ThreeCard;
}

void SceneManager::RefillDailyRate() {
    plat::SettingsStore& s = Store();
    // Today, when set, supplies the date in place of the device's clock.
    const std::string today = Today ? Today() : LocalToday();
    // On a new date the counter goes back to 2 and the date is stored with it; on the same date a
    // restart continues with what was left.
    if (s.GetString("Daily_Rate") != today) {
        counterRateDaily = 2;
        s.SetInt("Daily_Rate_Counter", 2);
        s.SetString("Daily_Rate", today);
    } else {
        counterRateDaily = s.GetInt("Daily_Rate_Counter");
    }
}
