// The way out of a round: back to the lobby's room list or game room after an online round, to the top page after a
// practice or a lesson, to the family table after a family round, or to the log-in page when the game server's link is
// gone.
#include "app/app_state.h"
#include "gamedata/game_info.h"
#include "net/network_manager.h"
#include "round/data/round_document.h"
#include "round/rules/golf_rule.h"
#include "task/messages/actor_messages.h"
#include "task/messages/lobby_messages.h"
#include "task/task_manager.h"
#include "task/task_names.h"
#include "task/typed_messages.h"

void CGolfRule::ReturnToTask(int toRoomList)
{
    // The lobby has the round's result windows still to show.
    SetReturnedFromRound();
    if (toRoomList)
        if (CGameInfo* game = FindGame())
            game->aftermath.rewardRates = {};
    CGameInfo* game = FindGame();
    CTaskManager* tasks = CTaskManager::Find();
    if (!IsLinkUp(Link::Game)) {
        // The lobby's log-in page connects again; the program goes on.
        GetAppHost().ResetInputState();
        if (tasks)
            tasks->RequestSwitch(kLobbyTask);
        Post<LM_SHOW_PAGE>(kLobbyActor, std::string_view("LOGIN"));
        return;
    }
    const bool onlinePlay = context.playType == PlayType::Online && !IsLessonMode(context.mode);
    GetAppHost().ResetInputState();
    if (onlinePlay) {
        if (IsTournamentMode(context.mode) && game)
            if (const PlayerRoundRecord* first = FindRound() ? Round().GetPlayer(0) : nullptr)
                game->room.results.stats[0].shotSeconds = first->playTimeMs / 1000;
        if (tasks)
            tasks->RequestSwitch(kLobbyTask);
        if (toRoomList) {
            Post<LM_SHOW_PAGE>(kLobbyActor, std::string_view("ROOMLIST"));
            Post<LM_AFTER_ROUND>(kLobbyActor);
            return;
        }
        Post<LM_SHOW_PAGE>(kLobbyActor,
                           std::string_view(IsTournamentMode(context.mode) ? "GAMEROOM_EXTRES" : "GAMEROOM"));
        Post<LM_TEAM_CONTROLS>(kLobbyActor);
        Post<LM_MASTER_CHECK>(kLobbyActor);
        Post<LM_READY_PROMPT>(kLobbyActor);
        Post<LM_AFTER_ROUND>(kLobbyActor);
        return;
    }
    if (IsLessonMode(context.mode) || context.playType == PlayType::Practice ||
        context.playType == PlayType::SpecialShotPractice) {
        if (game)
            game->round.playType = PlayType::Online;
        if (tasks)
            tasks->RequestSwitch(kLobbyTask);
        Post<LM_SHOW_PAGE>(kLobbyActor, std::string_view("TOPPAGE"));
    } else if (context.playType == PlayType::Family) {
        // The family table takes its players back as they were.
        if (tasks)
            tasks->RequestSwitch(kFamilyTask);
        Post<kShowPageMessage>(kFamilyActor, kFamilyPage);
    }
}
