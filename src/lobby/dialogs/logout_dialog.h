// The three ways out of the main menu. The dialog logs out or ends the program by itself, and closes with Ok when the
// user wants another server.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

class FrButton;

class FrLogoutDlg : public FrForm {
    DECLARE_CLASS(FrLogoutDlg, FrForm);

public:
    FrLogoutDlg();

    void Update(float dt) override;

private:
    void ExplainIfHovered(const FrButton* button, const char* explanation);

    WindowRef<FrButton> m_serverButton, m_logoutButton, m_exitButton;
};
