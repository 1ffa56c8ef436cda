// The round's score boards ("Score", CScore): the actor that owns every score and rank board of a round. While the
// round loads it makes the scorecard and the ladder's item strip; during the round it toggles the scorecard by TAB,
// fades the desktop's wallpaper in behind the end-of-hole card and out again, and at the end of an online round
// opens the award form. The rules, the HUD and the round's packets drive it by the messages of score_messages.h.
#pragma once

#include "engine/core/draw2d/rect.h"
#include "gamedata/basics/game_mode.h"
#include "round/sim/round_world.h"
#include "task/actor.h"
#include "ui/events/event_handler.h"
#include "ui/form.h"
#include "ui/window_ref.h"

#include <memory>

class CHudRewards;
class FrAwardForm;
class FrMatchItems;
class FrRankForm;
class FrRankForm2;
class FrRankForm3;
class FrRankFormEx;
class FrScoreForm;

/// How the scorecard stands.
enum class ScoreCardState : int {
    Closed = 0,
    ByKey = 1,     ///< Opened by TAB.
    FadingIn = 2,  ///< The end-of-hole card, with the wallpaper fading in behind it.
    FadingOut = 3, ///< The wallpaper fades out.
};

class CScore : public IActor, public FrEventHandler, public HeldRound {
    DECLARE_CLASS(CScore, IActor);

public:
    static constexpr float kAwardDelay = 3.0f;
    static constexpr std::string_view kWallpaper = "wallpaper.jpg";

    CScore();
    ~CScore() override;

    void OnInit() override;
    void OnLoad() override;
    void OnReset() override;
    void Update(float seconds) override;
    void Render() override;
    void OnRelease() override;
    void OnMessage(const ActorMessage& message) override;

    ScoreCardState GetCardState() const { return m_cardState; }
    float GetWallpaperAlpha() const { return m_wallpaperAlpha; }
    FrScoreForm* GetScoreCard() const { return m_scoreCard; }
    FrMatchItems* GetItems() const { return m_items; }
    FrAwardForm* GetAwardForm() const { return m_awardForm; }
    FrRankForm* GetRankBoard() const { return m_rankBoard; }
    FrRankForm2* GetSecondBoard() const { return m_secondBoard; }
    FrRankForm3* GetGuildBoard() const { return m_guildBoard; }
    FrRankFormEx* GetPodium() const { return m_podium; }
    bool IsGuildBoardOn() const { return m_guildBoardOn; }

private:
    struct MessageRow;
    static const MessageRow kMessages[];

    void OnAward(const ActorMessage& message);
    void OnHoleCard(const ActorMessage& message);
    void OnRoundCard(const ActorMessage& message);
    void OnRowsChanged(const ActorMessage& message);
    void OnHoleValues(const ActorMessage& message);
    void OnPodiumDone(const ActorMessage& message);
    void OnPointerOverBoard(const ActorMessage& message);
    void OnFirstPlaceExperience(const ActorMessage& message);
    void OnScreenResized(const ActorMessage& message);

    // The rank boards of the thirty-player rounds.
    void CreateRankBoards();
    void UpdateRankBoards(float seconds);
    void ShowRankBoards(bool holeCard);
    void PlaceRankBoards(Vec2 view);
    bool IsPointerOverRankBoards() const;
    void CloseRankBoards();
    bool OnPodiumClosed(FrResult result, FrForm& form);
    void ShowPodium(bool visible);
    void OnStatusChanged(const ActorMessage& message);
    void OnGaveUp(const ActorMessage& message);
    void OnHoleInChance(const ActorMessage& message);
    void OnLastHole(const ActorMessage& message);
    void OnHoleFinished(const ActorMessage& message);
    void OnRanksChanged(const ActorMessage& message);
    void OnSecondBoard(const ActorMessage& message);
    void OnGuildScores(const ActorMessage& message);

    /// The quit menu, the chat line and any text field have the keys.
    bool KeysAreFree() const;
    void UpdateScoreCardKey();
    void UpdateWallpaper(float seconds);
    void UpdateAward(float seconds);
    void CloseScoreCard();
    void ShowItemsAtHoleEnd();

    GameMode m_mode = GameMode::Stroke;
    bool m_award = false;
    float m_awardSeconds = 0;
    ScoreCardState m_cardState = ScoreCardState::Closed;
    float m_wallpaperAlpha = 0;
    WindowRef<FrScoreForm> m_scoreCard;
    WindowRef<FrMatchItems> m_items;
    WindowRef<FrAwardForm> m_awardForm;
    std::unique_ptr<CHudRewards> m_rewards; ///< Of the award, shown while it runs.
    WindowRef<FrRankForm> m_rankBoard;
    WindowRef<FrRankForm2> m_secondBoard;
    WindowRef<FrRankForm3> m_guildBoard;
    WindowRef<FrRankFormEx> m_podium; ///< The thirty-player rounds' podium, in the middle of the view.
    bool m_guildBoardOn = true;       ///< Toggled by RANK.
    Vec2 m_boardPosition;             ///< Where the rank board rests; it slides out from there.
};
