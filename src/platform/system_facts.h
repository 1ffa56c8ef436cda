// What the system says about the machine, as plain records; client/tools/system_info.h turns them into texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct KernelFacts {
    /// The kernel's name and its release, as "Linux" and "6.1.0-18-amd64".
    std::string name;
    std::string release;
};

struct ProcessorFacts {
    /// The architecture with the family, model and stepping where the system tells them.
    std::string identifier;
    std::string name;
};

struct FileSystemFacts {
    /// Where it is mounted.
    std::string mountPoint;
    uint64_t freeBytes = 0;
    uint64_t totalBytes = 0;
};

struct AccountFacts {
    std::string computer;
    /// Empty where the machine belongs to no domain.
    std::string domain;
    std::string user;
    /// The super-user, or a member of a group that may act as it.
    bool administrator = false;
};

KernelFacts ReadKernelFacts();
/// One for each processor that the system counts.
std::vector<ProcessorFacts> ReadProcessorFacts();
/// 0 if unknown.
uint64_t ReadPhysicalMemoryBytes();
/// The file systems on block devices that are not removable, in mount order, each device once.
std::vector<FileSystemFacts> ReadFixedFileSystems();
AccountFacts ReadAccountFacts();
