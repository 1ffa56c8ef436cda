// Packet ids. The same number means different things on each link and in each direction, so each has an enumeration of
// its own, in ascending order. The payloads are described in docs/packets.md.
#pragma once

#include <cstdint>

enum class ToLogin : uint8_t {
    LogIn = 1,
    GameServerChosen = 3,
    EndOtherSession = 4,
    CreateCharacter = 62,
};

enum class FromLogin : uint8_t {
    CharacterNeeded = 68,
    Greeting = 250,
    LogInResult = 251,
    ServerList = 252,
    Finished = 253,
    MinorFlag = 254,
    EventNotice = 255,
};

enum class ToGame : uint8_t {
    KeepAlive = 1,
    LogIn = 2,
    Chat = 5,
    EnterChannel = 7,
    LeaveChannel = 8,
    CreateRoom = 14,
    JoinRoom = 15,
    ChangeRoomSettings = 17,
    ChangeRoomEquipment = 19,
    SetReady = 23,
    StartRound = 27,
    LeaveRoom = 29,
    ChangeTeam = 30,
    RequestChannelUsers = 31,
    HoleLoaded = 34, ///< The next hole of the round has loaded; no payload.
    Shot = 35,       ///< The shot struck: the 46-byte shot record.
    ReportAim = 37,  ///< The aim while the own player aims: f32 radians.
    SwingClick = 38, ///< A click of the swing gauge: u8 step (0 given up), f32 the cursor.
    PowerShot = 39,  ///< u8: 1 the power shot is armed, 0 it was cancelled.
    ReportClub = 40, ///< The club in hand: u8 index.
    ShotEnd = 51,    ///< Where the ball came to rest: the 33-byte shot-end report.
    MoveBall = 48,   ///< A place for the ball in the ball-moving mode: f32 x, y, z.
    StepDone = 52,   ///< A pose or wait of the round is over; no payload.
    ChangeEquipment = 58,
    Banish = 71,
    BanishVote = 72,
    Whisper = 75,
    BackFromRound = 76,
    BackInChannel = 77,
    RequestRoomDetail = 80,
    PollChannel = 82,
    PauseAnswer = 85, ///< The pause notice was answered: u8 0, the round goes on.
    HoleStats = 86,   ///< The own round totals after a finished hole: a 173-byte `RoundStatsRecord`.
    SetAway = 87,
    ReportLostWait = 88, ///< A wait of the round ran out: u8 1, str naming it.
    PreviewDone = 89,    ///< The hole's opening was shown; no payload.
    MatchHoleBonus = 90, ///< A won or halved match hole: u8 shot bonus kind, u8 its flag.
    GoStopAnswer = 91,   ///< Play on after the opponent left: u8 1 yes, 0 no.
    StopStrokeGame = 92, ///< Alone in a stroke game: end it and go back to the waiting room.
    ReportChat = 98,     ///< The round's chat goes to the operators.
    Friends = 100,
    EnterShop = 101,
    WatchRoom = 103,
    FollowPlayer = 104,
    SetIdentity = 106,
    SwingKeys = 107, ///< The swing's key codes: u8 n, n x u32.
    RequestServerList = 108,
    RequestRankingServer = 113,
    LoadingProgress = 114,
    ReplayShot = 115,       ///< The last shot again, outside an ordinary online round; no payload.
    ReplayShotOnline = 116, ///< The same in an ordinary online round, which spends a replay tape.
    StaffKickFromRoom = 118,
    ChatBan = 121,
    LocateUser = 122,
    LadderHoleBonus = 124, ///< A won or halved ladder hole: u8 shot bonus kind, u8 its flag.
    TeamChat = 126,
    AllowWhispers = 127,
    LogInComplete = 128,
    ClaimPendingZel = 136,
    StartPractice = 138,
    RequestClubMembers = 139,
    StaffEnterRoom = 141,
    StaffCloseRoom = 144,
    StaffBanishUser = 145,
    AvatarAction = 147,
    FastForward = 149, ///< f32: the time scale asked for the flight.
    PostOneLine = 150,
    ReserveOneLine = 151,
};

enum class FromGame : uint8_t {
    Greeting = 1,
    Chat = 2,
    ServerNotice = 3,
    BannerNotice = 4,
    UserLoggedIn = 5,
    LogInResult = 6,
    OwnStats = 7,
    ChannelUsers = 8,
    RoomList = 9,
    RoomPlayers = 10,
    JoinResult = 13,
    RoomSettings = 14,
    RoomEquipment = 15,
    RoomLeft = 16,
    ChannelList = 17,
    EnterChannelResult = 18,
    ChannelLeft = 19,
    NicknameResult = 20,
    SchoolResult = 21,
    RoundStart = 30,
    PlayerAim = 34,  ///< Another player's aim: u32 connection id, f32 radians.
    PlayerClub = 37, ///< Another player's club: u32 connection id, u8 index.
    Wind = 39,       ///< u8 strength, u8 direction, u8 1 for an absolute wind (else a step).
    EquipmentResult = 63,
    TournamentPlayerState = 64,
    TournamentHoleFinished = 65,
    OwnedCharacters = 69,
    OwnedCaddies = 70,
    Selection = 71,
    OwnedItems = 72,
    BadPacketNotice = 76,
    PlayerRecords = 77,
    RoundPreparing = 78,
    ReadyChanged = 79,
    RoundResults = 80,
    GiftCounters = 81,
    MasterChanged = 86,
    TeamChanged = 87,
    Banished = 88,
    StartRefused = 89,
    BanishVote = 91,
    UserLeftRoom = 92,
    Invitation = 93,
    Whisper = 94,
    RoomDetail = 98,
    CaddieGranted = 99,
    UserRoomNumbers = 101,
    UserInfo = 102,
    TournamentTimeUp = 105,
    ServerClock = 106,
    AwayChanged = 108,
    CaddieRehired = 115,
    Friends = 117,
    ShopEntry = 118,
    RoundMatch = 120,
    FollowedPlayer = 121,
    OwnFlags = 123,
    FollowedPlayerRecord = 126,
    ServerList = 128,
    Titles = 129,
    UserLookup = 132,
    RankingServer = 133,
    ItemCounts = 138,
    RoomEmptied = 139,
    SystemInfo = 140,
    ItemsGranted = 141,
    UserLocation = 144,
    Gallery = 145,
    TeamChat = 147,
    ItemsAdded = 148,
    Mailbox = 149,
    SpecialTrophies = 151,
    ServerText = 152,
    NewRecord = 157,
    ClubMembers = 158,
    RoomExtra = 159,
    EventBits = 160,
    WatchResult = 161,
    MatchPairs = 165,
    UserFormBlock = 166,
    UserFormGuild = 167,
    PairStanding = 168,
    AutoStart = 170,
    AvatarAction = 171,
    CountersDecreased = 174,
    OneLineMessage = 177,
    OneLineReservation = 178,
    CookieBalance = 179,
    QuestDrops = 182,
    Quests = 183,
    RewardRates = 184,
};

enum class ToRanking : uint8_t {};

enum class FromRanking : uint8_t {
    Greeting = 250,
};
