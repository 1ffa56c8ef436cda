/*
 * Takes the network node name that `uname` reports and shortens it.
 */
#include "platform/computer_name.h"

#include <sys/utsname.h>

std::string GetComputerNameString()
{
    constexpr size_t kMaxLength = 16;
    utsname system{};
    uname(&system);
    return std::string(system.nodename).substr(0, kMaxLength);
}
