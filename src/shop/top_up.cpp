/*
 * Joins a billing host, a fixed path and the percent-encoded login name into one address, or gives
 * an empty string when no usable address comes out.
 */
#include "shop/top_up.h"

#include "base/format.h"
#include "gamedata/game_info.h"
#include "platform/settings.h"

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

} // namespace

std::string PercentEncode(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // A plain char may be negative. The cast keeps the value within 0 to 255, so the byte 0xE9
        // becomes "%E9" and not "%FFFFFFE9".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
            encoded += c;
        else
            encoded += FormatText("%%%02X", byte);
    }
    return encoded;
}

std::string TopUpAddress(std::string_view host, std::string_view accountName)
{
    if (host.empty())
        return {};
    std::string address = std::string(host) + "/FillUp/StartBill.asp?uid=" + PercentEncode(accountName);
    // The limit applies after encoding, where one byte of the name may take three characters. An
    // address of 1023 characters still passes.
    if (address.size() > kMaxTopUpAddress)
        return {};
    return address;
}

std::string PlayerTopUpAddress()
{
    return TopUpAddress(Settings::Get("billing_host", ""), GetGameInfo().user.info.loginName.View());
}
