/*
 * Finds where the process spends its processor time by interrupting its threads with SIGPROF and
 * noting the address at which each one was. The signal handler only fills fixed global arrays,
 * under the tag that KeepUnder has set; names are looked up later, in Hottest, first among
 * exported symbols and then in the symbol table of the file. The arrays, the counter and the
 * signal handler belong to the whole process, so only one sampler may exist at a time.
 */
#include "hot_functions.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <link.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <ucontext.h>

namespace {

constexpr int kSamplesPerSecond = 2000;
// Room for 1,048,576 samples, nearly nine minutes of one busy thread at 2000 a second. Samples
// beyond that are dropped.
constexpr size_t kMostSamples = 1 << 20;

constexpr int kTags = 8;

// Static, because a signal handler must not allocate. A slot in one array belongs with the same
// slot in the other.
std::array<uintptr_t, kMostSamples> g_samples;
std::array<uint8_t, kMostSamples> g_sampleTags;
std::atomic<size_t> g_sampleCount = 0;
std::atomic<int> g_tag = HotFunctionSampler::kNone;
std::atomic<bool> g_inUse = false;

// The program counter that the kernel saved for the interrupted thread. On other architectures it
// is 0, and all samples fall on that one address.
uintptr_t InterruptedAt(void* context)
{
    const mcontext_t& machine = static_cast<const ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return static_cast<uintptr_t>(machine.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return static_cast<uintptr_t>(machine.pc);
#else
    return 0;
#endif
}

void NoteSample(int, siginfo_t*, void* context)
{
    const int tag = g_tag.load(std::memory_order_relaxed);
    if (tag == HotFunctionSampler::kNone)
        return;
    // Threads may be interrupted at once, and the atomic step gives each its own slot without a
    // lock, which a handler could not take. The counter runs on past the end of the arrays, so
    // readers have to clamp it.
    const size_t slot = g_sampleCount.fetch_add(1, std::memory_order_relaxed);
    if (slot < kMostSamples) {
        g_samples[slot] = InterruptedAt(context);
        g_sampleTags[slot] = static_cast<uint8_t>(tag);
    }
}

/// The processor clock of one thread of this process, as the kernel numbers them.
clockid_t ThreadClock(pid_t thread)
{
    // Packs the inverted thread number above three low bits: for thread 100, ~100 is -101, shifted
    // it is -808, and with 4 and 2 set it is -802. The numbers come from /proc, where there is no
    // pthread_t to ask for a clock.
    constexpr clockid_t kPerThread = 4;
    constexpr clockid_t kScheduled = 2;
    constexpr int kClockTypeBits = 3;
    return static_cast<clockid_t>(~static_cast<unsigned>(thread) << kClockTypeBits) | kPerThread | kScheduled;
}

/// A timer on each thread's own processor clock, which interrupts that thread: a timer of the whole process would
/// mostly interrupt a thread that waits, and charge the waiting.
std::vector<timer_t> StartThreadTimers()
{
    constexpr long kNanosecondsPerSample = 1'000'000'000 / kSamplesPerSecond;
    std::vector<timer_t> timers;
    // Lists the threads that exist now; one that starts later gets no timer and is not sampled.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const pid_t thread = std::stoi(task.path().filename());
        sigevent event{};
        event.sigev_notify = SIGEV_THREAD_ID;
        event.sigev_signo = SIGPROF;
        event._sigev_un._tid = thread;
        timer_t timer{};
        if (timer_create(ThreadClock(thread), &event, &timer) != 0)
            continue; // It has ended meanwhile.
        // At 2000 samples a second the interval is 500,000 ns. The first expiry has to be set as
        // well, as a zero there would leave the timer disarmed.
        const itimerspec pace{.it_interval = {0, kNanosecondsPerSample}, .it_value = {0, kNanosecondsPerSample}};
        timer_settime(timer, 0, &pace, nullptr);
        timers.push_back(timer);
    }
    return timers;
}

std::string Demangled(const char* symbol)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(symbol, nullptr, nullptr, &status),
                                                            &std::free);
    // A name that is not mangled, such as that of a C function, fails to demangle and is kept as
    // it is.
    std::string name = status == 0 && plain ? plain.get() : symbol;
    // The arguments make a line too long to read, and overloads seldom share the heat.
    constexpr std::string_view kUnnamed = "(anonymous namespace)::";
    // Has to come before the cut at the parenthesis, which would otherwise fall inside this
    // prefix: ns::(anonymous namespace)::F(int) becomes ns::F, not ns::.
    for (size_t unnamed; (unnamed = name.find(kUnnamed)) != std::string::npos;)
        name.erase(unnamed, kUnnamed.size());
    if (const size_t arguments = name.find('('); arguments != std::string::npos && arguments > 0)
        name.resize(arguments);
    return name;
}

std::string BaseName(const char* path)
{
    const std::string whole = path ? path : "";
    const size_t slash = whole.rfind('/');
    return slash == std::string::npos ? whole : whole.substr(slash + 1);
}

/// Whether the interrupted instruction follows a system call, so that the time went to the kernel.
bool FollowsSystemCall(uintptr_t address)
{
#if defined(__x86_64__)
    constexpr uint8_t kSyscall[] = {0x0F, 0x05};
    // A thread stopped in the kernel resumes just past the instruction that entered it, so the
    // bytes before the address tell. They must be readable, which is why NameOf asks only once
    // dladdr1 has found the address in a loaded file.
    const auto* before = reinterpret_cast<const uint8_t*>(address) - sizeof kSyscall;
    return std::equal(std::begin(kSyscall), std::end(kSyscall), before);
#else
    return false;
#endif
}

/// The functions of one file, from its full symbol table, which also holds those that it does not export.
class SymbolTable {
public:
    // A file that cannot be read, or whose tables reach past its end, adds nothing more, and a
    // stripped one has no such table. Find then comes back empty and NameOf falls back on the
    // file's name.
    explicit SymbolTable(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        if (bytes.size() < sizeof(ElfW(Ehdr)))
            return;
        const auto* header = reinterpret_cast<const ElfW(Ehdr)*>(bytes.data());
        if (header->e_shoff == 0 || header->e_shoff + header->e_shnum * sizeof(ElfW(Shdr)) > bytes.size())
            return;
        m_atFixedAddresses = header->e_type == ET_EXEC;
        const auto* sections = reinterpret_cast<const ElfW(Shdr)*>(bytes.data() + header->e_shoff);
        for (int i = 0; i < header->e_shnum; ++i) {
            const ElfW(Shdr)& table = sections[i];
            if (table.sh_type != SHT_SYMTAB || table.sh_link >= header->e_shnum)
                continue;
            // For a symbol table, sh_link is the index of the section that holds its names.
            const ElfW(Shdr)& names = sections[table.sh_link];
            if (table.sh_offset + table.sh_size > bytes.size() || names.sh_offset + names.sh_size > bytes.size())
                return;
            const auto* symbols = reinterpret_cast<const ElfW(Sym)*>(bytes.data() + table.sh_offset);
            for (size_t j = 0; j < table.sh_size / sizeof(ElfW(Sym)); ++j) {
                const ElfW(Sym)& symbol = symbols[j];
                // Imported functions have size 0 here and are left out. Names are copied into the
                // map, as the file's bytes go when the constructor ends.
                if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && symbol.st_size > 0 && symbol.st_name < names.sh_size)
                    m_functions[symbol.st_value] = {symbol.st_size, bytes.data() + names.sh_offset + symbol.st_name};
            }
        }
    }

    /// Empty where no function holds the address.
    std::string Find(uintptr_t address, uintptr_t loadedAt) const
    {
        const uintptr_t offset = m_atFixedAddresses ? address : address - loadedAt;
        // The first function that starts after the offset; the one before it is the only
        // candidate. With functions at 0x100 of size 0x80 and at 0x200, offset 0x150 is in the
        // first and 0x190 in the gap, which gives an empty name.
        auto after = m_functions.upper_bound(offset);
        if (after == m_functions.begin())
            return {};
        const auto& [start, function] = *std::prev(after);
        return offset < start + function.size ? function.name : std::string();
    }

private:
    struct Function {
        uintptr_t size = 0;
        std::string name;
    };
    std::map<uintptr_t, Function> m_functions; ///< by their offsets into the file's image, or their addresses
    bool m_atFixedAddresses = false;           ///< a program that is not position-independent
};

/// Code that no library holds is what a driver has compiled at run time, such as a software renderer's shaders.
std::string NameOf(uintptr_t address)
{
    Dl_info place{};
    void* entry = nullptr;
    if (!dladdr1(reinterpret_cast<void*>(address), &place, &entry, RTLD_DL_SYMENT))
        return "JIT-compiled code";
    const auto* symbol = static_cast<const ElfW(Sym)*>(entry);
    if (FollowsSystemCall(address))
        return "system calls";
    const auto start = reinterpret_cast<uintptr_t>(place.dli_saddr);
    // dladdr1 gives the nearest exported symbol below the address even if that function has
    // already ended, so its size decides. Without the check, functions that are not exported would
    // be charged to their neighbours.
    if (place.dli_sname && symbol && address >= start && address < start + symbol->st_size)
        return Demangled(place.dli_sname);
    // The program itself goes by the name that it was started with, which may be relative to a folder left since.
    const bool program = !place.dli_fname || place.dli_fname[0] != '/';
    const std::string file = program ? "/proc/self/exe" : place.dli_fname;
    static std::map<std::string, SymbolTable> tables;
    // Reads and parses a file only the first time it is asked for, then keeps its table until the
    // process ends.
    const SymbolTable& table = tables.try_emplace(file, file).first->second;
    const std::string local = table.Find(address, reinterpret_cast<uintptr_t>(place.dli_fbase));
    if (!local.empty())
        return Demangled(local.c_str());
    return program ? BaseName(place.dli_fname) : BaseName(file.c_str());
}

} // namespace

HotFunctionSampler::HotFunctionSampler()
{
    // A throw here leaves the first sampler's flag set, because the destructor does not run for an
    // object that was never completed.
    if (g_inUse.exchange(true))
        throw std::logic_error("one sampler at a time");
    g_sampleCount = 0;
    struct sigaction action {};
    action.sa_sigaction = NoteSample;
    // SA_RESTART lets many system calls go on after the interruption, so the sampled code sees
    // fewer EINTR failures.
    action.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&action.sa_mask);
    // The handler goes in before the timers start, as the default action of SIGPROF ends the
    // process.
    sigaction(SIGPROF, &action, nullptr);
    m_timers = StartThreadTimers();
}

HotFunctionSampler::~HotFunctionSampler()
{
    for (const timer_t timer : m_timers)
        timer_delete(timer);
    g_tag = kNone;
    signal(SIGPROF, SIG_IGN); // One may still be on its way.
    g_inUse = false;
}

void HotFunctionSampler::KeepUnder(int tag)
{
    // Applies to all threads at once. Tags 0 to 7 are kept, and any other value pauses the
    // sampling.
    g_tag = tag >= 0 && tag < kTags ? tag : kNone;
}

std::vector<HotFunction> HotFunctionSampler::Hottest(int tag, size_t count) const
{
    // Grouped by address first, so that the costly lookup runs once for each address and not for
    // each sample.
    std::map<uintptr_t, size_t> byAddress;
    size_t taken = 0;
    for (size_t i = 0; i < std::min(g_sampleCount.load(), kMostSamples); ++i) {
        if (g_sampleTags[i] == tag) {
            ++byAddress[g_samples[i]];
            ++taken;
        }
    }
    std::map<std::string, size_t> byName;
    for (const auto& [address, samples] : byAddress)
        byName[NameOf(address)] += samples;

    std::vector<HotFunction> hottest;
    // A share of the samples under this tag, not of all: 30 out of 120 give 0.25. With no samples
    // the loop does not run, so nothing is divided by zero.
    for (const auto& [name, samples] : byName)
        hottest.push_back({name, static_cast<double>(samples) / static_cast<double>(taken)});
    std::ranges::sort(hottest, std::ranges::greater{}, &HotFunction::share);
    hottest.resize(std::min(count, hottest.size()));
    return hottest;
}

// Joins the list in the order given, with whole percentages, as in "25% Foo, 8% Bar". An empty
// list gives an empty text.
std::string HotFunctionSampler::Describe(const std::vector<HotFunction>& functions)
{
    std::string text;
    for (const HotFunction& function : functions) {
        char share[16];
        std::snprintf(share, sizeof share, "%.0f%% ", function.share * 100);
        text.append(text.empty() ? "" : ", ").append(share).append(function.name);
    }
    return text;
}
