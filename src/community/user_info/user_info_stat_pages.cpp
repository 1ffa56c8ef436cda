// The general, record and total pages of the information form: the values of user_stats, written into their edits.
#include "community/user_info/user_info_form.h"
#include "community/user_info/user_stats.h"
#include "gamedata/game_info.h"
#include "ui/controls/edit.h"

namespace {

const LobbyRoomEntry* FindRoom(const CGameInfo& game, uint8_t number)
{
    for (const LobbyRoomEntry& room : game.lobby.rooms) {
        if (room.roomNumber == number)
            return &room;
    }
    return nullptr;
}

template <size_t Rows>
void Write(const std::array<WindowRef<FrEdit>, Rows>& edits, const std::array<user_stats::StatValue, Rows>& values)
{
    for (size_t row = 0; row < Rows; ++row) {
        FrEdit* edit = edits[row];
        if (!edit)
            continue;
        int line = 1;
        for (const user_stats::StatLine& value : values[row])
            edit->SetLineText(line++, value.text, value.colour);
    }
}

} // namespace

void FrUserInfoForm::WriteStatPages() const
{
    const CGameInfo& game = m_game;
    const uint32_t channelFlags = game.lobby.currentChannel.flags;
    const user_stats::Viewer viewer{
        .own = game.user,
        .self = IsSelf(),
        .ladderChannel = (channelFlags & LobbyChannelEntry::kLadder) != 0,
        .channelShowsZel = (channelFlags & LobbyChannelEntry::kZelBattle) != 0,
        .room = FindRoom(m_game, m_record.roomNumber),
    };
    Write(m_generalValues, user_stats::GeneralPage(m_record, viewer));
    Write(m_recordValues, user_stats::RecordPage(m_record, viewer));
    Write(m_totalValues, user_stats::TotalPage(m_record, viewer));
}

// The rows' explanations would show in the edit "comment" while the pointer rests on a row; no row has one, so the
// edit stays hidden.
void FrUserInfoForm::HideTooltip()
{
    m_comment.Show(false);
}
