// The call stack of a thread that took a fault, named from the symbol tables of the loaded objects, and the code by
// which the call-stack log names a fault.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Codes of faults, as the call-stack log's table of names knows them.
namespace fault_code {
constexpr uint32_t kBreakpoint = 0x80000003;
constexpr uint32_t kSingleStep = 0x80000004;
constexpr uint32_t kMisalignment = 0x80000002;
constexpr uint32_t kAccessViolation = 0xC0000005;
constexpr uint32_t kIllegalInstruction = 0xC000001D;
constexpr uint32_t kArrayBounds = 0xC000008C;
constexpr uint32_t kFloatDivideByZero = 0xC000008E;
constexpr uint32_t kFloatInexact = 0xC000008F;
constexpr uint32_t kFloatInvalid = 0xC0000090;
constexpr uint32_t kFloatOverflow = 0xC0000091;
constexpr uint32_t kFloatUnderflow = 0xC0000093;
constexpr uint32_t kIntegerDivideByZero = 0xC0000094;
constexpr uint32_t kIntegerOverflow = 0xC0000095;
constexpr uint32_t kPrivilegedInstruction = 0xC0000096;
} // namespace fault_code

/// The fault's code from the signal and the cause that came with it (`si_code`); 0 for a signal that is no fault.
uint32_t FaultCodeOf(int signalNumber, int cause);

/// One object of the process: the program or a shared library.
struct LoadedObject {
    std::string path;
    /// The file name alone.
    std::string name;
    uintptr_t base = 0;
    size_t size = 0;
};

std::vector<LoadedObject> ListLoadedObjects();

/// A demangled name without its return type and parameter list: "void ns::Run<int>(int)" gives "ns::Run<int>".
std::string PlainSymbolName(std::string_view demangled);

struct StackFrame {
    uintptr_t address = 0;
    /// Demangled, without parameters; empty when the objects' symbols do not name it.
    std::string symbol;
    /// From the symbol's start.
    uintptr_t symbolOffset = 0;
    /// The object that holds the address, and the address's offset within it.
    std::string object;
    uintptr_t objectOffset = 0;
};

/// What a signal handler captures: the fault's code and where the thread stood.
struct FaultContext {
    uint32_t code = 0;
    /// The signal handler's third argument, or null for the calling thread as it stands.
    const void* machineContext = nullptr;
};

FaultContext CaptureFault(int signalNumber, const void* signalInfo, const void* machineContext);

/// The frames of the calling thread, innermost first. Inside a signal handler with the fault's context, the walk starts
/// at the faulting instruction; the handler's own frames are left out.
std::vector<StackFrame> WalkStack(const FaultContext& fault, size_t maxFrames = 64);
