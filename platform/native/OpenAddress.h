#pragma once
// Hands a web address to the system's browser.
#include <functional>
#include <string>
#include <string_view>

namespace native {

// True for an http or https address with a host and no spaces or control characters: the only
// addresses ever handed on, so no text can reach another scheme or a command line.
bool IsWebAddress(std::string_view address);

// Opens the address in the browser; false (logged) for an address that is not a web address or when
// the system has no browser to hand it to.
bool OpenAddress(std::string_view address);

// What opens addresses on this system; by default there is none. Hosts with a browser (and tests) set
// one; it only ever sees web addresses.
using AddressOpener = std::function<bool(const std::string& address)>;
void SetAddressOpener(AddressOpener opener);

}  // namespace native
