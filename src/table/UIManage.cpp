/*
 * Passes actions from interface controls on to the table, and checks and stores the draw mode.
 */
#include "table/UIManage.h"

#include <string>

#include "engine/GameData.h"
#include "platform/Log.h"
#include "table/Table.h"

UIManage* UIManage::m_Instance = nullptr;

UIManage::~UIManage() {
    // A later instance may have taken the pointer over in Awake; it must then stay.
    if (m_Instance == this) m_Instance = nullptr;
}

void UIManage::CHIABAI() {
    if (!Table::m_Instance) return;
    Table::m_Instance->ChiaBai = true;
    Table::m_Instance->MoveCardsToCollum(0);
}

void UIManage::Reset() {
    if (Table::m_Instance) Table::m_Instance->ResetTable();
}

void UIManage::SetModeDraw(int mode) {
    if (mode != static_cast<int>(GameData::eModeDraw::OneCard) &&
        mode != static_cast<int>(GameData::eModeDraw::ThreeCard)) {
        plat::Log::Warn("SetModeDraw: unknown draw mode " + std::to_string(mode) +
                        ", keeping the current one");
        return;
    }
    // Stored before the reset, so that the new deal already finds the chosen mode.
    GameData::MODEDRAW = static_cast<GameData::eModeDraw>(mode);
    Reset();
}

void UIManage::ShowWin() {
    plat::Log::Info("ShowWin");
}

void UIManage::ShowAutoWin() {
    plat::Log::Info("ShowAutoWin");
}
