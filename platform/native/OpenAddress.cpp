/*
 * Checks that a text is a plain http or https address and passes it to a replaceable opener
 * function. OpenAddress validates first and looks for an opener second, so the address it logs
 * when there is none has already passed the check. The opener's own result is returned unchanged.
 */
#include "platform/native/OpenAddress.h"

#include <cctype>

#include "platform/engine/Debug.h"

namespace native {

namespace {
AddressOpener& Opener() {
    static AddressOpener opener;
    return opener;
}

// Only the text is lowered, so the prefix must be given in lower case. The cast matters because
// tolower is undefined for negative char values.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
}  // namespace

bool IsWebAddress(std::string_view address) {
    size_t rest = 0;
    if (StartsWithNoCase(address, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(address, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    // Compared as unsigned, so bytes from 0x80 up pass; as signed chars they would be negative and
    // fail the 0x20 test.
    for (char c : address)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    // A host must follow the scheme.
    return rest < address.size() && address[rest] != '/' && address[rest] != '?' && address[rest] != '#';
}

bool OpenAddress(std::string_view address) {
    if (!IsWebAddress(address)) {
        // Not echoed: the text may hold anything.
        engine::Debug::LogWarning("an address that is no http or https address was not opened");
        return false;
    }
    AddressOpener& opener = Opener();
    // An empty std::function would throw when called. Passing an empty one to SetAddressOpener
    // brings this state back.
    if (!opener) {
        engine::Debug::Log("cannot open " + std::string(address) + ": no browser on this system");
        return false;
    }
    return opener(std::string(address));
}

void SetAddressOpener(AddressOpener opener) {
    Opener() = std::move(opener);
}

}  // namespace native
