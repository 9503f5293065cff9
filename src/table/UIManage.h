#pragma once
// A small set of table actions that interface controls can be bound to. Reached through m_Instance.
#include "platform/Component.h"

class UIManage : public plat::Component {
  public:
    static UIManage* m_Instance;

    ~UIManage() override;
    void Awake() override { m_Instance = this; }
    static UIManage* GetInstance() { return m_Instance; }

    void CHIABAI();
    void Reset();
    // 0 draws one card per tap, 1 three; starts a new deal.
    void SetModeDraw(int mode);
    void ShowWin();
    void ShowAutoWin();
    void NewGame() {}  // bound to a control; a new game is the play screen's business
};
