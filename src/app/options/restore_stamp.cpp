/*
 * Packs a crash time and a one-byte checksum of the user's id into one number, and gives the time
 * back only to an id with the same checksum.
 */
#include "app/options/restore_stamp.h"

#include <numeric>

namespace {

constexpr int kCheckShift = 24;
constexpr int kMonthShift = 16;
constexpr int kDayShift = 11;
constexpr int kHourShift = 6;
constexpr uint32_t kTimeMask = (1u << kCheckShift) - 1;

uint32_t CheckBits(std::string_view userId)
{
    // The shift keeps just the low byte of the sum: "ab" adds up to 195, which gives 0xC3000000.
    return std::accumulate(userId.begin(), userId.end(), 0u) << kCheckShift;
}

} // namespace

uint32_t PackRestoreStamp(int month, int day, int hour, int minute, std::string_view userId)
{
    return CheckBits(userId) | month << kMonthShift | day << kDayShift | hour << kHourShift | (minute - minute % 2);
}

std::optional<uint32_t> UnpackRestoreStamp(uint32_t stamp, std::string_view userId)
{
    if ((stamp & ~kTimeMask) != CheckBits(userId))
        return std::nullopt;
    return stamp & kTimeMask;
}
