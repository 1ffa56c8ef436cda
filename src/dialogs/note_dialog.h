// The form in which a player writes a note: a new one to a friend, or a reply that quotes a received note. It tells the
// player the stamp's price; whoever opened it sends the note when it closes with FrResult::Ok.
#pragma once

#include "ui/form.h"
#include "ui/window_ref.h"

#include <optional>
#include <string>

class FrArea;
class FrEdit;
class FrStatic;

class FrNoteDlg : public FrForm {
    DECLARE_CLASS(FrNoteDlg, FrForm);

public:
    FrNoteDlg();

    /// Call it before opening. Without a quoted note the quote and the stamp's price are hidden.
    void Setup(std::string_view addressee, std::optional<std::string_view> quoted);
    /// Empty without the edit.
    std::string GetMessageText() const;

    /// Closes with Ok once something is written; an empty note is never sent.
    bool OnOK() override;

private:
    WindowRef<FrEdit> m_addressee;
    WindowRef<FrEdit> m_note;
    WindowRef<FrStatic> m_noteLabel;
    WindowRef<FrStatic> m_addresseeLabel;
    WindowRef<FrEdit> m_quoted;
    WindowRef<FrStatic> m_quotedLabel;
    WindowRef<FrArea> m_stamp;
};
