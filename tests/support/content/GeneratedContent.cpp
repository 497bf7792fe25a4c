#include "tests/support/content/GeneratedContent.h"

#include <unistd.h>

#include <fstream>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

namespace contentgen::testing {
namespace fs = std::filesystem;

namespace {
constexpr const char* kList = "names.txt";

// The names a set lists, written beside it; a set whose list is missing or unreadable is made again.
bool ReadList(const fs::path& folder, Generated* out) {
    std::ifstream in(folder / kList);
    std::string kind, name;
    bool ended = false;
    while (in >> kind) {
        if (kind == "end") {
            ended = true;
            break;
        }
        if (!(in >> name)) return false;
        if (kind == "sheet") out->sheets.push_back(name);
        else if (kind == "icon") out->icons.push_back(name);
        else return false;
    }
    return ended;
}

void WriteList(const fs::path& folder, const Generated& generated) {
    std::ofstream out(folder / kList);
    for (const auto& name : generated.sheets) out << "sheet " << name << "\n";
    for (const auto& name : generated.icons) out << "icon " << name << "\n";
    out << "end\n";
    if (!out) throw std::runtime_error("cannot write " + (folder / kList).string());
}

// This executable's set: named by the executable and its build, so a rebuilt generator makes a new one.
// Suites of one executable run side by side: each makes the set in a folder of its own and moves it in
// place whole; one that finds the place taken uses the set there.
fs::path SharedSet() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto built = fs::last_write_time(exe, ec);
    if (ec) return {};
    const fs::path root = fs::path(CELLREALM_CONTENT_CACHE);
    const std::string stem = exe.filename().string() + "-" + std::to_string(std::hash<std::string>{}(exe.string()));
    const fs::path set = root / (stem + "-" + std::to_string(built.time_since_epoch().count()));
    if (fs::exists(set / kList, ec)) return set;
    fs::create_directories(root, ec);
    const fs::path making = root / ("making-" + std::to_string(::getpid()));
    fs::remove_all(making, ec);
    const Generated generated = Generate(making / "content");
    WriteList(making, generated);
    fs::rename(making, set, ec);
    if (ec) fs::remove_all(making, ec);  // another suite moved its set in first
    // Sets of this executable's earlier builds go.
    for (const auto& entry : fs::directory_iterator(root, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path() != set && name.rfind(stem + "-", 0) == 0) fs::remove_all(entry.path(), ec);
    }
    return set;
}
}  // namespace

Generated GenerateCopy(const fs::path& root) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    const fs::path set = SharedSet();
    Generated out;
    if (set.empty() || !ReadList(set, &out)) return Generate(root);
    const fs::path from = set / "content";
    fs::create_directories(root);
    fs::copy(from, root, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    out.package = root / "package";
    out.server = root / "server";
    out.resources = root / "resources";
    return out;
}

}  // namespace contentgen::testing
