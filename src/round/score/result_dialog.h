// The lobby's window after a thirty-player round ("FrResultDlg", layout "result"): the shown player's figure on the
// course's stage with the rank, the match and its trophy, the nickname, score, Zel and bonus, the items won, and the
// level with its bar, which counts the round's experience in after a second. The caption names the winner. Opening
// it sends the own round totals to the game server, once a round.
#pragma once

#include "round/score/award_rules.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include "gamedata/basics/user_basics.h"
#include "gamedata/equip/character_equip.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class CAvatarView;
class CGameInfo;
class FrArea;
class FrGaugeBar;
class FrStatic;
class VDib;
class VFont;
struct RoomPlayerRecord;

class FrResultDlg : public FrForm {
    DECLARE_CLASS(FrResultDlg, FrForm);

public:
    static constexpr float kCountDelay = 1.0f;
    static constexpr float kStepSeconds = 0.01f;
    static constexpr float kItemPitch = 50;

    explicit FrResultDlg(CGameInfo& game);
    ~FrResultDlg() override;

    void Update(float dt) override;

    /// The room player whose result is shown: the own one, or the watched one of a spectator; null without a record.
    const RoomPlayerRecord* ShownPlayer() const;
    /// The rank motion of the stage: 1 won, 2 in the upper part or level, 3 the rest.
    int RankMotion() const;

    const ExperienceBar& GetBar() const { return m_bar; }
    int GetStartLevel() const { return m_startLevel; }
    bool IsCounting() const { return !m_bar.done; }
    /// Until the server's result has come, the bar waits.
    bool IsAwaitingResult() const { return m_awaiting; }
    const RoomPlayerRecord* GetWinner() const;

protected:
    void OnOpen() override;

    // What the team window does otherwise. The controls are made after construction, so these dispatch.
    virtual void OnStageCreated() {}
    virtual void DrawStage(FrArea& stage);
    virtual std::optional<std::string> MatchText() const;
    virtual std::string BonusText() const;

    /// The Zel bonus of the shown player: the round's Zel and bonus at the Zel rate, less the Zel.
    int64_t ZelBonus() const;
    void RenderStageView() const;

    CGameInfo& m_game;

private:
    void CollectResults();
    void BuildStageView();
    void StartCounting();
    void ShowExperience();
    void DrawName(FrArea& id);
    void DrawItems(FrArea& items);
    void PlaceTrophy(FrArea& trophy);
    /// The shown player's rank as the number font writes it; empty without a record.
    std::string RankText() const;

    std::unique_ptr<RoomPlayerRecord> m_winner; ///< Of rank 1, when there is one.
    int m_startLevel = 0;
    ExperienceBar m_bar;
    bool m_awaiting = false;
    float m_clock = 0;
    WindowRef<FrArea> m_stage, m_level, m_levelUp, m_items, m_id;
    WindowRef<FrStatic> m_experience;
    WindowRef<FrGaugeBar> m_gauge;
    std::unique_ptr<CAvatarView> m_stageView;
    std::optional<Rect> m_stageRect;
    /// A spectator's stage shows the first seat's figure in this outfit.
    std::unique_ptr<CharacterEquip> m_spectatorEquip;
    /// The big digits of the rank; null without resources.
    std::unique_ptr<VFont> m_numberFont;
};

/// The same window after a team tournament or a guild battle ("FrResultTeamDlg", layout "result_team"): the two
/// teams' panels with their scores and Zel, the team's result, and in the guild battle the winning guild.
class FrResultTeamDlg : public FrResultDlg {
    DECLARE_CLASS(FrResultTeamDlg, FrResultDlg);

public:
    explicit FrResultTeamDlg(CGameInfo& game);

    /// The room player of the own user of the guild battle's pair, or of the opponent; null without a record.
    const RoomPlayerRecord* PairPlayer(bool opponent) const;
    /// That player's team; kTeams without a record.
    uint8_t PairTeam(bool opponent) const;

protected:
    void OnOpen() override;
    void OnStageCreated() override;
    void DrawStage(FrArea& stage) override;
    std::optional<std::string> MatchText() const override;
    std::string BonusText() const override;

private:
    void DrawTeam(FrArea& panel, uint8_t team) const;

    const VDib* m_guildTrophy = nullptr;
    bool m_ownTeamWon = false;             ///< In the guild battle.
    std::array<GuildName, 2> m_guildNames; ///< As they were when the window opened.
    std::array<GuildEmblem, 2> m_guildEmblems{};
};
