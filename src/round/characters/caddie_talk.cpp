/*
 * Decides whether the caddie may speak about a situation and picks the line for it. Say marks the
 * situation as said, looks up its text by key and variant, and keeps it as the one being talked
 * about until BubbleClosed. That call frees the caddie for the next line and lets repeatable
 * situations come up again; the others stay silent until Reset or Unsay.
 */
#include "round/characters/caddie_talk.h"

#include "base/format.h"
#include "round/data/round_random.h"

// Say and BubbleClosed index this table by the code itself, so the rows must stay in the order of
// the codes.
const std::array<CaddieSituation, kCaddieSituationCount> kCaddieSituations = {{
    {kTalkNone, "", true},
    {kTalkClick1, "click1", true},
    {kTalkClick2, "click2", true},
    {kTalkTurnLeft, "turnleft", true},
    {kTalkTurnRight, "turnright", true},
    {kTalkGreat1, "great1", true},
    {kTalkGreat2, "great2", true},
    {kTalkClub1, "club1", true},
    {kTalkClub2, "club2", true},
    {kTalkShotTime, "shottime", false},
    {kTalkDanger, "danger", true},
    {kTalkOutOfBounds, "ob", true},
    {kTalkWind, "wind", false},
    {kTalkPutting, "putting", true},
    {kTalkBunker, "bunker", false},
    {kTalkTransparent, "transparent", false},
    {kTalkRival, "rival", false},
    {kTalkPowerShot, "powershot", false},
    {kTalkOutOfBoundsCaution, "ob_caution", false},
    {kTalkLeader, "leader", false},
    {kTalkApproach, "approach", false},
    {kTalkBestScore, "bestscore", false},
    {kTalkSlopeUp, "slopeup", false},
    {kTalkTurbulence, "turbulence", false},
    {kTalkNoisy, "noisy", false},
    {kTalkTrouble, "trouble", false},
    {kTalkNoItem, "noitem", true},
    {kTalkReItem, "reitem", false},
    {kTalkBestDistance, "bestdist", false},
    {kTalkOutOfBoundsSequence, "ob_sequence", false},
    {kTalkOutOfBoundsWater, "ob_water", false},
    {kTalkDormieIfWin, "dormie_if_win", false},
    {kTalkDormieIfDraw, "dormie_if_draw", false},
    {kTalkDormieShot, "dormie_shot", false},
    {kTalkEagle, "eagle", false},
    {kTalkItemDrop, "itemdrop", false},
}};

void CaddieTalk::Reset(uint32_t nowMs)
{
    m_talking = kTalkNone;
    m_said.fill(0);
    oncePerAim = false;
    resetMs = nowMs;
}

const CaddieLine* CaddieTalk::Say(CaddieSituationCode code, bool force, std::optional<int> variant,
                                  const CaddieTalkMap& lines, const CaddieHearing& hearing, CMersenneTwister& random)
{
    if (code >= kCaddieSituationCount || m_said[code])
        return nullptr;
    // `force` lets a line cut in on another, but it does not bring back a situation already marked
    // as said.
    if (!force && m_talking != kTalkNone)
        return nullptr;
    // The mark is set before the lookup, so a missing line or a caddie level that is too low
    // silences the situation too. As no bubble then closes for it, this holds even for a
    // repeatable one.
    m_said[code] = 1;

    const int chosen = variant ? *variant : 1 + int(random.Next() % kVariants);
    // "wind" with variant 3 looks for "wind3". No random number is drawn when the caller names the
    // variant.
    const auto line = lines.find(FormatText("%s%d", kCaddieSituations[code].key, chosen));
    if (line == lines.end() || !hearing.Allows(line->second.level))
        return nullptr;
    m_talking = code;
    // The pointer leads into the caller's map and holds only as long as that entry does.
    return &line->second;
}

void CaddieTalk::BubbleClosed()
{
    if (kCaddieSituations[m_talking].repeatable)
        m_said[m_talking] = 0;
    m_talking = kTalkNone;
}
