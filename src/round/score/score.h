// The round's score boards ("Score", CScore): the actor that owns every score and rank board of a round. While the
// round loads it makes the scorecard and the ladder's item strip; during the round it toggles the scorecard by TAB,
// fades the desktop's wallpaper in behind the end-of-hole card and out again, and at the end of an online round
// opens the award form. The rules, the HUD and the round's packets drive it by the messages of score_messages.h.
#pragma once

#include "gamedata/basics/game_mode.h"
#include "task/actor.h"
#include "ui/events/event_handler.h"
#include "ui/window_ref.h"

#include <memory>

class CHudRewards;
class FrAwardForm;
class FrMatchItems;
class FrScoreForm;

/// How the scorecard stands.
enum class ScoreCardState : int {
    Closed = 0,
    ByKey = 1,     ///< Opened by TAB.
    FadingIn = 2,  ///< The end-of-hole card, with the wallpaper fading in behind it.
    FadingOut = 3, ///< The wallpaper fades out.
};

class CScore : public IActor, public FrEventHandler {
    DECLARE_CLASS(CScore, IActor);

public:
    static constexpr float kAwardDelay = 3.0f;
    static constexpr std::string_view kWallpaper = "wallpaper.jpg";

    CScore();
    ~CScore() override;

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
};
