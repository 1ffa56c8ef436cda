/*
 * Walks the test's own stack and looks up its own functions, so the expected names are known. The
 * helper and the number sit in an unnamed namespace, which forces the lookup to use the symbol
 * table in the program file rather than the exported names. Shortening demangled names is tested
 * apart from that, on fixed texts.
 */
#include "platform/stack_walk.h"
#include "platform/symbol_table.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace {

// Neither is exported: only the program's symbol table names them.
[[gnu::noinline]] std::vector<StackFrame> WalkFromAHiddenFunction()
{
    // The walk has to start inside this function, and inlining is off, so that it has a frame of
    // its own to be found.
    std::vector<StackFrame> frames = WalkStack({});
    asm volatile("" ::: "memory"); // not a tail call
    return frames;
}

// A data symbol, for checking that the lookup answers for functions alone.
int hiddenNumber = 7;

TEST(StackWalk, NamesAreKeptWithoutReturnTypesAndParameters)
{
    // The hard cases are blanks and brackets that separate nothing: the blank in "(anonymous
    // namespace)", those inside template arguments, the brackets of operator() and the angle signs
    // of operator<<.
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
    // The innermost frame must name the file it belongs to.
    EXPECT_FALSE(frames.front().object.empty());
}

} // namespace

namespace {

TEST(StackWalk, NamesFunctionsThatTheProgramDoesNotExport)
{
    const std::vector<StackFrame> frames = WalkFromAHiddenFunction();
    const auto hidden = std::find_if(frames.begin(), frames.end(), [](const StackFrame& frame) {
        return frame.symbol == "(anonymous namespace)::WalkFromAHiddenFunction";
    });
    ASSERT_NE(hidden, frames.end());
    // A caller's frame holds an address after its call, so it lies past the function's first byte.
    EXPECT_GT(hidden->symbolOffset, 0u);
}

TEST(SymbolTable, NamesOnlyFunctionsOfElfFiles)
{
    FileSymbol symbol;
    const auto function = reinterpret_cast<uintptr_t>(&WalkFromAHiddenFunction);
    // One byte into the function, so that the offset below has a known value of 1.
    ASSERT_TRUE(FindLoadedSymbol(function + 1, symbol));
    EXPECT_NE(std::string_view(symbol.name).find("WalkFromAHiddenFunction"), std::string_view::npos) << symbol.name;
    EXPECT_EQ(symbol.offset, 1u);

    EXPECT_FALSE(FindLoadedSymbol(reinterpret_cast<uintptr_t>(&hiddenNumber), symbol)) << "data is no function";
    const TempFolder folder;
    // Long enough to hold an ELF header, but without the mark that begins one, so it must be
    // refused by content and not by length.
    const std::string text = folder.Write("notes.txt", std::string(4096, 'x'));
    EXPECT_FALSE(FindFileSymbol(text.c_str(), 0, function, symbol));
    // A file that cannot be opened is an ordinary failure too.
    EXPECT_FALSE(FindFileSymbol(folder.Path("missing").c_str(), 0, function, symbol));
}

} // namespace
