#pragma once
// A place in a list as people read it: "1st", "2nd", "3rd", "4th", "11th", "21st".
#include <cstdint>
#include <string>

std::string OrdinalText(int32_t place);
