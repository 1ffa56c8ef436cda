/*
 * Collects fault reports in one process-wide object and appends them to a text file when asked.
 * Load has to run first, since LogException adds nothing before it; after that each fault adds a
 * named heading and its walked stack to the log in memory. Text enters the log through Append,
 * which keeps both size limits, and WriteLog puts a stamp of user, version and time in front of
 * it.
 */
#include "client/tools/crash_reporter.h"

#include "app/app_state.h"
#include "app/options/options.h"
#include "base/encoding.h"
#include "base/format.h"
#include "engine/core/text/local_format.h"
#include "platform/clock.h"
#include "platform/files.h"

#include <algorithm>
#include <memory>

namespace {

constexpr size_t kMaxPathLength = 1027;
constexpr std::string_view kHistoryHeading =
    "===============================[Call-Stack History Log]==================================\n";

struct ExceptionNameRow {
    uint32_t code;
    std::string_view name;
};

constexpr ExceptionNameRow kExceptionNames[] = {
    {0x80000001, "EXCEPTION_GUARD_PAGE"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000094, "EXCEPTION_INT_DIVIDE_BY_ZERO"},
    {0xC0000095, "EXCEPTION_INT_OVERFLOW"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
};

// Instance and Exists share this pointer, so Exists can answer without making the reporter.
std::unique_ptr<CCrashReporter>& Slot()
{
    static std::unique_ptr<CCrashReporter> reporter;
    return reporter;
}

} // namespace

std::string_view ExceptionName(uint32_t code)
{
    const auto* row = std::find_if(std::begin(kExceptionNames), std::end(kExceptionNames),
                                   [code](const ExceptionNameRow& r) { return r.code == code; });
    return row == std::end(kExceptionNames) ? "Unknown" : row->name;
}

CCrashReporter& CCrashReporter::Instance()
{
    // The constructor is private, which rules out `std::make_unique`.
    if (!Slot())
        Slot().reset(new CCrashReporter);
    return *Slot();
}

bool CCrashReporter::Exists()
{
    return Slot() != nullptr;
}

void CCrashReporter::SetPath(const char* path)
{
    if (path && *path)
        m_path = std::string_view(path).substr(0, kMaxPathLength);
}

bool CCrashReporter::Load()
{
    // The walk needs nothing that could be missing: the objects' own symbols serve.
    m_log.clear();
    m_loaded = true;
    return true;
}

int CCrashReporter::LogException(const FaultContext& fault)
{
    if (!m_loaded)
        return 1;
    Append(FormatLocal("예외[%s]가 발생 했습니다.\n"_ko, ExceptionName(fault.code)));
    Append(kHistoryHeading);
    AppendFrames(WalkStack(fault));
    return 1;
}

void CCrashReporter::AppendFrames(const std::vector<StackFrame>& frames)
{
    int number = 0;
    for (const StackFrame& frame : frames) {
        // Counted before the skip, so a frame without a symbol leaves a gap: if the second of
        // three has none, the lines read 1 and 3.
        ++number;
        if (frame.address == 0 || frame.symbol.empty())
            continue;
        const std::string name = frame.symbol.substr(0, 1024);
        // Put together by hand: a formatted text would be cut shorter than a line may be.
        Append(FormatText("%2d. ", number));
        // An offset of 0x1A gives "name()+1Ah : "; an offset of 0 is left out.
        if (frame.symbolOffset != 0)
            Append(name + FormatText("()+%Xh : \n", frame.symbolOffset));
        else
            Append(name + "() : \n");
    }
    Append("\n");
}

bool CCrashReporter::WriteLog(const std::string& path) const
{
    if (COptions* options = COptions::Find())
        options->SaveRestoreStamp();
    std::string user = GetAppHost().GetOwnUserId();
    if (user.empty())
        user = "Not Detected";
    const LocalTime now = Clock::Local();
    std::string text = FormatText("<%s %s %d>\n", user, kClientVersionText, kClientVersion);
    text += FormatText("---- %04d:%02d:%02d %02d:%02d:%02d ----\n", now.year, now.month, now.day, now.hour, now.minute,
                       now.second);
    // The log stays as it is, so a second call writes the same history again under a new heading.
    text += m_log;
    return AppendToFile(path, AsBytes(text));
}

void CCrashReporter::Append(std::string_view line)
{
    // One below the limit, so at most 4,095 bytes of one call's text remain.
    line = line.substr(0, kLineSize - 1);
    // The inner minimum keeps the unsigned subtraction from going below zero. With 65,530 bytes in
    // the log, 5 more fit; at 65,535 nothing is added.
    m_log.append(line.substr(0, kLogSize - 1 - std::min(m_log.size(), kLogSize - 1)));
}
