/*
 * Compares LastKeyIndex with a plain walk over the keys, which serves as the reference. A
 * hand-made table covers the odd keys, and two larger sets, one random and one end to end, are
 * probed at their bounds and just beside them, where an index is most easily off by one key.
 */
#include "particles/emitter/key_index.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using Key = Keyframe<float>;

/// What a particle did before there was an index: every key that covers the age overrides the ones before it.
int LastCovering(const std::vector<Key>& keys, float age)
{
    // Stays -1 when no key covers the age, the same answer that the index has to give.
    int last = -1;
    for (size_t key = 0; key < keys.size(); ++key)
        if (keys[key].Covers(age))
            last = static_cast<int>(key);
    return last;
}

int Find(const std::vector<Key>& keys, float age)
{
    return LastKeyIndex(std::span<const Key>(keys)).Find(age);
}

TEST(LastKeyIndex, FindsTheLastKeyThatCoversAnAge)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Both bounds belong to a key, so at 30 the keys 1 and 2 cover and the later one wins. The key
    // from 60 to 55 and the one with a NaN start cover nothing. The last key starts earlier than
    // most, so position in the list decides and not the start: at 20 it beats key 1.
    const std::vector<Key> keys = {
        {0, 0, 50, 0}, {20, 0, 30, 0}, {30, 0, 40, 0}, {60, 0, 55, 0}, {70, 0, 70, 0}, {nan, 0, 80, 0}, {10, 0, 20, 0},
    };
    const struct {
        float age;
        int key;
    } cases[] = {
        {-1, -1},
        {0, 0},
        {5, 0},
        {10, 6},
        {15, 6},
        {20, 6},
        {25, 1},
        {30, 2},
        {35, 2},
        {40, 2},
        {45, 0},
        {50, 0},
        {52, -1},
        {57, -1},
        {70, 4},
        {70.5f, -1},
        {80, -1},
        {nan, -1},
        {std::numeric_limits<float>::infinity(), -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Find(keys, c.age), c.key) << "at " << c.age;
    EXPECT_EQ(Find({}, 10), -1);
    EXPECT_EQ(Find({{5, 0, 5, 0}}, 5), 0) << "a key of one moment";
}

TEST(LastKeyIndex, AgreesWithEveryKeyInTurnOnManyOverlappingOnes)
{
    std::mt19937 chance(7);
    std::uniform_real_distribution<float> percent(0, 100);
    std::vector<Key> keys;
    for (int key = 0; key < 300; ++key) {
        // Every third key starts on a whole percent, the others anywhere. The lengths shrink with
        // key % 5, so long keys lie over short ones, and some end past 100.
        const float start = key % 3 == 0 ? static_cast<float>(key / 3) : percent(chance);
        keys.push_back({start, 0, start + percent(chance) / (key % 5 + 1), 0});
    }
    const LastKeyIndex index{std::span<const Key>(keys)};
    std::vector<float> ages = {0, 100, 99.999f, 150};
    for (const Key& key : keys)
        ages.insert(ages.end(), {key.start, key.end, std::nextafter(key.end, 200.0f)});
    // Spreads the ages from -10 to 110, so both sides outside the life are asked for too.
    for (int age = 0; age < 2000; ++age)
        ages.push_back(percent(chance) * 1.2f - 10);
    for (const float age : ages)
        ASSERT_EQ(index.Find(age), LastCovering(keys, age)) << "at " << age;
}

TEST(LastKeyIndex, AgreesWithEveryKeyInTurnOnKeysThatFollowEachOther)
{
    // Keys end to end, each bound shared by two, as an effect that fades through many colours has them; and the same
    // bunched up at one end, where cells hold many bounds.
    for (const bool bunched : {false, true}) {
        std::vector<Key> keys;
        constexpr int kKeys = 500;
        for (int key = 0; key < kKeys; ++key) {
            // Gives a bound the same float as the end of one key and the start of the next, so
            // both cover it and the later must win. Bunched, half of the bounds fall below 12.5,
            // since 50 becomes 50 * 50 * 50 / 10000.
            const auto at = [&](int place) {
                const float even = 100.0f * static_cast<float>(place) / kKeys;
                return bunched ? even * even * even / 10000 : even;
            };
            keys.push_back({at(key), 0, at(key + 1), 0});
        }
        const LastKeyIndex index{std::span<const Key>(keys)};
        // Negative zero equals the first start and is covered, while the two values beside the
        // range are not.
        std::vector<float> ages = {-0.0f, -1e-9f, 100.0001f};
        for (const Key& key : keys)
            for (const float bound : {key.start, key.end})
                ages.insert(ages.end(), {bound, std::nextafter(bound, -1.0f), std::nextafter(bound, 200.0f)});
        for (int step = 0; step <= 20'000; ++step)
            ages.push_back(static_cast<float>(step) / 200);
        for (const float age : ages)
            ASSERT_EQ(index.Find(age), LastCovering(keys, age)) << "at " << age << (bunched ? ", bunched" : "");
    }
}

} // namespace
