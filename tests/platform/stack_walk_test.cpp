#include "platform/stack_walk.h"

#include <gtest/gtest.h>

namespace {

TEST(StackWalk, NamesAreKeptWithoutReturnTypesAndParameters)
{
    const struct {
        std::string_view demangled, plain;
    } cases[] = {
        {"main", "main"},
        {"Golf::Swing(float, int)", "Golf::Swing"},
        {"void testing::Run<testing::Test, void>(testing::Test*)", "testing::Run<testing::Test, void>"},
        {"(anonymous namespace)::LogTheFault(int, siginfo_t*, void*)", "(anonymous namespace)::LogTheFault"},
        {"ns::(anonymous namespace)::Helper()", "ns::(anonymous namespace)::Helper"},
        {"std::vector<int, std::allocator<int> >::push_back(int const&)",
         "std::vector<int, std::allocator<int> >::push_back"},
        {"Golf::Putter::operator()(int) const", "Golf::Putter::operator()"},
        {"std::basic_ostream<char>& std::operator<< <std::char_traits<char> >(std::basic_ostream<char>&, char const*)",
         "std::operator<< <std::char_traits<char> >"},
        {"bool Golf::operator<(Golf::Hole const&, Golf::Hole const&)", "Golf::operator<"},
        {"Golf::Hole::operator[](unsigned long)", "Golf::Hole::operator[]"},
        {"Golf::Score operator+(Golf::Score, int)", "operator+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainSymbolName(c.demangled), c.plain);
}

TEST(StackWalk, ListsTheProgramAmongTheLoadedObjects)
{
    const std::vector<LoadedObject> objects = ListLoadedObjects();
    ASSERT_FALSE(objects.empty());
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(), [](const LoadedObject& o) { return o.size > 0; }));
    const std::vector<StackFrame> frames = WalkStack({});
    ASSERT_FALSE(frames.empty());
    EXPECT_FALSE(frames.front().object.empty());
}

} // namespace
