// The few words that a player keeps beside a friend's name in the friend list. The opener sends them when the form
// closes with FrResult::Ok.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <string>

class FrEdit;

/// In bytes: five Korean syllables.
constexpr int kMemoLimit = 10;

class FrMemoDlg : public FrForm {
    DECLARE_CLASS(FrMemoDlg, FrForm);

public:
    FrMemoDlg();

    /// Empty without the edit.
    std::string GetMemoText() const;
    /// An empty memo becomes "Friend".
    bool OnOK() override;

private:
    WindowRef<FrEdit> m_memo;
};
