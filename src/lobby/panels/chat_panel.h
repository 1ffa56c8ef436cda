// The chat of the room list and of the game rooms: its view, its input line and the choice of whom a line is for.
#pragma once

#include "gamedata/state/chat_routing.h"
#include "lobby/core/lobby_piece.h"

#include <memory>

class FrArea;
class FrComboBox;
class FrEdit;
class FrReportDlg;
class FrEmoticonDlg;
class OneLinePanel;

class ChatPanel : public LobbyPiece, private IChatTargetField {
public:
    explicit ChatPanel(CLobbyMain& lobby);
    ~ChatPanel() override;

    /// Empty on a page without a chat.
    std::string GetTypedText() const;

    void OnMessage(const ActorMessage& message) override;
    void Update(float dt) override;

private:
    void BindControls(std::string_view page);

    std::string GetTarget() const override;
    void ShowTarget(std::string_view target) override;
    void SetChoices(const std::vector<std::string>& targets) override;
    /// Null on a page without a chat.
    IChatTargetField* GetTargetField();

    void AddLine(std::string_view text, uint32_t colour);
    void SendLine(std::string_view text);
    void WhisperTo(std::string_view nickname);
    void FocusInput();
    void SetUpView(FrEdit& view);
    void SetUpTargets();
    void ResetTargets();
    void RecallEarlier();
    void RecallLater();
    void ShowLanguage();
    void OpenReport();

    void OpenEmoticons();
    bool OnEmoticonClosed(FrResult result, FrForm& form);

    void SetUpSize();
    void ToggleSize();
    void ApplyChatWindowSize(float growth);

    WindowRef<FrEdit> m_view;
    WindowRef<FrArea> m_background;
    WindowRef<FrButton> m_sizeButton;
    WindowRef<FrEdit> m_input;
    WindowRef<FrComboBox> m_target;
    WindowRef<FrArea> m_language;
    WindowRef<FrReportDlg> m_report;
    WindowRef<FrButton> m_emoticonButton;
    WindowRef<FrEmoticonDlg> m_emoticons;
    std::unique_ptr<OneLinePanel> m_oneLine;
};
