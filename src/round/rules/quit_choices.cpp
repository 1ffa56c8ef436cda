/*
 * Chooses, from one QuitFacts, the question to ask before a player leaves a round or quits the
 * program, and where a yes to leaving takes them. The functions keep no state, so the same facts
 * give the same answer. Their tests run from the top and the first match wins, which makes the
 * order of the cases part of the rules. LeaveQuestion and LeaveOnYes are called separately, so a
 * case changed in one has to be matched in the other.
 */
#include "round/rules/quit_choices.h"

#include "base/encoding.h"
#include "engine/core/text/local_text.h"

namespace {

constexpr std::string_view kYesNo = "notify_yesno";
constexpr std::string_view kWarning = "tolobby";

bool IsPractice(PlayType type)
{
    return type == PlayType::Practice || type == PlayType::SpecialShotPractice;
}

bool IsAloneInStroke(const QuitFacts& facts)
{
    return facts.mode == GameMode::Stroke && facts.activePlayers == 1;
}

/// What a player loses who gives up a running round, then the question.
std::string PenaltyWarning(std::string_view question)
{
    std::string text = GetLocalText(
        "게임이 \\c0xffff0000\\c완전히 종료\\c0xff000000\\c되기 전에 게임을 포기하면, \\c0xffff0000\\c경험치 획득과 각종 기록이 무효처리\\c0xff000000\\c됩니다."_ko);
    text += "\n\n";
    text += GetLocalText(
        " 또한 많은 강제종료로 인해 강제종료율이 다음과 같은 수치가 되면 \\c0xffff0000\\c성별 표시 아이콘\\c0xff000000\\c이 탁해짐과 동시에 \\c0xffff0000\\c사용 기능에 대한 제약\\c0xff000000\\c이 생깁니다."_ko);
    text += std::string(8, '\n');
    text += question;
    return text;
}

} // namespace

std::optional<QuitQuestion> LeaveQuestion(const QuitFacts& facts)
{
    if (!facts.linkUp)
        return std::nullopt;
    if (facts.playType == PlayType::Family)
        return QuitQuestion{kYesNo, GetLocalText("게임을 끝내고 준비방으로 나갑니다."_ko)};
    // Asked before the stroke test, so a spectator of a stroke game with one player left gets the
    // gallery question. LeaveOnYes tests `spectator` for the same reason.
    if (facts.spectator)
        return QuitQuestion{kYesNo, GetLocalText("갤러리를 끝내고 로비로 나갑니다."_ko)};
    if (IsLessonMode(facts.mode) || IsPractice(facts.playType))
        return QuitQuestion{kYesNo, GetLocalText("게임을 포기하고 로비로 나가시겠습니까? "_ko)};
    if (IsAloneInStroke(facts))
        return QuitQuestion{kYesNo, std::string(GetLocalText("게임을 중단하고 대기방으로"_ko)) + "\n" +
                                        GetLocalText("돌아가시겠습니까?"_ko)};
    return QuitQuestion{kWarning, PenaltyWarning(GetLocalText("게임을 포기하고 로비로 나가시겠습니까?"_ko))};
}

LeaveAction LeaveOnYes(const QuitFacts& facts)
{
    // The link may have dropped since the question was asked: an online stroke round then ends in
    // None, not in a packet.
    if (!facts.IsOnlineRound()) {
        if (facts.playType == PlayType::Family)
            return LeaveAction::ToFamily;
        if (IsLessonMode(facts.mode) || IsPractice(facts.playType))
            return LeaveAction::ToLobbyTop;
        return LeaveAction::None;
    }
    if (IsAloneInStroke(facts) && !facts.spectator)
        return LeaveAction::StopStrokeGame;
    return LeaveAction::GiveUpToRooms;
}

std::optional<QuitQuestion> ExitQuestion(const QuitFacts& facts)
{
    if (!facts.linkUp)
        return std::nullopt;
    // Unlike in LeaveQuestion, the play type comes before the spectator test, so family play and
    // practice share this question.
    if (facts.playType != PlayType::Online || IsLessonMode(facts.mode))
        return QuitQuestion{kYesNo, GetLocalText("게임을 포기하고 젤보를 종료하시겠습니까?"_ko)};
    if (facts.spectator)
        return QuitQuestion{kYesNo, GetLocalText("갤러리를 끝내고 젤보를 종료하시겠습니까?"_ko)};
    return QuitQuestion{kWarning, PenaltyWarning(GetLocalText("게임을 포기하고 젤보를 종료하시겠습니까?"_ko))};
}

bool ShowsOptionButton(const QuitFacts& facts)
{
    // Together with ShowsNextButton: phase 6 and up shows the options, phases 0 to 4 can show the
    // next step.
    return facts.phase >= 6;
}

bool ShowsNextButton(const QuitFacts& facts)
{
    return facts.mode != GameMode::FirstStart && facts.phase < 5 && !facts.optionsDialogOpen;
}
