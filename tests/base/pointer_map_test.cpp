#include "base/pointer_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

TEST(PointerMap, KeepsWhatAMapOfNodesKeepsThroughGrowthAndErasures)
{
    // Many keys in a small stretch of memory crowd together in the slots, so that erasing one must move those after it.
    std::vector<int> records(3000);
    PointerMap<int, int> map;
    std::map<const int*, int> expected;
    std::mt19937 chance(5);
    for (int step = 0; step < 40'000; ++step) {
        const int* key = &records[chance() % records.size()];
        if (chance() % 3 == 0) {
            EXPECT_EQ(map.Erase(key), expected.erase(key) == 1) << "step " << step;
        } else {
            map.Set(key, step);
            expected[key] = step;
        }
        if (step % 7000 == 0)
            map.Reserve(map.Size() + step / 10); // room made ahead moves the keys there
        if (step % 1000 == 999) {
            ASSERT_EQ(map.Size(), expected.size()) << "step " << step;
            for (const int& record : records) {
                const auto found = expected.find(&record);
                const int* value = map.Find(&record);
                ASSERT_EQ(value != nullptr, found != expected.end()) << "step " << step;
                if (value) {
                    ASSERT_EQ(*value, found->second) << "step " << step;
                }
            }
        }
    }

    map.Clear();
    EXPECT_EQ(map.Size(), 0u);
    EXPECT_EQ(map.Find(&records[0]), nullptr);
    EXPECT_FALSE(map.Erase(&records[0]));
    map.Set(&records[0], 7);
    EXPECT_EQ(*map.Find(&records[0]), 7) << "a cleared map takes keys again";
}

} // namespace
