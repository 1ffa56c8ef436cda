// The round's own page "MAIN" of "golf.xml": the chat view and line with its target and language, the emoticon and
// report buttons, and the row of buttons on the right (own information, options, guide book, unplayable, pause, chat
// functions) with the one-line board. The rule makes one before it shows the page, whose controls its rows then keep as
// they are built; every control but the chat view stays hidden until the round's states and messages show it. The
// layout must build "onelineview" and "onelinebtn" before "caddiebook".
#pragma once

#include "engine/core/draw2d/rect.h"
#include "gamedata/state/chat_routing.h"
#include "task/screen_piece.h"

#include <array>
#include <optional>
#include <string>

class CGolfRule;
class FrArea;
class FrButton;
class FrComboBox;
class FrEdit;
class FrEmoticonDlg;
class FrOnelineReqDlg;

/// The page's name in the layout file.
inline constexpr std::string_view kMainScreen = "MAIN";

/// Where the chat view goes: its top and height over the HUD's base line, for 5 lines or, extended, 10.
Rect PlaceChatView(const Rect& layout, float hudBase, bool extended);

/// The one-line board's button and view side by side: at 215 on a narrow screen, else centred; never reaching the
/// guide book's button at `bookLeft`.
struct OneLinePlaces {
    Rect button, view;
};
OneLinePlaces LayOutOneLineBoard(const Rect& button, const Rect& view, float bookLeft, float screenWidth);

class MainForm : public ScreenPiece<CGolfRule>, private IChatTargetField {
public:
    /// Declares the page's event rows on the rule.
    explicit MainForm(CGolfRule& rule);

    /// The chat line's text was entered: it goes to its target, or is refused. The line is cleared in every case.
    bool SendChatText(std::string_view text);
    /// Keeps the language sign in step with the text input's mode.
    void ShowLanguage();
    /// Every frame: the language sign follows the input's mode; while the chat line is open PAGE_UP and PAGE_DOWN walk
    /// the sent lines in the input and the recent names in the target list, and a line being typed shows the others
    /// the typing emoticon once and takes the whisper colour when it goes to one person.
    void RunChatKeys();
    /// Whether the others see the typing emoticon.
    bool ShowsTyping() const { return m_typingShown; }
    /// A new screen size: the chat view and the board move with the HUD's base line.
    void PlaceControls();

    /// The emoticon dialog opens, or closes when it is open. Also the round's Ctrl-emoticon key.
    void ToggleEmoticonDialog();
    /// The chat line's controls appear, the input with the focus, and the typed keys go to it; or all go away.
    void ShowChatInput(bool show);
    /// The chat view's lines move up and the newest takes the last; the first line with a text is emptied; all are.
    void AddChatLine(std::string_view text, uint32_t colour);
    void DropChatLine();
    void ClearChatView();
    /// The chat view shows again, as the strike of a shot wants it.
    void ShowChatView();
    /// A name to whisper to, from the information form, a player's box or the keys: it becomes the target when it is
    /// someone the user can address; the information form closes and the chat line takes the focus.
    void WhisperTo(std::string_view name);
    /// Only offers the name in the target list, as an incoming whisper does.
    void OfferChatTarget(std::string_view name);
    /// The newest name of the list becomes the target, when there is one.
    void SelectLastChatTarget();
    /// The recent whisper names are forgotten; the list keeps its fixed targets.
    void ClearRecentChatTargets();
    /// The chat line's text as typed so far; nothing before the layout built the line.
    std::optional<std::string> ChatInputText() const;
    /// The chat view takes the size that the extended chat option now asks for, and its lines move with it: the
    /// newest five stay in sight.
    void ResizeChatView();

    /// The buttons that the aim shows: the six of the right-hand row, then the one-line board's. Null for one that
    /// the layout has not built.
    static constexpr size_t kAimRowButtons = 6;
    std::array<FrWnd*, kAimRowButtons + 1> HudForms() const;
    /// The board's strip, into which it draws, and its dark ground come and go with its button.
    void ShowOneLineBoard(bool visible);

private:
    /// The top of the HUD's bar, and whether the chat view shows its longer list, as the options have them.
    float HudBase() const;
    bool ExtendsChatLine() const;
    int ChatViewLines() const;
    void OnChatViewCreated(FrEdit& view);
    void OnChatTargetCreated(FrComboBox& target);
    void OnOneLineButtonCreated(FrButton& button);
    void OnCaddieBookCreated();
    bool OnChatTargetEntered();
    void FocusChatInput();
    void OnReportClicked();
    bool OnReportAnswered(FrResult result);
    void OnMyInfoClicked();
    void OnOptionClicked();
    void OnCaddieBookClicked();
    void OnUnplayableClicked();
    void OnOneLineButtonClicked();
    bool OnOneLineRequestClosed(FrResult result, FrForm& form);
    bool OnEmoticonChosen(FrResult result, FrForm& form);
    /// Text input is taken while a chooser or the request is open, and given back unless the chat line is out.
    void TakeTextInput(bool take);
    void RecallEarlier();
    void RecallLater();
    void ShowTyping();
    void PlaceAtBase(FrWnd& control, float offset);
    void PlaceAtRight(FrWnd& control, float offset);
    void LayOutOneLineBoard();

    std::string GetTarget() const override;
    void ShowTarget(std::string_view target) override;
    void SetChoices(const std::vector<std::string>& targets) override;

    std::optional<bool> m_shownEnglish;
    bool m_typingShown = false; ///< The others see the typing emoticon.
    WindowRef<FrEdit> m_chatView;
    WindowRef<FrButton> m_emoticon;
    WindowRef<FrArea> m_language;
    WindowRef<FrButton> m_report;
    WindowRef<FrComboBox> m_chatTarget;
    WindowRef<FrEdit> m_chatInput;
    WindowRef<FrButton> m_myInfo;
    WindowRef<FrButton> m_option;
    WindowRef<FrButton> m_caddieBook;
    WindowRef<FrButton> m_unplayable;
    WindowRef<FrButton> m_pause;
    WindowRef<FrButton> m_record;
    WindowRef<FrArea> m_oneLineView;
    WindowRef<FrButton> m_oneLineButton;

    WindowRef<FrForm> m_reportQuestion;
    WindowRef<FrEmoticonDlg> m_emoticons;
    WindowRef<FrOnelineReqDlg> m_oneLineRequest;
    Rect m_chatViewLayout; ///< As the layout made it, before the HUD's base line moved it.
};
