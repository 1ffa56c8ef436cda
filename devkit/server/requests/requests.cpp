/*
 * Finds a request's row in the topics' tables and runs its handler if the user is in the right
 * place. The first table with the id decides, so a second row for the same id in a later table is
 * never reached.
 */
#include "devkit/server/requests/requests.h"

#include "gamedata/find.h"

namespace stand_in {
namespace {

bool IsAt(const User& user, Place place)
{
    // Place::Room comes down to the last test, which also lets a user in a room pass for
    // Place::Channel.
    return place == Place::Anywhere || (place == Place::Channel && user.channel) || user.room;
}

} // namespace

bool AnswerRequest(ToGame id, const Request& request)
{
    for (const std::span<const RequestRow> topic :
         {AccountRequests(), OptionRequests(), ChannelRequests(), LessonRequests(), RoomRequests(), RoundRequests(),
          TalkRequests(), BoardRequests(), UserInfoRequests(), NoteRequests(), ShopDialogRequests(), ShopRequests(),
          GiftAndRefundRequests(), MyRoomRequests()}) {
        if (const RequestRow* row = FindBy(topic, &RequestRow::id, id))
            return IsAt(request.user, row->place) && row->handler(request);
    }
    return false;
}

} // namespace stand_in
