/*
 * Shows a picture and a text while the pointer rests on a button of the main menu, and hides them
 * when it leaves. The constructor ties each topic to its button; a rest fills both controls and
 * puts them out of sight, and Update then moves them in frame by frame. The progress is a single
 * number from 0 to 1 that both controls share. The button for the server's special games has no
 * fixed topic and is looked up at each rest.
 */
#include "lobby/pages/top/menu_help.h"

#include "app/app_state.h"
#include "base/encoding.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "lobby/core/lobby_lookup.h"
#include "lobby/pages/top_page.h"
#include "ui/controls/area.h"
#include "ui/controls/edit.h"

#include <cmath>

namespace {

// The whole slide takes a third of a second.
constexpr float kSlidesPerSecond = 3;
constexpr float kImageMargin = 2;
constexpr float kImageHeight = 192;
constexpr float kTextHeight = 48;
constexpr int kMaxLineLength = 500;

struct HelpTopic {
    std::string_view button;
    std::string_view picture;
    const char* text;
};

// The handlers of MenuHelp keep references to these entries, which is sound because the table
// lives as long as the program.
const HelpTopic kTopics[] = {
    {"gameplay", "help_vs",
     "젤보배우기에서 웬만큼 젤보를 아셨다면, 이곳에서 다른 분들과 함께 플레이를 해 보세요. 처음엔 다소 미숙할 수도 "
     "있지만 젤보를 하면서 알게되는 친구들의 도움으로 차츰 젤보의 세세한 것들을 배워 보실 수 있습니다."_ko},
    {"training", "help_learning",
     "캐디의 친절한 안내를 따라 하면 누구나 쉽게 젤보를 배울 수 있습니다. 모든 과제를 마치면 캐디를 선물로 드리니, "
     "처음 오셨다면 꼭 한번 해 보세요."_ko},
    {"family", "help_family",
     "집에 한대의 PC만 있다면 최대 4인까지의 가족들과 집에서 함께 젤보를 할 수 있습니다.\n"
     "지금 젤보의 가족모드로 사랑하는 가족들과 재미있는 시간을 만들어 보세요."_ko},
    {"notice", "help_notice", "젤보섬에 새롭게 추가된 내용이나 중요한 사항을 알려 드리는 공지를 볼 수 있습니다."_ko},
    {"server", "help_moveserver",
     "현재 서버에 함께 젤보를 할 사람이 없다면 사람들이 많은 다른 서버로 이동할 수 있습니다. 젤보는 다른 서버에서도 "
     "변함없이 나의 캐릭터와 장비들을 사용할 수 있습니다."_ko},
    {"shop", "help_shop",
     "젤보를 보다 멋지고 재미있게 플레이 할 수 있는 캐릭터와 클럽세트, 그리고 나를 도와 주는 캐디와 게임아이템들을 "
     "구입하는 곳입니다."_ko},
    {"myroom", "help_myroom",
     "젤보샵에서 구입 혹은 선물 받으셨거나 게임중에 획득하신 아이템들을 장착하고 관리하는 곳입니다."_ko},
    {"quit", "help_exit", "젤보를 끝마치고 윈도우로 나갑니다."_ko},
};

// One button leads to whatever is special about the server.

const HelpTopic kLadderTopic = {
    "30s", "help_ladder",
    "진정한 젤보의 고수를 가리는 게임 방식으로 처음에 입장하면 1000포인트의 래더 포인트를 기본으로 받게 되며, 상대와의 "
    "대전 후 승리하면 상대 포인트를 패배하면 나의 포인트를 빼앗깁니다. 또한 한달 기간 후 포인트가 높은 자에게 래더 "
    "명인이라는 타이틀과 트로피가 수여됩니다."_ko};

const HelpTopic kBattleTopic = {
    "30s", "help_zel",
    "홀마다 정해진 젤을 해당홀의 승자가 패자의 젤을 가져오는 게임방식입니다. 특히 한 홀에서 상위 동점자가 2명 이상일 "
    "경우 그 홀의 홀상금은 다음 홀로 누적되며, 다음 홀에서 승자가 누적 상금과 해당 홀상금을 모두 획득합니다."_ko};

const HelpTopic kTournamentTopic = {
    "30s", "help_grand",
    "30명이 동시에 시작하여 각자 18홀을 플레이한 후 가장 적은 타수로 경기를 끝낸 플레이어가 이기는 게임방식입니다. "
    "실시간으로 상대 플레이어의 스코어와 현재 플레이 홀의 위치를 알 수 있으며, 또한 해당 참여자들의 실력 수준이 높은 "
    "대회 일수록 승자에게 멋진 트로피가 수여됩니다."_ko};

// The ladder is tested first and so wins over a battle entry; a server with neither gets the
// tournament topic.
const HelpTopic& GetSpecialTopic(const CGameInfo& game)
{
    if (game.lobby.ServerHas(ServerEntry::kLadder))
        return kLadderTopic;
    return game.lobby.ServerHas(ServerEntry::kBattle) ? kBattleTopic : kTournamentTopic;
}

} // namespace

MenuHelp::MenuHelp(CLobbyMain& lobby) : LobbyPiece(lobby)
{
    auto on = lobby.AddEvents(this, Page::kTop);
    on.Bind("helpimg", m_image, [](FrArea& image) { image.Show(false); });
    on.Bind("helptext", m_text, [](FrEdit& text) {
        text.Show(false);
        text.SetCharLimit(kMaxLineLength, /*clamp=*/true);
    });
    for (const HelpTopic& topic : kTopics) {
        on.Rest(topic.button, [this, &topic] { ShowMenuHelp(topic.picture, topic.text); });
        on.Leave(topic.button, &MenuHelp::Hide);
    }
    // The topic is chosen when the pointer rests, not here, so it follows what the server offers
    // at that moment.
    on.Rest(kTournamentTopic.button,
            [this] { ShowMenuHelp(GetSpecialTopic(Game()).picture, GetSpecialTopic(Game()).text); });
    on.Leave(kTournamentTopic.button, &MenuHelp::Hide);
}

void MenuHelp::ShowMenuHelp(std::string_view picture, const char* text)
{
    if (!m_image || !m_text || m_main.Top().IsChoosingChannel() || m_main.Top().IsShowingNotices())
        return;
    m_image->SetImage(picture);
    m_image->Show(true);
    m_text->Clear();
    m_text->InsertText(GetLocalText(text));
    m_text->Show(true);
    // Must come after SetImage, because SlideTo takes the width from the current picture. It also
    // restarts a slide that was still under way.
    SlideTo(0);
}

void MenuHelp::Hide()
{
    m_image.Show(false);
    m_text.Show(false);
}

void MenuHelp::Update(float dt)
{
    // SlideTo uses both controls without a test, so they are tested here. The cap at 1 keeps a
    // long frame from carrying them past their resting place.
    if (m_slide < 1 && m_image && m_text)
        SlideTo(std::min(m_slide + kSlidesPerSecond * dt, 1.0f));
}

// The picture comes from the left edge and the text from the bottom, both fast at first.
void MenuHelp::SlideTo(float slide)
{
    m_slide = slide;
    // With a picture 200 wide, a slide of 0 puts its left edge at -200 and the text just below the
    // screen. At 0.25 the root is 0.5, which gives -99 and 24 units of text; at 1 the picture
    // rests at 2, its margin.
    const float shown = std::sqrt(slide);
    const float width = ImageSize(m_image->GetImage()).x;
    m_image->SetRect({(width + kImageMargin) * shown - width, kLobbyScreenHeight - kImageHeight, width, kImageHeight});
    m_text->SetRect({0, kLobbyScreenHeight - kTextHeight * shown, kLobbyScreenWidth, kTextHeight});
}
