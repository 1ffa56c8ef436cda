#include "platform/network_address.h"

#include "base/format.h"
#include "base/text.h"

#include <ifaddrs.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <span>

namespace {

constexpr std::string_view kLongestAddress = "255.255.255.255";

std::string HexPairs(std::span<const uint8_t> bytes, char separator)
{
    std::string text;
    for (const uint8_t byte : bytes)
        text += separator + FormatText("%02x", byte);
    return text.substr(1);
}

} // namespace

uint32_t ParseDottedAddress(std::string_view text)
{
    if (text.size() > kLongestAddress.size())
        return kNoAddress;
    std::vector<std::string_view> parts = SplitText(text, ".");
    parts.resize(sizeof(uint32_t));
    uint32_t address = 0;
    for (const std::string_view part : parts)
        address = address << 8 | static_cast<uint32_t>(LeadingInt(part));
    return address;
}

std::vector<std::string> ListAdapterAddresses(char separator)
{
    std::vector<std::string> addresses;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0)
        return addresses;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link && link->sll_family == AF_PACKET && link->sll_halen == ETH_ALEN && !(entry->ifa_flags & IFF_LOOPBACK))
            addresses.push_back(HexPairs({link->sll_addr, ETH_ALEN}, separator));
    }
    freeifaddrs(first);
    return addresses;
}
