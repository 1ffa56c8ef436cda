#include "platform/crash_report.h"

#include "base/text.h"
#include "platform/message_box.h"
#include "platform/symbol_table.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <climits>
#include <csignal>
#include <ctime>
#include <dlfcn.h>
#include <execinfo.h>
#include <fcntl.h>
#include <span>
#include <sys/stat.h>
#include <tuple>
#include <ucontext.h>
#include <unistd.h>

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;

/// A broken process may hang in the message box; it ends after this long all the same.
constexpr unsigned kLastSeconds = 120;

/// A text that is built without allocating. What does not fit is left out.
class SafeText {
public:
    SafeText& operator<<(std::string_view part)
    {
        m_size += part.copy(m_text.data() + m_size, m_text.size() - 1 - m_size);
        return *this;
    }

    SafeText& Number(uint64_t value, int base, size_t minDigits = 1)
    {
        char digits[20];
        const std::string_view number(digits, std::to_chars(digits, std::end(digits), value, base).ptr);
        for (size_t i = number.size(); i < minDigits; ++i)
            *this << "0";
        return *this << number;
    }

    SafeText& Hex(uint64_t value) { return (*this << "0x").Number(value, 16, 8); }

    std::string_view View() const { return {m_text.data(), m_size}; }
    const char* CString() const { return m_text.data(); }

private:
    std::array<char, PATH_MAX> m_text{};
    size_t m_size = 0;
};

SafeText reportPath;
CrashHook crashHook = nullptr;
std::atomic<pid_t> crashedThread = 0;

bool IsSafeInFileName(char c)
{
    const char lower = ToLowerAscii(c);
    return (lower >= 'a' && lower <= 'z') || (c >= '0' && c <= '9') || Contains("-_.@", {&c, 1});
}

void CompleteReportPath(std::optional<std::string_view> user)
{
    if (user) {
        reportPath << "+";
        if (user->empty())
            reportPath.Number(static_cast<uint64_t>(std::time(nullptr)), 10);
        for (const char& c : *user)
            reportPath << (IsSafeInFileName(c) ? std::string_view(&c, 1) : "_");
    }
    reportPath << ".dmp";
}

uint64_t InstructionAddress(const ucontext_t& context)
{
#if defined(__aarch64__)
    return context.uc_mcontext.pc;
#else
    return static_cast<uint64_t>(context.uc_mcontext.gregs[REG_RIP]);
#endif
}

/// One line of the call stack: "object(function+0x1c)[0x55d0c3a4b1c0]", or "object(+0x1a2b)[...]" where no symbol
/// names the place. The program's functions are named from its own symbol table, since it exports few of them.
void WriteFrame(int file, void* frame)
{
    const auto address = reinterpret_cast<uintptr_t>(frame);
    SafeText line;
    Dl_info object{};
    if (dladdr(frame, &object) && object.dli_fname) {
        line << object.dli_fname << "(";
        FileSymbol symbol;
        if (FindLoadedSymbol(address, symbol))
            (line << symbol.name << "+0x").Number(symbol.offset, 16);
        else if (object.dli_sname)
            (line << object.dli_sname << "+0x").Number(address - reinterpret_cast<uintptr_t>(object.dli_saddr), 16);
        else
            (line << "+0x").Number(address - reinterpret_cast<uintptr_t>(object.dli_fbase), 16);
        line << ")";
    }
    (line << "[0x").Number(address, 16) << "]\n";
    std::ignore = write(file, line.View().data(), line.View().size());
}

void WriteReport(std::string_view message)
{
    const int file = open(reportPath.CString(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (file < 0)
        return;
    for (const std::string_view part : {message, std::string_view("\n\n")})
        std::ignore = write(file, part.data(), part.size());
    void* frames[kMaxFrames];
    for (void* frame : std::span(frames, static_cast<size_t>(backtrace(frames, kMaxFrames))))
        WriteFrame(file, frame);
    close(file);
}

void Report(int signalNumber, const ucontext_t& context)
{
    alarm(kLastSeconds);
    CompleteReportPath(crashHook());

    SafeText message;
    (message << "[").Hex(static_cast<uint64_t>(signalNumber)) << "] exception error raised at [";
    message.Hex(InstructionAddress(context)) << "]";

    // The file comes first, because the box needs a heap and a display that may no longer work.
    WriteReport(message.View());
    ShowMessageBox(message.View(), reportPath.View());
}

void CrashFilter(int signalNumber, siginfo_t*, void* context)
{
    pid_t first = 0;
    if (crashedThread.compare_exchange_strong(first, gettid()))
        Report(signalNumber, *static_cast<const ucontext_t*>(context));
    else if (first != gettid())
        sleep(kLastSeconds); // The thread that crashed first is still at it.

    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

} // namespace

void InstallCrashFilter(std::string_view version, CrashHook hook)
{
    char program[PATH_MAX];
    const ssize_t length = std::max<ssize_t>(readlink("/proc/self/exe", program, sizeof program), 0);
    reportPath = {};
    reportPath << std::string_view(program, static_cast<size_t>(length)) << "=" << version;
    crashHook = hook;

    // The first call loads a library, which the handler could not.
    void* frame = nullptr;
    backtrace(&frame, 1);

    static const SpareSignalStack spareStack;

    struct sigaction action = {};
    action.sa_sigaction = CrashFilter;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (const int signalNumber : kCrashSignals)
        sigaction(signalNumber, &action, nullptr);
}

struct SpareSignalStack::State {
    /// Enough for the message box.
    std::array<char, 512 * 1024> memory;
    stack_t previous;
};

SpareSignalStack::SpareSignalStack() : m_state(std::make_unique_for_overwrite<State>())
{
    const stack_t stack{.ss_sp = m_state->memory.data(), .ss_size = m_state->memory.size()};
    sigaltstack(&stack, &m_state->previous);
}

SpareSignalStack::~SpareSignalStack()
{
    sigaltstack(&m_state->previous, nullptr);
}
