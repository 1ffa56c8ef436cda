/*
 * Collects facts about the kernel, processors, memory, fixed disks and current account from system
 * calls, /proc, /sys and the user database. The reading functions do not depend on one another and
 * keep nothing between calls, so their order is free and a repeated call asks the system again.
 * What cannot be learned is left empty, zero or false, or is missing from the list, and no error
 * is raised.
 */
#include "platform/system_facts.h"

#include "base/text.h"

#include <algorithm>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <pwd.h>
#include <set>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

/// Groups whose members may act as the super-user on the common distributions.
constexpr std::string_view kAdministratorGroups[] = {"sudo", "wheel", "admin"};

/// The files of /proc and /sys tell no size, so they are read to their end.
std::string ReadText(const std::string& path)
{
    // A file that cannot be opened reads as empty text, which `IsRemovable` relies on to notice a
    // missing device.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The value of "key : value" lines.
std::string_view FieldValue(std::string_view line)
{
    const size_t colon = line.find(':');
    return colon == std::string_view::npos ? std::string_view() : TrimChars(line.substr(colon + 1));
}

std::string_view FieldName(std::string_view line)
{
    // Without a colon `find` gives `npos`, and the whole line counts as the name.
    return TrimChars(line.substr(0, line.find(':')));
}

/// "/sys/block/<device>/removable" is 1 for removable media; partitions answer through their disk.
bool IsRemovable(std::string_view device)
{
    std::string name(device.substr(device.rfind('/') + 1));
    // Tries the name as it is and then with up to three characters cut from its end. "nvme0n1p2"
    // has no entry of its own, nor has "nvme0n1p", but "nvme0n1" answers. A device that gives no
    // answer counts as fixed.
    for (int strip = 0; strip < 4 && !name.empty(); ++strip) {
        const std::string flag = ReadText("/sys/block/" + name + "/removable");
        if (!flag.empty())
            return flag.starts_with('1');
        name.pop_back();
    }
    return false;
}

bool InAdministratorGroup(uid_t uid)
{
    const passwd* account = getpwuid(uid);
    if (!account)
        return false;
    int count = 64;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    // `count` goes in as the room and comes out as the number of groups. If 64 were too few, it
    // holds the number needed, and the second call has enough room.
    if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0) {
        groups.resize(static_cast<size_t>(count));
        if (getgrouplist(account->pw_name, account->pw_gid, groups.data(), &count) < 0)
            return false;
    }
    // Drops the unused zeros, which would otherwise be looked up as group 0.
    groups.resize(static_cast<size_t>(count));
    return std::any_of(groups.begin(), groups.end(), [](gid_t id) {
        // A group number need not have an entry in the database.
        const group* entry = getgrgid(id);
        return entry && std::find(std::begin(kAdministratorGroups), std::end(kAdministratorGroups),
                                  std::string_view(entry->gr_name)) != std::end(kAdministratorGroups);
    });
}

} // namespace

KernelFacts ReadKernelFacts()
{
    utsname names{};
    if (uname(&names) != 0)
        return {};
    return {names.sysname, names.release};
}

std::vector<ProcessorFacts> ReadProcessorFacts()
{
    utsname names{};
    const std::string machine = uname(&names) == 0 ? names.machine : "";
    std::vector<ProcessorFacts> processors;
    std::string family, model, stepping, name;
    // Finishes one processor and clears the fields, so that values missing from the next block are
    // not carried over. With "x86_64", 6, 158 and 10 the identifier reads "x86_64 Family 6 Model
    // 158 Stepping 10"; without a family it is the machine name alone.
    const auto close = [&] {
        std::string identifier = machine;
        if (!family.empty())
            identifier += " Family " + family + " Model " + model + " Stepping " + stepping;
        processors.push_back({std::string(TrimChars(identifier)), name});
        family = model = stepping = name = {};
    };
    bool open = false;
    // Held in a variable because the lines are views into it.
    const std::string text = ReadText("/proc/cpuinfo");
    for (const std::string_view line : SplitText(text, "\n")) {
        // "model name" sets the name whenever it appears, while "Processor" and "CPU part" only
        // fill one that is still empty.
        const std::string_view field = FieldName(line);
        if (field == "processor") {
            // A "processor" line starts a block and thereby ends the one before. The last block
            // has no successor and is closed after the loop.
            if (open)
                close();
            open = true;
        } else if (field == "cpu family")
            family = FieldValue(line);
        else if (field == "model")
            model = FieldValue(line);
        else if (field == "stepping")
            stepping = FieldValue(line);
        else if (field == "model name" || (name.empty() && (field == "Processor" || field == "CPU part")))
            name = FieldValue(line);
    }
    if (open)
        close();
    return processors;
}

uint64_t ReadPhysicalMemoryBytes()
{
    struct sysinfo facts {};
    if (sysinfo(&facts) != 0)
        return 0;
    // The total is counted in units of `mem_unit` bytes and is widened before multiplying: 4194304
    // units of 4096 bytes make 16 GiB.
    return uint64_t{facts.totalram} * facts.mem_unit;
}

std::vector<FileSystemFacts> ReadFixedFileSystems()
{
    std::vector<FileSystemFacts> found;
    // A device mounted in several places is listed once, under the first mount point that answers.
    // `std::less<>` allows looking up a view without building a string.
    std::set<std::string, std::less<>> devices;
    const std::string mounts = ReadText("/proc/mounts");
    for (const std::string_view line : SplitText(mounts, "\n")) {
        const std::vector<std::string_view> fields = SplitText(line, " ");
        // Keeps mounts backed by a device file, which leaves out proc, tmpfs and the like. The
        // field count is checked first because a blank line has no second field.
        if (fields.size() < 2 || !fields[0].starts_with("/dev/") || fields[0].starts_with("/dev/loop") ||
            devices.contains(fields[0]) || IsRemovable(fields[0]))
            continue;
        std::string mountPoint(fields[1]);
        // The kernel writes a space in a path as \040, so splitting at spaces is sound:
        // "/media/My\040Disk" becomes "/media/My Disk" only afterwards.
        ReplaceAll(mountPoint, "\\040", " ");
        struct statvfs sizes {};
        if (statvfs(mountPoint.c_str(), &sizes) != 0)
            continue;
        // Noted only after `statvfs` succeeded, so an unreachable mount point does not hide a
        // later one of the same device.
        devices.emplace(fields[0]);
        // Free space is what an ordinary user may fill, without the blocks reserved for the
        // super-user. Both counts are in units of `f_frsize`.
        found.push_back(
            {mountPoint, uint64_t{sizes.f_bavail} * sizes.f_frsize, uint64_t{sizes.f_blocks} * sizes.f_frsize});
    }
    return found;
}

AccountFacts ReadAccountFacts()
{
    AccountFacts facts;
    utsname names{};
    if (uname(&names) == 0)
        facts.computer = names.nodename;
    // The effective user counts, so a program run with changed rights reports the account it acts
    // as.
    const uid_t uid = geteuid();
    if (const passwd* account = getpwuid(uid))
        facts.user = account->pw_name;
    // User 0 needs no group lookup. For others this tells of membership in a group, not of rights
    // the process holds now.
    facts.administrator = uid == 0 || InAdministratorGroup(uid);
    return facts;
}
