// A readout of the round's screen that shows one round: it is made with that round, which outlives it, and reads it
// each frame, and with the application's services of the actor that makes it.
#pragma once

#include "app/options/options.h"
#include "gamedata/game_info.h"
#include "round/data/round_document.h"
#include "round/sim/round_world.h"
#include "round/widgets/hud_widget.h"
#include "task/app_services.h"

class CHudReadout : public CHudFont, protected HeldRound {
protected:
    CHudReadout(RoundDocument& round, const AppServices& services) : m_services(services) { TakeRound(round); }

    const AppServices& Services() const { return m_services; }
    /// The top of the HUD's bar, as the options place it.
    float HudBase() const { return HudBaseOf(m_services.options); }

    /// A font for the mode of the room in which the round is played.
    void SetFont(std::string_view sheet, FontTarget* target = nullptr)
    {
        const CGameInfo* game = Round().FindGame();
        CHudFont::SetFont(sheet, game ? game->round.mode : GameMode::Stroke, target);
    }

    /// The player whose turn it is, if the round has one.
    PlayerRoundRecord* TurnPlayer() const { return Round().GetPlayer(Round().currentSlot); }
    /// The cup of the hole in play, if the round has such a hole.
    const HoleEntry* Cup() const { return Round().CurrentHole(); }

private:
    AppServices m_services;
};
