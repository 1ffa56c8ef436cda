/*
 * Orders two dates field by field from the year down; the first difference decides.
 */
#include "gamedata/system_time.h"

#include <tuple>

int CompareSystemTime(const SystemTime& a, const SystemTime& b)
{
    const auto key = [](const SystemTime& t) {
        return std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
    };
    // Each comparison counts as 0 or 1, so an earlier `a` gives 0 - 1 = -1.
    return (key(a) > key(b)) - (key(a) < key(b));
}
