// The form "search": one line in which the player types a nickname or a rank to look for. Its title picture says
// which; the opener reads the line in its close callback.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <string>

class FrArea;
class FrEdit;

class FrIdSearchDlg : public FrForm {
    DECLARE_CLASS(FrIdSearchDlg, FrForm);

public:
    static constexpr int kLongestText = 18;

    FrIdSearchDlg();
    ~FrIdSearchDlg() override;

    /// A picture of the title's pack. False without a title.
    bool SetTitleImage(std::string_view image);
    /// What was typed; empty without the line.
    std::string GetText() const;

private:
    WindowRef<FrArea> m_title;
    WindowRef<FrEdit> m_id;
};

/// Digits only, or nothing.
bool IsRankText(std::string_view text);
