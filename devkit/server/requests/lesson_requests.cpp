// What a client says about its lessons: that it finished every caddie lesson without a skip. The stand-in counts the
// note and gives nothing for it.
#include "devkit/server/requests/requests.h"

namespace stand_in {
namespace {

bool OnLessonsDone(const Request& request)
{
    ++request.user.lessonsDone;
    return true;
}

const RequestRow kRows[] = {
    {ToGame::LessonsDone, Place::Anywhere, OnLessonsDone},
};

} // namespace

std::span<const RequestRow> LessonRequests()
{
    return kRows;
}

} // namespace stand_in
