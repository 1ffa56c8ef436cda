// The damage driver: feeds a reader with spoilt copies of a sound input. The sanitizers see crashes, the test's time
// limit sees hangs, and an allocation that only a wild count can explain ends the test.
#pragma once

#include "base/bytes.h"

#include <functional>

/// Calls `read` with `rounds` copies of `sound`, in turn cut short, with bytes flipped, and with a word inflated to a
/// wild count. They are the same on every run. What `read` logs stays off the screen.
void DriveDamage(ByteSpan sound, const std::function<void(const Bytes&)>& read, int rounds = 300);
