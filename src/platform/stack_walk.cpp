/*
 * Collects the calling thread's addresses with `backtrace`, drops what lies above the fault and
 * describes the rest by object, symbol and offset. A signal handler calls `CaptureFault` and
 * passes the result to `WalkStack` on the same thread, before it returns: the context is kept only
 * as a pointer. Names come from the symbol tables in the files first and from the dynamic loader
 * second, and both are demangled and shortened. Listing the loaded objects is independent of the
 * walk.
 */
#include "platform/stack_walk.h"

#include "platform/symbol_table.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <memory>
#include <ucontext.h>

namespace {

// Where the signal interrupted the thread. A target other than 64-bit ARM is taken to be x86-64.
uintptr_t InstructionAddress(const void* machineContext)
{
    const auto& context = *static_cast<const ucontext_t*>(machineContext);
#if defined(__aarch64__)
    return static_cast<uintptr_t>(context.uc_mcontext.pc);
#else
    return static_cast<uintptr_t>(context.uc_mcontext.gregs[REG_RIP]);
#endif
}

std::string Demangled(const char* mangled)
{
    int status = 0;
    // The demangler allocates with `malloc`, so the result is released with `free`. It refuses
    // plain C names such as "main", which then pass on as they are.
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                            &std::free);
    return PlainSymbolName(status == 0 && plain ? plain.get() : mangled);
}

// Fills in as much as can be found; an address outside any loaded object keeps only its number.
StackFrame Describe(uintptr_t address)
{
    StackFrame frame{.address = address};
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(address), &info) == 0)
        return frame;
    if (info.dli_fname)
        frame.object = info.dli_fname;
    // Does not depend on where the object was loaded: 0x7f0000001234 in an object based at
    // 0x7f0000000000 gives 0x1234.
    frame.objectOffset = address - reinterpret_cast<uintptr_t>(info.dli_fbase);
    // The program exports few of its functions: its symbol table names the rest.
    if (FileSymbol symbol; FindLoadedSymbol(address, symbol)) {
        frame.symbol = Demangled(symbol.name);
        frame.symbolOffset = symbol.offset;
    } else if (info.dli_sname) {
        frame.symbol = Demangled(info.dli_sname);
        frame.symbolOffset = address - reinterpret_cast<uintptr_t>(info.dli_saddr);
    }
    return frame;
}

} // namespace

// Scans once, counting the depth of template brackets. Outside them a space restarts the name and
// a parenthesis ends it. In "void ns::Run<int>(int)" the space at index 4 moves the start to 5,
// the brackets raise and lower the depth, and the parenthesis at 17 ends a name of 12 characters.
std::string PlainSymbolName(std::string_view demangled)
{
    constexpr std::string_view kAnonymous = "(anonymous namespace)";
    constexpr std::string_view kOperator = "operator";
    constexpr std::string_view kOperatorSigns = "<>=!+-*/%&|^~[],";
    size_t nameStart = 0;
    int depth = 0;
    for (size_t i = 0; i < demangled.size(); ++i) {
        // Its space and parentheses would otherwise be taken for the end of a return type or the
        // start of the parameters.
        if (demangled.substr(i).starts_with(kAnonymous)) {
            i += kAnonymous.size() - 1;
            continue;
        }
        // The brackets and parentheses of an operator's own name ("operator()", "operator<<") are part of the name.
        if (depth == 0 && demangled.substr(i).starts_with(kOperator) && (i == nameStart || demangled[i - 1] == ':')) {
            i += kOperator.size();
            if (demangled.substr(i).starts_with("()"))
                i += 2;
            while (i < demangled.size() && kOperatorSigns.find(demangled[i]) != std::string_view::npos)
                ++i;
            // In "operator<< <int>(int)" this space is part of the name; left to the loop, it
            // would restart the name after it.
            if (demangled.substr(i).starts_with(" <"))
                ++i; // the operator's template arguments follow
            // The loop's own increment follows, and the next character must not be skipped.
            --i;
            continue;
        }
        const char c = demangled[i];
        if (c == '<')
            ++depth;
        else if (c == '>')
            --depth;
        else if (depth == 0 && c == ' ')
            nameStart = i + 1; // what stood before was the return type
        else if (depth == 0 && c == '(' && i > nameStart)
            return std::string(demangled.substr(nameStart, i - nameStart));
    }
    // Reached when there is no parameter list, as with "main".
    return std::string(demangled.substr(nameStart));
}

// The cause only refines the signal, and one that is not listed falls back to a general code. A
// SIGFPE with cause 0 gives `kFloatInvalid`, for instance.
uint32_t FaultCodeOf(int signalNumber, int cause)
{
    using namespace fault_code;
    switch (signalNumber) {
    case SIGSEGV: return kAccessViolation;
    case SIGBUS: return cause == BUS_ADRALN ? kMisalignment : kAccessViolation;
    case SIGILL: return cause == ILL_PRVOPC || cause == ILL_PRVREG ? kPrivilegedInstruction : kIllegalInstruction;
    case SIGTRAP: return cause == TRAP_TRACE ? kSingleStep : kBreakpoint;
    case SIGFPE:
        switch (cause) {
        case FPE_INTDIV: return kIntegerDivideByZero;
        case FPE_INTOVF: return kIntegerOverflow;
        case FPE_FLTDIV: return kFloatDivideByZero;
        case FPE_FLTOVF: return kFloatOverflow;
        case FPE_FLTUND: return kFloatUnderflow;
        case FPE_FLTRES: return kFloatInexact;
        // Despite its prefix, this cause stands for a subscript out of range.
        case FPE_FLTSUB: return kArrayBounds;
        default: return kFloatInvalid;
        }
    default: return 0;
    }
}

std::vector<LoadedObject> ListLoadedObjects()
{
    std::vector<LoadedObject> objects;
    // The callback is a plain C function pointer, so the lambda captures nothing and gets the
    // vector through `data`. Returning 0 continues to the next object.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            LoadedObject object{.path = info->dlpi_name ? info->dlpi_name : "", .base = info->dlpi_addr};
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& header = info->dlpi_phdr[i];
                // The size reaches from the base to the end of the furthest loaded segment:
                // segments at 0 of 0x1000 bytes and at 0x2000 of 0x500 give 0x2500.
                if (header.p_type == PT_LOAD)
                    object.size = std::max<size_t>(object.size, header.p_vaddr + header.p_memsz);
            }
            // Without a slash `rfind` gives `npos`, which plus 1 wraps to 0 and keeps the whole
            // path.
            object.name = object.path.substr(object.path.rfind('/') + 1);
            static_cast<std::vector<LoadedObject>*>(data)->push_back(std::move(object));
            return 0;
        },
        &objects);
    return objects;
}

FaultContext CaptureFault(int signalNumber, const void* signalInfo, const void* machineContext)
{
    const auto* info = static_cast<const siginfo_t*>(signalInfo);
    return {FaultCodeOf(signalNumber, info ? info->si_code : 0), machineContext};
}

std::vector<StackFrame> WalkStack(const FaultContext& fault, size_t maxFrames)
{
    // A few more, for the frames of the handler that are dropped.
    constexpr size_t kHandlerFrames = 16;
    std::vector<void*> addresses(maxFrames + kHandlerFrames);
    addresses.resize(static_cast<size_t>(backtrace(addresses.data(), static_cast<int>(addresses.size()))));

    // Entry 0 lies in this function itself, since it is the one that calls `backtrace`.
    size_t first = 1; // this function
    if (fault.machineContext) {
        const uintptr_t faulting = InstructionAddress(fault.machineContext);
        // The interrupted frame appears in the list with its exact address, so a match marks where
        // the handler's frames end. With 64 frames wanted, 80 are fetched; a match at index 4
        // returns entries 4 to 67. Without a match the handler's frames stay in, which is better
        // than losing the stack.
        const auto at = std::find(addresses.begin(), addresses.end(), reinterpret_cast<void*>(faulting));
        if (at != addresses.end())
            first = static_cast<size_t>(at - addresses.begin());
    }
    std::vector<StackFrame> frames;
    for (size_t i = first; i < addresses.size() && frames.size() < maxFrames; ++i)
        frames.push_back(Describe(reinterpret_cast<uintptr_t>(addresses[i])));
    return frames;
}
