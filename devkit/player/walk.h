// The way through the game that the scripted player takes, a screen at a time. A new screen is one more step.
#pragma once

#include "devkit/player/scripted_player.h"
#include "gamedata/basics/item_id.h"

#include <initializer_list>
#include <optional>

class StandInServer;
struct TextFault;
struct SampleAccount;

class Walk {
public:
    /// Time for fades, zooms and the entrances of figures.
    static constexpr uint32_t kSettleMs = 1500;

    /// Saves a numbered picture of each screen into the folder; without one it takes only the pictures that it looks
    /// at, and none in a game that draws nothing. With the server the walk plays a round too.
    Walk(ScriptedPlayer& player, std::string pictureFolder, StandInServer* server = nullptr)
        : m_player(player), m_folder(std::move(pictureFolder)), m_server(server)
    {
    }

    /// A golfer goes from the log-in to a room that is ready to start; then a newcomer makes a first character.
    void Everywhere();
    /// The first half of that, without the options: their changes to the account only one walk can make.
    void ToGameRoom();

    size_t PictureCount() const { return m_photographed.size(); }
    /// The texts cut or drawn over each other, and the buttons out of place, on the screens photographed so far.
    size_t LayoutFaultCount() const { return m_layoutFaults; }
    /// Logs each text of the screen that is cut or drawn over another text or a button, unless the layout means it,
    /// and each button that lies over another or out of its form, and counts them among the faults.
    void CheckTheLayout(std::string_view screen);

    // The steps, for a test that strays from the way

    void LogIn(const SampleAccount& account);
    /// The first sample golfer logs in and enters the first channel, straight to its room list.
    void ToRoomList();
    /// The first sample golfer logs in and chooses the server: the top page, with its menu in and its news read.
    void ToTopPage();
    void ChooseServer();
    void EnterChannel();
    /// The first sample golfer logs in and enters the waiting room of that room of the tournament channel.
    void ToTournamentRoom(std::string_view title);
    /// What waits over the top page after a log-in: the notes in the mail box, then the guild's news.
    void ReadTheGuildsNews();
    void Chat();
    void CreateRoom();
    void ChangeCourse();
    void MeetTheGuest();
    void ChangeEquipment();
    /// The master starts the round with the guest, which loads and shows its main form, up to the first own aim.
    void StartTheRound();
    /// That, and the round played to its end, back in the game room.
    void PlayTheRound();
    /// From the game room, another round with the guest, given up at once through the quit form: its warning, and
    /// the room list.
    void LeaveARoundForTheRoomList();
    /// Puts away the results and awards that the game room shows after a round.
    void CloseTheResultWindows();
    /// In the round's own aim: a chat line, its report, and the quit form opened and shut again.
    void ChatInTheRound();
    void OpenAndCloseTheQuitForm();
    /// The own turn's swing from the aim.
    void Shoot();
    /// From now on the swing's clock steps by the cursor's pace while the cursor is far from a click, in frames of up
    /// to 100 ms, and not in short frames all the way: about a tenth of the frames. A click then lands a fraction of a
    /// unit off where the short frames put it, which may change the shot.
    void PaceTheGauge() { m_pacedGauge = true; }
    void TurnAimTo(float aimYaw);
    void TakeClub(uint8_t index);
    bool DeclareUnplayable();
    /// From the game room or the room list.
    void LogOut();
    void CreateCharacter();
    void TryTheLadder();
    /// On the room list: the guilds' emblems, a server notice in the banner, a line bought on the one-line board and
    /// the emoticon chooser, mirrored while Shift is held.
    void VisitCommunity();
    /// On the room list: a regular's information form from the channel's list, the add-friend dialog's check, and
    /// the information of a friend on the other server.
    void LookAtOtherPlayers();
    void LeaveTheFirstLesson();
    /// From the top page to the family play's table, its round's first tee, and back.
    void VisitTheFamilyTable();
    /// From the top page, a practice round alone: its options and guide book, and back to the top page.
    void PractiseAlone();
    /// From the top page, the caddie's first lesson to its first hint, and back to the top page.
    void BeginTheCaddiesLessons();
    /// In a practice round's own aim: its options and a page of the guide book.
    void TourThePractice();
    /// In the own aim: the item key opens the item window, and the first item that may be used here is used.
    void OpenTheItemWindowAndUseAnItem(std::string_view picture);
    /// While a Zel battle runs, the hole's banner and the skins board at the hole's end.
    void LookAtTheZelBattle();
    bool Photographed(std::string_view name) const;
    /// From the room list: every ranking page, their categories and courses, paging, the three searches and the
    /// school registration, and back to the room list.
    void VisitTheRankings();
    /// From the room list: each room of my room and its upgrade overview, and back to the room list.
    void VisitMyRoom();
    /// From the room list: each page of the shop and a purchase on the item page, back to the room list, and once
    /// more through the shop to my room and back.
    void VisitTheShop();
    /// From the room list, into the shop's item page.
    void EnterTheShop();
    void WaitForShopPage(std::string_view page);

    enum class ShopIcon { Buy, Gift };
    /// Where that icon of the item's cell lies on the shop's page, or nowhere when the page lists no such item.
    static std::optional<Vec2> ShopIconOf(std::string_view page, ItemTypeId item, ShopIcon icon);

    // The options dialog, from the main menu, the room list and the game room
    void TryTheVolumes();
    void ChangeOptions();
    void OpenOptionsInTheRoom();

private:
    /// A weather vane, through the check-out and its question, until the server has taken the Zel.
    void BuyFromItemPage();
    void OpenOptions(std::string_view page);
    void CloseOptions(std::string_view button);
    void ChangeNickname();
    void ChangeSchool();

    void ReadTheMail();

    /// What a picture must show: at least `least` pixels of a colour (each channel within `tolerance`) in a part of
    /// the screen.
    struct Sight {
        std::string_view what;
        Rect area;
        uint32_t rgb = 0;
        int least = 1;
        int tolerance = 24;

        int Count(const VDib& picture) const;
    };
    /// Once the screen has come to rest, unless it must be taken at once. A picture that misses one of its sights
    /// stops the walk.
    void Photograph(std::string_view name, bool settle = true) { Photograph(name, {}, settle); }
    void Photograph(std::string_view name, std::initializer_list<Sight> sights, bool settle = true);
    static bool IsMeant(const TextFault& fault);

    // The round's HUD, looked at
    static Sight GaugeFill();
    void PhotographPuttingGrid();
    void PhotographConditionRing();
    /// While the round runs: the letters, the bonus panel, the guest's emoticon and the boxes' stamps.
    void WatchTheRoundsHud();
    /// In the first own aim: the help over the gauge, the item window and an item used, the chat panel.
    void TourTheHud();
    /// The own shot clock's last ten seconds, its circle lit and blinked off; the shot follows at once.
    void WatchTheClockRunDown();
    /// In a tournament's round, the game clock.
    void PhotographTournamentClock();
    /// Through the open item window, the first item that may be used here.
    void UseAnItem(std::string_view picture);

    ScriptedPlayer& m_player;
    std::string m_folder;
    StandInServer* m_server = nullptr;
    std::vector<std::string> m_photographed;
    bool m_pacedGauge = false;
    size_t m_layoutFaults = 0;
};
