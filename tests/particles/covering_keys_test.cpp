#include "particles/emitter/covering_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using Stretch = CoveringKeys::Stretch;

/// Every key in turn, as a particle asked them before there was an index.
std::vector<uint32_t> Covering(const std::vector<Stretch>& keys, float time)
{
    std::vector<uint32_t> covering;
    for (uint32_t key = 0; key < keys.size(); ++key)
        if (keys[key].start <= time && time <= keys[key].end)
            covering.push_back(key);
    return covering;
}

/// What the index gives, once each caller has asked each key whether it covers the time.
std::vector<uint32_t> Given(const CoveringKeys& index, const std::vector<Stretch>& keys, float time)
{
    std::vector<uint32_t> given;
    for (const uint32_t key : index.At(time))
        if (keys[key].start <= time && time <= keys[key].end)
            given.push_back(key);
    return given;
}

TEST(CoveringKeys, GivesEveryKeyThatCoversATimeInTheListsOrder)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Stretch> keys = {{0, 50}, {20, 30}, {30, 40}, {60, 55}, {70, 70}, {nan, 80}, {10, 20}};
    const struct {
        float time;
        std::vector<uint32_t> keys;
    } cases[] = {
        {-1, {}},
        {0, {0}},
        {10, {0, 6}},
        {20, {0, 1, 6}},
        {25, {0, 1}},
        {30, {0, 1, 2}},
        {45, {0}},
        {52, {}},
        {57, {}},
        {70, {4}},
        {70.5f, {}},
        {nan, {}},
        {std::numeric_limits<float>::infinity(), {}},
    };
    const CoveringKeys index(keys);
    for (const auto& c : cases) {
        const std::span<const uint32_t> given = index.At(c.time);
        EXPECT_EQ(std::vector<uint32_t>(given.begin(), given.end()), c.keys) << "at " << c.time;
    }
    EXPECT_TRUE(CoveringKeys().At(10).empty());
    EXPECT_TRUE(CoveringKeys(std::vector<Stretch>{{5, 4}}).At(5).empty()) << "a key that ends before it starts";
}

TEST(CoveringKeys, AgreesWithEveryKeyInTurn)
{
    // Keys end to end, as a file of many spins has them; random ones that overlap; and ones nested inside each other,
    // which pile up and are all given.
    std::mt19937 chance(11);
    std::uniform_real_distribution<float> percent(0, 100);
    std::vector<std::vector<Stretch>> lists(3);
    for (int key = 0; key < 400; ++key) {
        lists[0].push_back({key / 4.0f, (key + 1) / 4.0f});
        const float start = percent(chance);
        lists[1].push_back({start, start + percent(chance) / 10});
        lists[2].push_back({key / 8.0f, 100 - key / 8.0f});
    }
    for (const std::vector<Stretch>& keys : lists) {
        const CoveringKeys index(keys);
        std::vector<float> times = {-0.0f, 100, 150};
        for (const Stretch& key : keys)
            for (const float bound : {key.start, key.end})
                times.insert(times.end(), {bound, std::nextafter(bound, -1.0f), std::nextafter(bound, 200.0f)});
        for (int time = 0; time < 2000; ++time)
            times.push_back(percent(chance) * 1.2f - 10);
        for (const float time : times)
            ASSERT_EQ(Given(index, keys, time), Covering(keys, time))
                << "at " << time << " of list " << &keys - lists.data();
    }
}

} // namespace
