/*
 * Tests the crash reporter's log from the inside out: signal codes and their names, the call stack
 * of a signal really raised, the layout of frames, and the text appended to a file. The tests that
 * fill the log share one reporter instance and call Load on it first.
 */
#include "base/encoding.h"
#include "client/tools/crash_reporter.h"
#include "support/common/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>

// Outside the anonymous namespace, so that the program's symbols name it.
[[gnu::noinline]] void RaiseIllegalInstructionForTheLog()
{
    // The call comes back, because the handler installed by the test only logs and returns.
    std::raise(SIGILL);
    // With a tail call this function would have no frame left on the stack, and the search for its
    // name in the log would fail.
    asm volatile("" ::: "memory"); // not a tail call
}

namespace {

void LogTheFault(int signalNumber, siginfo_t* info, void* context)
{
    CCrashReporter::Instance().LogException(CaptureFault(signalNumber, info, context));
}

TEST(CallStackLog, NamesFaultsByTheirCodes)
{
    const struct {
        int signalNumber;
        int cause;
        std::string_view name;
    } cases[] = {
        {SIGSEGV, SEGV_MAPERR, "EXCEPTION_ACCESS_VIOLATION"},  {SIGBUS, BUS_ADRERR, "EXCEPTION_ACCESS_VIOLATION"},
        {SIGFPE, FPE_INTDIV, "EXCEPTION_INT_DIVIDE_BY_ZERO"},  {SIGFPE, FPE_FLTDIV, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
        {SIGILL, ILL_ILLOPC, "EXCEPTION_ILLEGAL_INSTRUCTION"}, {SIGTRAP, TRAP_BRKPT, "EXCEPTION_BREAKPOINT"},
        {SIGTRAP, SI_KERNEL, "EXCEPTION_BREAKPOINT"},          {SIGTERM, 0, "Unknown"},
    };
    // Each row goes through both steps, from signal and cause to a code and from the code to a
    // name. SIGTERM matches no exception and ends as "Unknown".
    for (const auto& c : cases)
        EXPECT_EQ(ExceptionName(FaultCodeOf(c.signalNumber, c.cause)), c.name) << c.signalNumber << " " << c.cause;
    // The codes are the Windows exception codes. Both causes of SIGSEGV count as an access
    // violation: SEGV_ACCERR here and SEGV_MAPERR in the table.
    EXPECT_EQ(FaultCodeOf(SIGSEGV, SEGV_ACCERR), 0xC0000005u);
    EXPECT_EQ(FaultCodeOf(SIGFPE, FPE_INTDIV), 0xC0000094u);
    EXPECT_EQ(FaultCodeOf(SIGILL, ILL_ILLOPN), 0xC000001Du);
    EXPECT_EQ(FaultCodeOf(SIGTRAP, TRAP_BRKPT), 0x80000003u);
    EXPECT_EQ(ExceptionName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
}

TEST(CallStackLog, WalksTheStackOfARealFault)
{
    CCrashReporter& reporter = CCrashReporter::Instance();
    EXPECT_TRUE(CCrashReporter::Exists());
    ASSERT_TRUE(reporter.Load());

    struct sigaction action = {};
    struct sigaction previous = {};
    action.sa_sigaction = LogTheFault;
    action.sa_flags = SA_SIGINFO;
    sigaction(SIGILL, &action, &previous);
    RaiseIllegalInstructionForTheLog();
    // The old handler is back before the first check, so a failed assertion cannot leave this one
    // in place for later tests.
    sigaction(SIGILL, &previous, nullptr);

    const std::string& log = reporter.GetLog();
    EXPECT_TRUE(log.starts_with(std::string("예외[EXCEPTION_ILLEGAL_INSTRUCTION]가 발생 했습니다.\n"_ko) +
                                "===============================[Call-Stack History Log]"))
        << log;
    // The "()+" after the name shows that the frame was resolved to a function and an offset
    // within it.
    const size_t helper = log.find("RaiseIllegalInstructionForTheLog()+");
    ASSERT_NE(helper, std::string::npos) << log;
    EXPECT_NE(log.rfind(". ", helper), std::string::npos);
    EXPECT_EQ(log.find("LogTheFault"), std::string::npos) << "the handler's frames are left out";
    EXPECT_TRUE(log.ends_with(" : \n\n"));
}

TEST(CallStackLog, FormatsFramesAndCutsTheLogAtItsSize)
{
    CCrashReporter& reporter = CCrashReporter::Instance();
    reporter.Load();
    // The second frame has no name: it is not printed but keeps its number, so main is 3. The
    // frame with address 0 is left out although it has a name. Offset 0x1A prints as +1Ah, and
    // offset 0 prints nothing.
    reporter.AppendFrames({{0x1000, "Golf::Swing", 0x1A}, {0x2000, "", 0}, {0x3000, "main", 0}, {0, "skipped", 4}});
    EXPECT_EQ(reporter.GetLog(), " 1. Golf::Swing()+1Ah : \n 3. main() : \n\n");

    // A hundred names of 1,024 characters each would take over 100,000, more than the log holds,
    // so its length stops one short of kLogSize.
    const std::vector<StackFrame> frames(100, StackFrame{1, std::string(2000, 'n'), 1});
    reporter.AppendFrames(frames);
    EXPECT_EQ(reporter.GetLog().size(), CCrashReporter::kLogSize - 1);
    EXPECT_NE(reporter.GetLog().find(std::string(1024, 'n') + "()+1h : \n"), std::string::npos)
        << "a name is cut at 1,024 characters";
}

TEST(CallStackLog, EachWriteAppendsTheWholeLogAgain)
{
    const TempFolder folder;
    const std::string path = folder.Path("stack.log");
    CCrashReporter& reporter = CCrashReporter::Instance();
    reporter.Load();
    reporter.AppendFrames({{0x1000, "Putt", 2}});
    ASSERT_TRUE(reporter.WriteLog(path));
    ASSERT_TRUE(reporter.WriteLog(path));
    const std::string text = folder.ReadText("stack.log");
    const std::string heading = "<Not Detected 2.15a 44>\n---- ";
    ASSERT_TRUE(text.starts_with(heading)) << text;
    // The search starts at 1 to pass over the heading at the very start.
    const size_t second = text.find(heading, 1);
    ASSERT_NE(second, std::string::npos);
    // The first line closes with dashes and a line break; adding 5 steps over them to the log's
    // own text.
    const size_t body = text.find("----\n", heading.size()) + 5;
    EXPECT_EQ(text.substr(body, second - body), " 1. Putt()+2h : \n\n");
    EXPECT_FALSE(reporter.WriteLog(folder.Path("no/such/folder/stack.log")));

    reporter.SetPath("");
    reporter.SetPath("first.log");
    // A null path leaves the last one in place.
    reporter.SetPath(nullptr);
    EXPECT_EQ(reporter.GetPath(), "first.log");
}

} // namespace
