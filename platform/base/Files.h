#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// File-system helpers that report failure by their result, never by an exception.
namespace base::files {

bool Exists(const std::filesystem::path& path);
std::optional<std::string> ReadAll(const std::filesystem::path& path);  // the whole file; nullopt on error
// Whether a write waits until its bytes are on the disk before it takes the target's name. A cache
// whose reader checks what it reads need not wait (a wait of milliseconds to tens of them on a busy disk).
enum class Flush { ToDisk, None };
// Writes a temporary file beside the target and renames it over the target, creating missing folders:
// readers see the old content or the new one, never a part.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, Flush flush = Flush::ToDisk);
bool CreateDirectories(const std::filesystem::path& path);  // true when the folder exists afterwards
bool Delete(const std::filesystem::path& path);             // a file or an empty folder; true when it is gone
bool DeleteTree(const std::filesystem::path& path);         // a folder and everything below it
std::vector<std::string> List(const std::filesystem::path& dir);  // plain names of the entries, sorted

}  // namespace base::files

namespace base {

// Joins a plain name under root. The name may hold '/'-separated segments; it is refused (nullopt) when it
// is empty or absolute, has an empty, "." or ".." segment, a backslash, NUL or another control character.
// The joined path, with symbolic links resolved as far as it exists, must also stay inside root.
std::optional<std::filesystem::path> JoinUnder(const std::filesystem::path& root, std::string_view name);

}  // namespace base
