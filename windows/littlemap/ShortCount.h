#pragma once
// A goods count short enough for one line of a goods cell. The server's counts are grouped by ten
// thousands and hundred millions, and what lies below the unit shown is dropped; the same amount is
// written here as thousands and millions: 45,678 reads "40k", 123,456,789 reads "123.45M".
#include <cstdint>
#include <string>

namespace short_count {

std::string Text(int64_t count);

}  // namespace short_count
