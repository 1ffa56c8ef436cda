// Asks for the password of a private room. It sends nothing by itself: its opener calls Submit.
#pragma once

#include "ui/form.h"

class FrPasswordDlg : public FrForm {
    DECLARE_CLASS(FrPasswordDlg, FrForm);

public:
    FrPasswordDlg();

    /// Asks the server to let the user into that room with what they have typed.
    void Submit(uint8_t roomNumber);

private:
    FrRef<FrEdit> m_password;
};
