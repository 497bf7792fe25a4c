#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Deployment settings (service addresses, keys, masks). Sources, strongest first:
//   1. values set by tests (SetForTest);
//   2. the environment: CELLREALM_<key upper-cased, '.' and '-' → '_'>, e.g. session.headerMask →
//   CELLREALM_SESSION_HEADERMASK;
//   3. the JSON file named by the environment variable CELLREALM_SETTINGS: a key is looked up as a member of
//   that
//      name, then as a path of nested objects split at '.'.
// Values are never logged: they may be secrets.
namespace base::settings {

std::optional<std::string> Find(std::string_view key);
std::string GetString(std::string_view key, std::string_view fallback);
// Decimal, or hexadecimal with 0x; a value that is not a number within 64 bits gives the fallback.
int64_t GetInt(std::string_view key, int64_t fallback);

void SetForTest(std::string_view key, std::string_view value);
void ResetForTest();  // drops test values and reads the file again on next use

}  // namespace base::settings
