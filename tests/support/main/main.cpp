#include "support/common/headless.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const HeadlessEnvironment environment;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
