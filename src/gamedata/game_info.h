// The one game-state object: the session (the own user and what they own, the chat, the lobby), the room, the round's
// settings and results, and the static tables. Packet handlers write its groups and screens read them; its methods are
// the rules that keep several of them in step. Main thread only, though a task's loader may read it.
#pragma once

#include "engine/core/common/engine_object.h"
#include "gamedata/lobby/lobby_state.h"
#include "gamedata/records/round_rules.h"
#include "gamedata/state/account_state.h"
#include "gamedata/state/chat_routing.h"
#include "gamedata/state/inventory.h"
#include "gamedata/state/room_state.h"
#include "gamedata/state/round_state.h"
#include "gamedata/state/session.h"
#include "gamedata/state/session_state.h"
#include "gamedata/state/social_state.h"
#include "gamedata/tables/game_data_tables.h"

#include <memory>
#include <span>

class CGameInfo : public VObject, public Session {
public:
    CGameInfo();
    ~CGameInfo() override;

    RoomState room;
    RoundSettings round;
    RoundAftermath aftermath;

    // The session

    /// Back at the log-in, the session ends: its password digest is wiped, and a fresh session takes its place, which
    /// keeps only the kind of server last chosen, at whose tab the next list of servers opens. The log-in text and
    /// the character that the screens showed go with it. Returns the ended session, for the caller to let go of once
    /// nothing points into its lists.
    [[nodiscard]] Session EndSession();
    /// A log-in at a game server begins what that server tells the session: what the user owns, the users met, the
    /// friends and a block of the account start empty, and rounds are played online again. The account, the chat and
    /// the lobby's lists go on.
    void BeginGameServerLogIn();

    // Tables

    /// Loads the tables and makes them the process's. On false the game cannot go on: the tables' GetLoadError says
    /// why.
    [[nodiscard]] bool LoadGameData();
    CGameDataTables& GetDataTables() { return m_tables; }
    const CGameDataTables& GetDataTables() const { return m_tables; }

    // The own user

    /// What the log-in server hands the client for its log-in at a game server.
    std::string GetServerLoginText() const { return m_serverLoginText; }
    void SetServerLoginText(std::string_view text) { m_serverLoginText = text; }
    bool IsObserver() const { return user.info.flags.IsObserver(); }
    /// With `orObserved`, an observer gets the number of the player whom they follow.
    UserNumber OwnUserId(bool orObserved = false) const
    {
        return orObserved && IsObserver() ? user.info.observedUserNumber : user.info.userNumber;
    }

    // What the user owns and has chosen

    /// A broken outfit is stored as the default one. The first record of a serial wins, here and for caddies.
    void AddOwnedCharacter(EquipmentRecord record);
    void AddOwnedRecord(const OwnedCaddieRecord& record);
    /// Also selects the character, and exchanges a caddie who is not owned for the first who is.
    void SetSelection(const SelectionBlock& selection);
    /// Brings parts, club sets, balls, items, caddie items and set items into the order of their ids.
    void SortLists();
    bool HasQuestItems(ItemTypeId questId) const;
    /// The caddie with that serial is hired for another month, and the Zel fall to what is left (never rise).
    void RenewCaddieContract(uint32_t serial, uint32_t zelLeft);

    // The character that the screens show

    /// Loads the selected character, or the account's starting one if that is not owned.
    void SelectCurrentCharacter();
    void SetCurrentCharacter(EquipmentRecord record);
    /// In its default parts and without accessories. False for an unknown character.
    bool SetCurrentCharacterById(ItemTypeId characterId);
    CharacterEquip& GetCurrentEquip() { return m_currentEquip; }
    AuxPartList& GetCurrentAuxParts() { return m_currentAuxParts; }

    // The round's settings

    /// Stroke play over all holes of the first course, with 40 seconds a shot.
    void ResetRoomSettings();
    /// False, and no change, for a course that the tables lack.
    bool SetCourse(uint8_t course);
    /// Also sets the mode's name, if it has one.
    void SetGameMode(GameMode mode);
    void SetHoleSelection(HoleSelection selection) { round.holeSelection = selection; }
    uint8_t GetHoleCount() const { return round.holeCount; }
    void SetHoleCount(uint8_t count) { round.holeCount = count; }
    uint32_t GetTimeLimit() const { return round.shotTimeMs; }
    void SetTimeLimit(uint32_t ms) { round.shotTimeMs = ms; }
    void SetGameTimeLimit(uint32_t ms) { round.gameTimeMs = ms; }
    void ClearPlayType() { round.playType = PlayType::Online; }
    /// False, with a log line, for rules that name no hole, an unknown mode or a course that the tables lack.
    bool CanPlay(const RoundRules& rules) const;
    /// The rules and holes with which the server starts a round, or shows a running one. False, and no change, for
    /// rules that cannot be played.
    bool SetRoundRules(const RoundRules& rules, std::span<const PlannedHole> holes);
    /// The server's result of the round, which is taken only once; in a guild battle with the guild's Zel. False,
    /// and no change, for a result that is cut short or came before.
    bool TakeRoundResults(ByteReader& in, GameMode mode);
    /// The position 1-18 of a hole in the order of play, or 19.
    uint8_t FindSlot18(uint8_t hole) const;
    /// The hole at a position 1-18, or RoundSettings::kEndOfHoles at any other.
    uint8_t GetHoleAt(size_t position) const;
    uint8_t GetLastHoleEntry() const { return GetHoleAt(round.holeCount); }

    // The room's players

    // `online` tells whether the game server runs rooms and rounds just now (IsOnlineSession), which the application
    // knows and the game state does not.

    /// Gives the user the next slot, unless they have one or the room is full.
    void AssignPlayerSlot(UserNumber userNumber, bool online);
    /// kNoUser, and offline anybody, stands for the player whose turn it is: `turnSlot`, which the running round
    /// gives (kNoPlayerSlot outside a round). kNoPlayerSlot for a user without a slot.
    uint8_t GetSlotOfUser(UserNumber userNumber, uint8_t turnSlot, bool online) const;
    /// The own slot, or that of the player whom an observer is watching; `turnSlot` as for GetSlotOfUser.
    uint8_t GetLocalPlayerSlot(uint8_t turnSlot, bool online) const;
    /// Fills the first slot from the own user.
    void CopyRoomPlayerInfo();
    /// Leaves a caddie who rests or needs a higher level at home, and tells whether it did.
    bool DropUnavailableCaddie(UserInfoRecord& player) const;
    /// In a thirty-player mode, the user plays in this room and has not left it. In the other modes only the round
    /// knows who plays in it, and this is false.
    bool IsPlayerInRoom(UserNumber userNumber) const;
    /// The user's opponent in a guild battle, which is played online, where every player has a slot of the room.
    RoomPlayerRecord* FindRoomUser(UserNumber userNumber, bool online);
    /// A user's record by the room's map, online or not; kNoUser is the player whose turn it is (`turnSlot`, as for
    /// GetSlotOfUser). Null for a user without a slot, and for kNoUser outside a round.
    RoomPlayerRecord* FindRoomPlayer(UserNumber userNumber, uint8_t turnSlot);
    /// What the accessories of the player in that slot of the room add to the distance, or multiply the other kinds
    /// by.
    float GetAuxPartBonus(size_t slot, AuxBonusKind kind) const;
    /// Closes the gaps between a player's items, and counts them.
    size_t CompactSlotItems(size_t slot);
    /// Forgets a cached user; kNoUser, all of them.
    void RemoveUser(UserNumber userNumber) { social.userCache.Remove(userNumber); }
    /// A room is entered or left: nothing of the last one carries over, neither its seats nor its results, pairs,
    /// scores or family items.
    void ClearRoom();
    /// Forgets the last round's results and who had which slot.
    void ResetRoom();
    /// Forgets the players themselves and their pairs: a round rebuilds them in the room that it is played in.
    void ResetRoomSlots();

    // Chat

    IChatFilter* GetChatFilter() const { return m_chatFilter.get(); }
    void SetChatFilter(std::unique_ptr<IChatFilter> filter) { m_chatFilter = std::move(filter); }

private:
    void WearCharacter(EquipmentRecord& record);

    CGameDataTables m_tables;
    std::string m_serverLoginText;
    CharacterEquip m_currentEquip;
    AuxPartList m_currentAuxParts{};

    std::unique_ptr<IChatFilter> m_chatFilter;
};

/// Whether rooms and rounds are run by the game server: while the game link is up, in the lobby and the shop, and
/// elsewhere if the round is played online (a lesson never is).
bool IsOnlineSession(const SessionStatus& session, const RoundSettings& round);
/// The own user (seat 0) or their opponent (seat 1) in a guild battle of `game`, which is played online; null for one
/// who is not in the room.
RoomPlayerRecord* GetSeatPlayerRecord(CGameInfo& game, size_t seat, bool online);
