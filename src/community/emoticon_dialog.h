// The emoticon chooser: every emoticon of the UI's table in a list; a pick becomes the code "(name)", or "(-name)" for
// the mirrored picture while either Shift key is held. Its openers insert the code into their own edit.
#pragma once

#include "ui/form.h"

#include <cstdint>
#include <string>
#include <string_view>

class FrListBox;
struct FrListItem;

class FrEmoticonDlg : public FrForm {
    DECLARE_CLASS(FrEmoticonDlg, FrForm);

public:
    static constexpr std::string_view kLayout = "emoticon";
    /// The code's room, with its end.
    static constexpr size_t kCodeBytes = 64;

    FrEmoticonDlg();
    ~FrEmoticonDlg() override;

    /// Empty until a pick; the opener reads it once the dialog has closed with OK.
    const std::string& GetEmoticonCode() const { return m_code; }

    bool OnOK() override;

protected:
    void OnOpen() override;

private:
    void FillList(FrListBox& list);
    void DrawItem(FrListBox& list, const FrListItem& row);
    void Pick();
    /// The code of the list's current item, or empty when the table has no name for it.
    std::string CurrentCode() const;

    FrRef<FrListBox> m_list;
    std::string m_code;
    uint32_t m_openMs = 0;
};

/// "(name)" or "(-name)", in the texts' translations; empty for an empty name.
std::string EmoticonCode(std::string_view name, bool mirrored);
/// One is on the desktop; the arrow keys are its own then.
bool IsEmoticonDialogOpen();
/// Either Shift key is held.
bool IsShiftHeld();

/// Puts a chosen code into an edit at its caret, when the line then still fits the edit's width; the edit takes the
/// focus either way. What the openers of the chooser do with its answer.
void InsertEmoticonCode(FrEdit& edit, std::string_view code);
/// The same for the form that has just closed, when it is a chooser that closed with OK and there is an edit.
void InsertChosenEmoticon(FrResult result, const FrForm& form, FrEdit* edit);
