// The address of the cookie top-up page, which the system's browser opens.
#pragma once

#include <string>
#include <string_view>

/// The longest address that is handed to the browser.
constexpr size_t kMaxTopUpAddress = 1023;

/// "%XX" for every byte of the text but letters, digits and "-._~".
std::string PercentEncode(std::string_view text);

/// The host followed by "/FillUp/StartBill.asp?uid=" and the encoded account name. Empty, so that nothing opens, for
/// an empty host and for an address longer than kMaxTopUpAddress.
std::string TopUpAddress(std::string_view host, std::string_view accountName);

/// The same for the host of the setting "billing_host" and the player's account.
std::string PlayerTopUpAddress();
