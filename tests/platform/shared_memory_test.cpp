/*
 * Plays the launcher's part with plain POSIX calls, then checks that the class opens and bounds
 * the block.
 */
#include "platform/shared_memory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>

namespace {

TEST(CSharedMemory, OpensOnlyAnExistingBlockAndStaysInsideIt)
{
    const std::string name = "zelvo-test-" + std::to_string(getpid());
    CSharedMemory block;
    Bytes bytes = {9, 9};
    EXPECT_FALSE(block.Open(name) || block.Read(bytes));

    const int launcher = shm_open(('/' + name).c_str(), O_CREAT | O_RDWR, 0600);
    // These three bytes set the block's size, so the writes and reads of four below must fail.
    ASSERT_EQ(write(launcher, "abc", 3), 3);
    EXPECT_TRUE(block.Open(name));
    shm_unlink(('/' + name).c_str());
    close(launcher);

    EXPECT_FALSE(block.Write(AsBytes("long")));
    EXPECT_TRUE(block.Write(AsBytes("x")) && block.Read(bytes));
    // Writing x over "abc" leaves "xbc", of which two bytes are read.
    EXPECT_EQ(AsText(bytes), "xb");
    bytes.resize(4);
    EXPECT_FALSE(block.Read(bytes));
}

} // namespace
