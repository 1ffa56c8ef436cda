// CChatFilter: the text files under "history".
#include "base/encoding.h"
#include "base/format.h"
#include "community/chat/chat_filter.h"
#include "engine/core/text/local_text.h"
#include "gamedata/game_info.h"
#include "gamedata/levels.h"
#include "platform/files.h"

#include <algorithm>

namespace {

/// Numbered files in a folder of their own.
struct FileSeries {
    std::string_view folder;
    std::string_view stem;

    // Number 7 of the chat series gives "history/chatting/chat007.txt"; from 1000 on the name just
    // grows longer.
    std::string Path(int number) const { return FormatText("%s/%s%03d.txt", folder, stem, number); }

    // Fills the lowest gap: with 001 and 003 on disk it gives 2. The search starts at 1, so it
    // never hands out 0.
    int FirstFreeNumber() const
    {
        int number = 1;
        while (FileExists(Path(number)))
            ++number;
        return number;
    }

    bool Write(int number, std::string_view text) const
    {
        // The folder has to be there before the file; if it cannot be made, no file is tried.
        return MakeFolder(folder) && WriteWholeFile(Path(number), AsBytes(text));
    }
};

constexpr FileSeries kChatFiles{"history/chatting", "chat"};
constexpr FileSeries kResultFiles{"history/tournament", "result"};

std::string ResultRow(const RoomPlayerRecord& player)
{
    // A player who has left stays in the table, with rank 0.
    const int rank = player.HasLeft() ? 0 : player.rank;
    // A form like %-11.11s both pads and cuts, so long names do not push the columns apart.
    return FormatText(" %2d    %-11.11s    %-16.16s    %3d    %4d\n", rank, GetLevelName(player.level),
                      player.nickname.View(), player.scoreTotal, player.zelTotal);
}

} // namespace

int CChatFilter::SaveChatHistory(const CGameInfo& game, int number, bool inRound)
{
    const std::vector<ChatHistoryLine>& log = game.chat.history;
    if (log.empty())
        return 0;

    std::string text;
    for (const ChatHistoryLine& line : log)
        text += line.text + '\n';

    if (number < 0)
        number = kChatFiles.FirstFreeNumber();
    if (!kChatFiles.Write(number, text))
        return 0;
    // In a round this notice is itself added to the history that `log` refers to. It comes after
    // the text is built, so it first appears in the next save.
    ShowSystemLine(FormatText(GetLocalText("채팅 내용이 %s에 저장되었습니다."_ko), kChatFiles.Path(number)), inRound);
    return number;
}

void CChatFilter::SaveTournamentResult(const CGameInfo& game)
{
    const auto& players = game.room.players;
    const auto isPlaying = [](const RoomPlayerRecord& player) { return player.status == RoomPlayerStatus::Playing; };
    // The test for an empty list also guards the front() below. A single player who is still
    // playing stops the save.
    if (players.empty() || std::any_of(players.begin(), players.end(), isPlaying))
        return;

    const RoomPlayerRecord& master = players.front();
    std::string text =
        FormatText(GetLocalText("방장 : %s(%s)\n\n"_ko), master.nickname.View(), master.loginName.View());
    text += GetLocalText("순위     레  벨           대 화 명       스코어   젤\n"_ko);
    text += "--------------------------------------------------------\n";
    // The rows keep the order of the room's list; they are not sorted by rank.
    for (const RoomPlayerRecord& player : players)
        text += ResultRow(player);

    const int number = kResultFiles.FirstFreeNumber();
    if (kResultFiles.Write(number, text))
        ShowSystemLine(FormatText(GetLocalText("30인대회 결과가 %s에 저장되었습니다."_ko), kResultFiles.Path(number)),
                       false);
}
