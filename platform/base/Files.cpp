/*
 * Wraps POSIX calls and std::filesystem so that a file-system error comes back as a result value.
 * WriteAtomic makes the folder with CreateDirectories, fills a temporary file through WriteWhole
 * and renames it into place. JoinUnder checks a name first as text, segment by segment, and then
 * as a resolved path. The one piece of shared state is the counter in the temporary names.
 */
#include "platform/base/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace base::files {

namespace fs = std::filesystem;

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::optional<std::string> ReadAll(const fs::path& path) {
    std::error_code error;
    if (fs::is_directory(path, error)) return std::nullopt;
    // Plain reads: a stream takes a read error for the end of the file and hands back a part as the whole.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string content;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // Zero means the end of the file, so an empty file gives an empty string and not nullopt.
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        content.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return content;
}

namespace {

bool WriteWhole(int fd, std::string_view bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // write may take fewer bytes than it was offered: if it takes 6 of 10, the next round
        // offers the 4 from offset 6.
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteAtomic(const fs::path& path, std::string_view bytes, Flush flush) {
    static std::atomic<unsigned> counter{0};
    if (path.filename().empty()) return false;
    const fs::path folder = path.parent_path();
    if (!folder.empty() && !CreateDirectories(folder)) return false;
    fs::path temporary = path;
    // The process id and the counter keep two writers of one target from filling the same
    // temporary file.
    temporary += fmt::format(".tmp-{}-{}", ::getpid(), counter.fetch_add(1));
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The flush has to come before the rename, or a crash could leave the target's name on bytes
    // that never reached the disk.
    const bool ok = WriteWhole(fd, bytes) && (flush == Flush::None || ::fsync(fd) == 0);
    // close comes first in the test so that the descriptor is released even when the write failed;
    // close can also report a write error of its own.
    if (::close(fd) != 0 || !ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories returns false for a folder that was already there, so the answer comes
    // from looking at the path.
    return fs::is_directory(path, error);
}

bool Delete(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    // symlink_status looks at the link itself, so a link whose target is missing still counts as
    // present.
    return !fs::exists(fs::symlink_status(path, error));
}

bool DeleteTree(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);
    return !fs::exists(fs::symlink_status(path, error));
}

std::vector<std::string> List(const fs::path& dir) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace base::files

namespace base {

namespace fs = std::filesystem;

namespace {

bool PlainSegment(std::string_view segment) {
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (const char ch : segment) {
        // Where char is signed, bytes from 0x80 up would be negative and fail the 0x20 test, which
        // would refuse UTF-8 names.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F || c == '\\') return false;
    }
    return true;
}

// True when path equals root or lies below it (both absolute and normal).
bool Inside(const fs::path& root, const fs::path& path) {
    // Compares whole path elements, so "/data2" is not inside "/data".
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // the trailing empty element of "dir/"
        if (p == path.end() || *r != *p) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> JoinUnder(const fs::path& root, std::string_view name) {
    if (name.empty() || name.front() == '/' || root.empty()) return std::nullopt;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        const std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? slash : slash - start);
        // "a//b" and "a/" both yield an empty segment and are refused here.
        if (!PlainSegment(segment)) return std::nullopt;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    const fs::path joined = root / fs::path(std::string(name));
    std::error_code error;
    const fs::path realRoot = fs::weakly_canonical(fs::absolute(root, error), error);
    if (error) return std::nullopt;
    const fs::path realJoined = fs::weakly_canonical(fs::absolute(joined, error), error);
    if (error) return std::nullopt;
    if (!Inside(realRoot, realJoined) || realJoined == realRoot) return std::nullopt;
    return joined;
}

}  // namespace base
