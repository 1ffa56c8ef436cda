// What the options dialog asks of the game server: a new nickname, a new school, and the titles.
#include "devkit/server/requests/requests.h"
#include "gamedata/basics/item_id.h"
#include "gamedata/find.h"

#include <algorithm>

namespace stand_in {
namespace {

constexpr uint32_t kNicknamePrice = 15;
constexpr ItemTypeId kNameTag = 0x1A000003;
constexpr size_t kShortestNickname = 4, kLongestNickname = 16;

// The order sets the values, Changed 0 to NoCookies 3, and they go out to the client, so inserting
// one in the middle would change the meaning of those after it.
enum class NicknameResult : uint8_t { Changed, Taken, BadLength, NoCookies };
enum class SchoolResult : uint8_t { Changed, Refused };
enum class TitleChange : uint8_t { All };

/// With a Name Tag if the user has one, else with cookies.
bool PayForNickname(User& user)
{
    // The tag is looked for before the cookies are, so an owner of one keeps all cookies. A stack
    // of 3 tags becomes 2; the last tag is removed from the items altogether, so that no record
    // with a count of 0 stays behind.
    const auto tag = std::ranges::find(user.items, kNameTag, &OwnedItemRecord::itemId);
    if (tag != user.items.end()) {
        if (tag->Count() > 1)
            tag->SetCount(tag->Count() - 1);
        else
            user.items.erase(tag);
        return true;
    }
    // With 15 cookies the change is paid and 0 are left; with 14 nothing is taken and the caller
    // reports NoCookies.
    if (user.stats.cookies < kNicknamePrice)
        return false;
    user.stats.cookies -= kNicknamePrice;
    return true;
}

bool OnChangeNickname(const Request& request)
{
    const std::string nickname = request.in.ReadString();
    if (request.in.Failed())
        return false;
    User& user = request.user;
    const User* holder = request.world.FindByNickname(nickname);
    // Payment stands last in the chain because PayForNickname takes the tag or the cookies as it
    // tests for them; a refusal for length or for a taken name must cost nothing. The length is
    // counted in bytes, and 4 and 16 are both allowed. The user's own present nickname does not
    // count as taken.
    if (nickname.size() < kShortestNickname || nickname.size() > kLongestNickname)
        user.Send(Packet(FromGame::NicknameResult, NicknameResult::BadLength));
    else if (holder && holder != &user)
        user.Send(Packet(FromGame::NicknameResult, NicknameResult::Taken));
    else if (!PayForNickname(user))
        user.Send(Packet(FromGame::NicknameResult, NicknameResult::NoCookies));
    else {
        user.info.nickname = nickname;
        // The balance goes along so that the client can show it; it is unchanged if a tag paid.
        user.Send(Packet(FromGame::NicknameResult, NicknameResult::Changed, nickname, user.stats.cookies));
    }
    return true;
}

bool OnChangeSchool(const Request& request)
{
    const uint32_t school = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    // Number 0 is refused and leaves the present school as it was.
    if (school == 0) {
        request.user.Send(Packet(FromGame::SchoolResult, SchoolResult::Refused));
        return true;
    }
    request.user.info.schoolId = school;
    request.user.Send(Packet(FromGame::SchoolResult, SchoolResult::Changed, school));
    return true;
}

bool OnRequestTitles(const Request& request)
{
    const User& user = request.user;
    // The count goes ahead of the list. Nothing is read from the payload, so this request cannot
    // be malformed.
    request.user.Send(Packet(FromGame::Titles, TitleChange::All, Count(user.titles), user.titles));
    return true;
}

/// Only an owned title can be worn; the one of number 0 is none.
bool OnChooseTitle(const Request& request)
{
    const ItemTypeId title = request.in.ReadU32();
    if (request.in.Failed())
        return false;
    User& user = request.user;
    // A title that the user lacks leaves the selection alone. Neither case sends an answer, and
    // the request still counts as handled.
    if (title == kNoTitleId || std::ranges::find(user.titles, title) != user.titles.end())
        user.selection.titleId = title;
    return true;
}

// All rows are open from anywhere, so these handlers must not count on the user having a room or a
// channel.
constexpr RequestRow kRows[] = {
    {ToGame::ChangeNickname, Place::Anywhere, OnChangeNickname},
    {ToGame::ChangeSchool, Place::Anywhere, OnChangeSchool},
    {ToGame::RequestTitles, Place::Anywhere, OnRequestTitles},
    {ToGame::ChooseTitle, Place::Anywhere, OnChooseTitle},
};

} // namespace

std::span<const RequestRow> OptionRequests()
{
    return kRows;
}

} // namespace stand_in
