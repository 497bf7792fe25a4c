#pragma once
// Cleaning of a goods description before a panel shows it: the description's own layout marks become
// line breaks and spaces or go, then the shared text replacements apply.
#include <string>

std::string CleanDescription(const std::string& text);
