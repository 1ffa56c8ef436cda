/*
 * Counts two points as equal when they lie less than 0.001 apart, and prints the actual one
 * otherwise.
 */
#pragma once

#include "support/frames/frame_fixtures.h"

#include <gtest/gtest.h>

inline testing::AssertionResult Near(const Vec3& actual, const Vec3& expected)
{
    if ((actual - expected).Length() < 0.001f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "it is (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}
