// A one-line edit with a button that unfolds a list of texts. Picking one with the mouse shows it and raises
// LeftPressed with its row, whose data is the text; the up and down keys step through them without an event.
#pragma once

#include "ui/controls/edit.h"

class FrButton;
class FrListBox;

class FrComboBox : public FrEdit {
    DECLARE_CLASS(FrComboBox, FrEdit);

public:
    FrComboBox();

    void CreateFromDesc(const FrControlDesc& desc, FrManager& manager, FrWnd* parent);

    /// The text is cut to the character limit.
    void AddString(std::string_view text);
    /// Leaves the edit's line as it is.
    void ClearItems();
    /// The index counts from 0.
    void RemoveAt(size_t index);
    /// The place of that text, counted from 1; 0 when it is not there.
    int FindString(std::string_view text) const;
    /// The item last picked or stepped to, counted from 0; -1 when there is none.
    int GetCurrentIndex() const;
    /// The most rows that the list shows at once. It can only grow.
    void SetMaxListNum(int rows);

    FrListBox& GetList() const { return *m_list; }
    FrButton& GetButton() const { return *m_button; }

    void Enable(bool on) override;
    void OnKey(FrEditBuffer& textInput) override;

private:
    void CreateList(FrControlDesc desc);
    void LayOutList();
    void ToggleList();
    void Pick();
    void ShowItem(const FrListItem& item);
    void OnListFocusLost(const FrInputState& input);
    void DrawList(const FrListItem* row);
    void DrawRow(const FrListItem& row);

    FrButton* m_button = nullptr;
    FrListBox* m_list = nullptr; ///< its items hold the texts
    const FrListItem* m_current = nullptr;
    int m_maxRows = 10;
    bool m_opensDownward = true;
};
