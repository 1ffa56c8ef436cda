// The caddie's two text files and the parameters of its run motion.
//
// "<caddie>.talk" holds the lines that the caddie says, a line each, with the CR LF of the game's text files:
//
//     ob3:0:Careful, that is out of bounds over there!
//     wind1:2:Feel that wind?
//
// the key being a situation's name and a variant number 1 to 5, then the caddie level from which the line is said.
// "<caddie>.mot" holds "level:motion" lines: the caddie level from which a motion is played.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

struct CaddieLine {
    int32_t level = 0;
    std::string text;
};

using CaddieTalkMap = std::map<std::string, CaddieLine, std::less<>>;
using CaddieMotionLevels = std::map<std::string, int32_t, std::less<>>;

/// Reading stops at the first line without a colon left in the file and at an empty key or level. A later line of
/// the same key replaces the earlier one. `fileName` names the file in the log lines about bad lines.
CaddieTalkMap ParseCaddieTalk(std::string_view text, std::string_view fileName);
/// Reading stops likewise, and at an empty motion name.
CaddieMotionLevels ParseCaddieMotionLevels(std::string_view text, std::string_view fileName);

// The two readers of both files, which the formats are defined by.

/// Skips blanks and line feeds, then takes every character but blanks up to the next colon, which it passes.
std::string ReadTalkToken(std::string_view& rest);
/// Skips blanks, then takes everything up to the carriage return or the end (at least one character with
/// `atLeastOne`, when that is the carriage return itself), and passes the carriage return.
std::string_view ReadTalkText(std::string_view& rest, bool atLeastOne);

/// What the run motion's first key tells of a caddie.
struct CaddieRunParameters {
    std::string ringTexture; ///< Empty without "*ring".
    bool hasRing = false;
    float stopDistance = 0; ///< World units.
    float startDelay = 0;   ///< Seconds.
    float petSpeed = 0;     ///< World units.
    bool caddieViewAllowed = true;
};

/// From the key text of the run motion's first frame: "*ring %s", "*stop_dist %f" (yards), "*start_delay %f",
/// "*pet_speed %f" (yards) and "*no_caddie_view". A value that does not read stays 0, with a log line.
CaddieRunParameters ParseCaddieRunParameters(std::string_view keyText, std::string_view caddieName);
