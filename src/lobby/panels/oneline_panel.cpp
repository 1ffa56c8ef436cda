/*
 * Keeps the shared one-line board placed on the current page's strip and runs the forms for
 * requesting and buying a line. The bound handlers refer to the strip and button of the page, and
 * PlaceBoard lays the board over the strip, raised by the chat window's growth. A click opens the
 * request form, whose answer goes to OneLine::TakeRequest; LM_ONELINE_RESERVE leads to the
 * checkout form, where Ok buys.
 */
#include "lobby/panels/oneline_panel.h"

#include "community/oneline_board.h"
#include "community/oneline_dialogs.h"
#include "ui/controls/area.h"
#include "ui/controls/button.h"

namespace {

constexpr std::string_view kButtonImages = "onelinebtn_1";
constexpr std::string_view kRestingImages = "onelinebtn_2";

} // namespace

OneLinePanel::OneLinePanel(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    // All these pages share one m_view and one m_button, so each needs the same handlers.
    BindControls(Page::kRoomList);
    for (const std::string_view page : Page::kRooms)
        BindControls(page);
}

void OneLinePanel::BindControls(std::string_view page)
{
    auto on = m_main.AddEvents(this, page);
    on.Bind("onelineview", m_view, [this](FrArea&) {
        // A page's layout is made anew at its place; the chat window then lifts it as far as the window is large.
        m_growth = 0;
        PlaceBoard();
    });
    on.Draw("onelineview", [] {
        if (COneLineBoard* board = COneLineBoard::Find())
            board->Draw();
    });
    on.Bind("onelinebtn", m_button, [](FrButton& button) {
        button.SetImages(kButtonImages);
        button.SetHoverEvents(true, 0);
    });
    on.Click("onelinebtn", &OneLinePanel::OpenRequest);
    // Rest and Leave work as a pair: one swaps in the second set of images, the other puts the
    // first set back.
    on.Rest("onelinebtn", [](FrButton& button) { button.SetImages(kRestingImages); });
    on.Leave("onelinebtn", [this] {
        if (m_button)
            m_button->SetImages(kButtonImages);
    });
}

void OneLinePanel::OnMessage(const ActorMessage& message)
{
    if (message.code == LM_ONELINE_RESERVE) {
        const auto [waiting, time] = Unpack<LM_ONELINE_RESERVE>(message);
        OnQueue(waiting, time);
    }
}

void OneLinePanel::ApplyChatWindowGrowth(float growth)
{
    // The argument is a change, not a total. The button moves by it directly while the board is
    // placed from the sum, so +40 followed by -40 brings both back to where they began.
    m_growth += growth;
    if (m_button) {
        const Rect rect = m_button->GetScreenRect();
        m_button->SetRect({rect.x, rect.y - growth, rect.width, rect.height});
    }
    PlaceBoard();
}

void OneLinePanel::SetLanguage(bool english)
{
    if (FrOnelineReqDlg* request = m_request)
        request->SetLanguage(english);
}

void OneLinePanel::PlaceBoard() const
{
    COneLineBoard* board = COneLineBoard::Find();
    if (!board || !m_view)
        return;
    const Rect rect = m_view->GetScreenRect();
    // The strip itself never moves here, so placing the board twice does not lift it twice: with
    // the strip at y 500 and a growth of 40, the board lands at 460 each time.
    board->SetRect({rect.x, rect.y - m_growth, rect.width, rect.height});
}

void OneLinePanel::OpenRequest()
{
    if (FrOnelineReqDlg* request = CreateOnce(m_request, OneLine::kRequestLayout))
        request->Open({this, &OneLinePanel::OnRequestClosed}, OneLine::kOpenFlags);
}

bool OneLinePanel::OnRequestClosed(FrResult result, FrForm& form)
{
    if (const std::optional<std::string> refusal = OneLine::TakeRequest(Game(), result, form))
        OpenMessage("notify", *refusal, nullptr, FrOpen::kKeys);
    // The closing form is let go, so SetLanguage no longer reaches it and the next click can make
    // a new one.
    m_request = nullptr;
    return true;
}

void OneLinePanel::OnQueue(uint32_t waiting, uint32_t waitingMs)
{
    // A refusal ends the purchase here: its text goes out as an LM_NOTIFY and no checkout opens.
    if (const std::optional<std::string> refusal = OneLine::TakeQueue(waiting, waitingMs)) {
        TellLobby<LM_NOTIFY>(*refusal);
        return;
    }
    if (FrOnelineReqChkOutDlg* checkout = CreateOnce(m_checkout, OneLine::kCheckoutLayout, Game())) {
        checkout->Open(
            [](FrResult result) {
                // Closing the checkout with any other result buys nothing.
                if (result == FrResult::Ok)
                    OneLine::Buy();
            },
            OneLine::kOpenFlags);
    }
}
