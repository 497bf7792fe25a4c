/*
 * Turns a mangled type name into the short class name used in logs.
 */
#include "platform/engine/ClassInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string ClassInfo::Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    // Logs name classes without their namespaces.
    if (name.find('<') == std::string::npos) {
        // engine::Transform becomes Transform. Template names stay whole, since their last "::"
        // may lie inside an argument.
        size_t colon = name.rfind("::");
        if (colon != std::string::npos) name.erase(0, colon + 2);
    }
    return name;
}

}  // namespace engine
