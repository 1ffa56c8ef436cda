// Packet ids. The same number means different things on each link and in each direction, so each has an enumeration of
// its own, in ascending order.
#pragma once

#include <cstdint>

enum class ToLogin : uint8_t {
    LogIn = 1,
};

enum class FromLogin : uint8_t {
    Greeting = 250,
};

enum class ToGame : uint8_t {
    KeepAlive = 1,
    LogIn = 2,
    LoadingProgress = 114,
};

enum class FromGame : uint8_t {
    Greeting = 1,
};

enum class ToRanking : uint8_t {};

enum class FromRanking : uint8_t {
    Greeting = 250,
};
