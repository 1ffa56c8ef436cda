// The caption letter that announces a turn, by mode: the match's and the ladder's winning and deciding putts, the Zel
// battle's putts for the pot and its play-off approaches, and the birdie and eagle chances of the other modes. What
// none of them claims falls to the common letters (the wait, the computer player, the approaches), which the rule
// shows.
#pragma once

#include "gamedata/basics/game_mode.h"

#include <cstdint>
#include <string_view>

/// What the rule gathers for the turn about to start.
struct TurnLetterFacts {
    GameMode mode = GameMode::Stroke;
    bool ownTurn = false;
    bool onGreen = false;
    bool hasCaddie = false; ///< The current player's room slot names a caddie.
    bool playOff = false;
    uint8_t distanceCategory = 4;
    int strokes = 0, par = 0; ///< The current player's strokes on the hole, and its par.
    // A match (the sides) and the ladder (the two players): the shooter's and the other's.
    int ownStrokes = 0, otherStrokes = 0;
    bool otherFinished = false;
    int lead = 0;      ///< Holes won in a match, the running score in the ladder, the shooter's less the other's.
    int holesLeft = 0; ///< Of the order after the hole in play.
    int16_t zelTurnKind = 0;
};

struct TurnLetter {
    std::string_view letter;  ///< Empty for none.
    bool caddieScene = false; ///< The turn opens with the caddie's scene.
    bool decided = false;     ///< Nothing more: else the common letters follow, with the caddie scene as it stands.
    bool withPot = false;     ///< The letter also shows the pot at stake.
};

TurnLetter ChooseTurnLetter(const TurnLetterFacts& facts);
