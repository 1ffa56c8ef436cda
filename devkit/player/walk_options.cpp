// The walk's visits to the options dialog: from the main menu, the room list and the game room, where the player
// moves the volumes, lowers the picture's quality, and changes the nickname, the school and the title.
#include "app/options/options.h"
#include "base/format.h"
#include "devkit/player/walk.h"
#include "dialogs/options/option_dialog.h"
#include "gamedata/game_info.h"
#include "platform/keys.h"
#include "ui/controls/list_item.h"

namespace {

constexpr std::string_view kNewNickname = "Alexis";
constexpr std::string_view kSchoolPart = "Meadow Park";
constexpr uint32_t kMeadowParkHigh = 300001;
constexpr std::string_view kChosenTitle = "Vice Captain";
/// A push button rests after each press.
constexpr uint32_t kButtonRestMs = 1200;

bool IsOpen()
{
    return FrOptionDlg::FindOpen() != nullptr;
}

std::function<bool(const FrListItem&)> RowOf(std::string_view text)
{
    return [text](const FrListItem& row) { return row.data.IsText() && row.data.AsText() == text; };
}

} // namespace

void Walk::OpenOptions(std::string_view page)
{
    m_player.Click("option");
    m_player.WaitUntil("the options", IsOpen);
    m_player.WaitFor("option.ok");
    Photograph(FormatText("options-from-%s", page));
}

void Walk::CloseOptions(std::string_view button)
{
    m_player.Click(FormatText("option.%s", button));
    m_player.WaitUntil("the options to close", [] { return !IsOpen(); });
    m_player.Wait(kButtonRestMs);
}

/// On the main menu: the sound tab, where both volumes move and are heard at once; Cancel gives them back.
void Walk::TryTheVolumes()
{
    m_player.Wait(kButtonRestMs); // the menu's buttons come in
    OpenOptions("top-page");
    m_player.Click("audio");
    for (int step = 0; step < 3; ++step) {
        m_player.Click("a_bgm.left");
        m_player.Wait(kButtonRestMs);
    }
    m_player.Click("a_sfx.left");
    m_player.WaitUntil("the quieter music", [] {
        const FrOptionDlg* dialog = FrOptionDlg::FindOpen();
        return dialog && dialog->GetWorkingValues().musicVolume < COptions::Instance().GetValues().musicVolume;
    });
    Photograph("options-sound");
    CloseOptions("cancel");
}

/// In the room list the dialog opens on the sound tab again. The player tries the low video quality and lets it go,
/// then changes the account's nickname, school and title.
void Walk::ChangeOptions()
{
    OpenOptions("room-list");
    m_player.Click("video");
    m_player.Click("v_overall.unfold");
    m_player.ClickRow("v_overall.list", RowOf(OptionValues::GetQualityName(kQualityLow)));
    m_player.WaitUntil("the low preset", [] {
        const FrOptionDlg* dialog = FrOptionDlg::FindOpen();
        return dialog && dialog->GetWorkingValues().screen == ScreenMode{640, 480, 16};
    });
    Photograph("options-video-low");
    // The rest of the walk keeps its picture.
    CloseOptions("cancel");

    OpenOptions("room-list");
    m_player.Click("game");
    ChangeNickname();
    ChangeSchool();
    m_player.Click("g_changetitle.unfold");
    m_player.ClickRow("g_changetitle.list", RowOf(kChosenTitle));
    Photograph("options-game");
    CloseOptions("ok");
    m_player.WaitUntil("the title worn", [&] {
        const CGameInfo& game = m_player.Game();
        const auto worn = game.inventory.titles.find(game.user.selection.titleId);
        return worn != game.inventory.titles.end() && worn->second == kChosenTitle;
    });
}

void Walk::ChangeNickname()
{
    m_player.Click("g_nick");
    m_player.Type(kNewNickname.substr(m_player.Game().user.info.nickname.View().size()));
    m_player.Click("g_changenick");
    m_player.WaitFor("changenick.checkout");
    Photograph("change-nickname");
    m_player.Click("changenick.checkout");
    m_player.Click("notify_okcancel.ok");
    m_player.WaitUntil("the new nickname",
                       [this] { return m_player.Game().user.info.nickname.View() == kNewNickname; });
    m_player.Click("notify.ok");
    m_player.Wait(kButtonRestMs);
}

void Walk::ChangeSchool()
{
    m_player.Click("g_changeschool");
    m_player.Click("search_school.like");
    m_player.Type(kSchoolPart);
    m_player.Click("search_school.search");
    Photograph("search-school");
    m_player.Click("search_school.ok");
    m_player.WaitUntil("the new school", [this] { return m_player.Game().user.info.schoolId == kMeadowParkHigh; });
    m_player.Click("notify.ok");
    m_player.Wait(kButtonRestMs);
}

/// In the game room it opens on the game tab, which was shown last.
void Walk::OpenOptionsInTheRoom()
{
    OpenOptions("game-room");
    m_player.WaitFor("g_changetitle");
    CloseOptions("cancel");
}
