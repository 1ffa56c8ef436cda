// What a large room shows a player who is back from its running round: every player's standing, or in a guild battle
// the pairs with the guilds' gauge, the medals that the players would win now, a score card, and the way to give up.
#pragma once

#include "gamedata/state/room_state.h"
#include "lobby/core/lobby_piece.h"

#include <array>
#include <span>
#include <string>

class FrGaugeBar;
class FrListBox;
class FrScoreDlg;
class VDib;
struct FrListItem;

/// A ranking row's last column: "Fim" once finished or past the order's holes, "Fora" for one who left, else the
/// localised count of the hole that the player is on.
std::string RankingHoleStatus(const RoomPlayerRecord& player, std::span<const uint8_t> holeOrder);

class RankingLists : public LobbyPiece {
public:
    explicit RankingLists(CLobbyMain& lobby);

    void OnMessage(const ActorMessage& message) override;

private:
    void SetUpRanking(FrListBox& list);
    void SortRanking();
    void DrawRanking(const FrListBox& list, const FrListItem& row) const;
    void ClickRanking(const FrListBox& list, bool rightClick);
    void SetUpPairs(FrListBox& list);
    void DrawPair(const FrListBox& list, const FrListItem& row) const;
    void DrawPairMember(const FrListBox& list, Vec2 line, size_t seat, UserNumber user, bool inRoundWords) const;
    void ClickPair(const FrListBox& list);
    void SetScoreGauge(int first, int second);
    void OpenScoreCard();
    void GiveUp();

    WindowRef<FrListBox> m_ranking;
    WindowRef<FrListBox> m_pairs;
    WindowRef<FrButton> m_scoreButton;
    WindowRef<FrButton> m_closeButton;
    WindowRef<FrGaugeBar> m_scoreGauge;
    WindowRef<FrScoreDlg> m_scoreCard;
    UserNumber m_selected = kNoUser; ///< a user, or in a guild battle a pair's number
    std::array<const VDib*, 3> m_rankFrames{};
    std::array<const VDib*, 4> m_medals{};
};
