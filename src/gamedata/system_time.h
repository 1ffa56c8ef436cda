// Dates as the data tables and the game server write them.
#pragma once

#include "gamedata/basics/wire.h"

struct SystemTime : WireRecord<SystemTime, 16> {
    uint16_t year = 0, month = 0, dayOfWeek = 0, day = 0;
    uint16_t hour = 0, minute = 0, second = 0, millisecond = 0;

    bool IsSet() const { return year != 0; }

    static constexpr void Layout(auto& r, auto& io)
    {
        io(r.year, r.month, r.dayOfWeek, r.day, r.hour, r.minute, r.second, r.millisecond);
    }
};

/// -1 when `a` is earlier, 1 when it is later, else 0. The day of the week plays no part.
int CompareSystemTime(const SystemTime& a, const SystemTime& b);
