// The screen's messages to the rule: the chat line and its targets on the main form, the notices, the one-line
// queue, the item slots and the tutorial's hold on the input and the ball.
#include "community/oneline_dialogs.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/data/round_messages.h"
#include "round/rules/golf_rule.h"
#include "round/rules/main_form.h"
#include "round/scoring/round_seats.h"
#include "task/messages/actor_messages.h"
#include "task/session_query.h"
#include "ui/form.h"

// Makes a table handler out of a MainForm method that takes no arguments. The method is a template
// argument, so each use is a plain function whose address fits a row. The message itself is
// ignored, and nothing happens while there is no main form.
template <void (MainForm::*Step)()>
void CGolfRule::ToMainForm(CGolfRule& rule, const ActorMessage&)
{
    if (rule.m_mainForm)
        (*rule.m_mainForm.*Step)();
}

// Each row pairs a message with its handler. The handlers capture nothing and get the rule as an
// argument, so one table serves every rule object.
std::span<const CGolfRule::MessageRow> CGolfRule::ScreenMessages()
{
    // Static, because the returned span only points at the rows and must stay valid after the
    // call.
    static constexpr MessageRow kRows[] = {
        {PM_SET_TUTORIAL_BALL_MODE,
         [](CGolfRule& rule, const ActorMessage& m) {
             const auto [on, first, second] = Unpack<PM_SET_TUTORIAL_BALL_MODE>(m);
             // The mode arrives as a number, and anything but 0 turns it on.
             rule.swing.SetTutorialBall(on != 0, {static_cast<float>(first), static_cast<float>(second)});
         }},
        {PM_SET_INPUT_LOCK,
         [](CGolfRule& rule, const ActorMessage& m) { rule.swing.Lock(Unpack<PM_SET_INPUT_LOCK>(m).locked); }},
        {PM_PLACE_BALL,
         [](CGolfRule& rule, const ActorMessage& m) {
             const auto [object, target] = Unpack<PM_PLACE_BALL>(m);
             rule.PlaceTutorialBall(object, target);
         }},
        {PM_GET_VIEW_RANGE,
         [](CGolfRule& rule, const ActorMessage& m) {
             // The sender passes a pointer to its own range and the answer is written there; a
             // null pointer is left unanswered.
             if (ViewRange* range = Unpack<PM_GET_VIEW_RANGE>(m).range)
                 rule.AnswerViewRange(*range);
         }},
        {PM_SHOW_CHAT_INPUT,
         [](CGolfRule& rule, const ActorMessage& m) {
             if (rule.m_mainForm)
                 rule.m_mainForm->ShowChatInput(Unpack<PM_SHOW_CHAT_INPUT>(m).show);
         }},
        {PM_CHAT_LINE,
         [](CGolfRule& rule, const ActorMessage& m) {
             const auto line = Unpack<PM_CHAT_LINE>(m);
             if (rule.m_mainForm)
                 rule.m_mainForm->AddChatLine(line.text, line.colour);
         }},
        {PM_ADD_CHAT_TARGET,
         [](CGolfRule& rule, const ActorMessage& m) {
             if (rule.m_mainForm)
                 rule.m_mainForm->WhisperTo(Unpack<PM_ADD_CHAT_TARGET>(m).nickname);
         }},
        {PM_SELECT_LAST_CHAT_TARGET, &CGolfRule::ToMainForm<&MainForm::SelectLastChatTarget>},
        {PM_NET_ADD_CHAT_TARGET,
         [](CGolfRule& rule, const ActorMessage& m) {
             if (rule.m_mainForm)
                 rule.m_mainForm->OfferChatTarget(Unpack<PM_NET_ADD_CHAT_TARGET>(m).nickname);
         }},
        {PM_CHAT_DROP_LINE, &CGolfRule::ToMainForm<&MainForm::DropChatLine>},
        {PM_CHAT_CLEAR, &CGolfRule::ToMainForm<&MainForm::ClearChatView>},
        {PM_SHOW_NOTICE,
         [](CGolfRule& rule, const ActorMessage& m) {
             // Without the dialog the notice is dropped. It opens with no callback, so nothing
             // here hears how it was closed.
             if (FrForm* form = CreateDialog(&rule, "notify")) {
                 form->SetMessage(Unpack<PM_SHOW_NOTICE>(m).text);
                 form->Open(nullptr, FrOpen::kKeys);
             }
         }},
        {PM_NET_ONELINE_QUEUE,
         [](CGolfRule& rule, const ActorMessage& m) {
             const auto queue = Unpack<PM_NET_ONELINE_QUEUE>(m);
             // A returned text means that the queue was refused, and only the notice is shown. No
             // text means that the player may go on to the checkout dialog.
             if (const std::optional<std::string> refusal = OneLine::TakeQueue(queue.waiting, queue.waitMs)) {
                 // The rule sends this to itself, so the refusal is shown by the PM_SHOW_NOTICE
                 // row above. The view points into refusal, which lives until the return.
                 Send<PM_SHOW_NOTICE>(kGolfRuleActor, std::string_view(*refusal));
                 return;
             }
             if (FrForm* form = CreateDialog<FrOnelineReqChkOutDlg>(&rule, OneLine::kCheckoutLayout, rule.Game())) {
                 form->Open(
                     [](FrResult result) {
                         // Only Ok buys; closing the dialog in another way does nothing. The
                         // callback captures nothing, so it does not depend on the rule or the
                         // message still being there.
                         if (result == FrResult::Ok)
                             OneLine::Buy();
                     },
                     OneLine::kOpenFlags);
             }
         }},
        {PM_COPY_ITEM_SLOTS,
         [](CGolfRule& rule, const ActorMessage&) {
             // The local player's slot is worked out from the turn's slot and from whether the
             // session is online. Without a game or a record in that slot, the rule keeps the
             // items it had.
             if (const CGameInfo* game = rule.FindGame())
                 if (const UserInfoRecord* own =
                         game->room.Slot(game->GetLocalPlayerSlot(TurnSlot(rule.FindRound()), IsOnlineSession(*game))))
                     rule.itemSlots = own->selection.items;
         }},
        {PM_GET_CHAT_TEXT,
         [](CGolfRule& rule, const ActorMessage& m) {
             // The asker's variable is overwritten even without a main form, then with no value,
             // so an old text cannot pass for the current one.
             if (std::optional<std::string>* text = Unpack<PM_GET_CHAT_TEXT>(m).text)
                 *text = rule.m_mainForm ? rule.m_mainForm->ChatInputText() : std::nullopt;
         }},
        {PM_TOGGLE_CHAT_SIZE, &CGolfRule::ToMainForm<&MainForm::ResizeChatView>},
        {PM_CLEAR_CHAT_TARGETS, &CGolfRule::ToMainForm<&MainForm::ClearRecentChatTargets>},
        {PM_SCREEN_RESIZED, &CGolfRule::ToMainForm<&MainForm::PlaceControls>},
    };
    return kRows;
}
