// A screen's combo box as the chat target field of the game state.
//
//     m_chatTarget.Bind(combo);
//     GetGameInfo().FillChatTargets(m_chatTarget.Get(), kChatTargetEverybody);
#pragma once

#include "gamedata/state/chat_routing.h"
#include "ui/controls/combo_box.h"
#include "ui/events/ref.h"

class ComboTargetField final : IChatTargetField {
public:
    void Bind(FrComboBox* combo) { m_combo = combo; }
    FrComboBox* Combo() const { return m_combo; }
    /// Null while there is no combo box.
    IChatTargetField* Get() { return Combo() ? this : nullptr; }

private:
    std::string GetTarget() const override { return m_combo->GetLineText(); }
    void ShowTarget(std::string_view target) override { m_combo->SetLineText(1, target); }

    void SetChoices(const std::vector<std::string>& targets) override
    {
        m_combo->ClearItems();
        for (const std::string& target : targets)
            m_combo->AddString(target);
    }

    FrRef<FrComboBox> m_combo;
};
