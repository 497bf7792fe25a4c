#pragma once

#include <string>
#include <string_view>

namespace base {

std::string Md5Hex(std::string_view bytes);  // 32 lower-case hex digits

}  // namespace base
