// bundlepack: packs an asset bundle from files, or lists one.
//
//   bundlepack OUTPUT ENTRY...     ENTRY is KIND:NAME=FILE (kind image, text, sprites, atlas, audio,
//                                  layout) or prefab:NAME=FACTORY; the first entry is the main asset.
//                                  A layout that instances another finds it beside its file and is
//                                  packed expanded, so that the bundle carries the whole tree.
//   bundlepack --list BUNDLE

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Files.h"
#include "platform/media/bundle/BundleReader.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/ui/layout/UILayoutInstance.h"

namespace {

// A failed read gives nullopt rather than an empty vector, so callers must test the optional and
// not the size.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    const auto text = base::files::ReadAll(path);
    if (!text) return std::nullopt;
    return std::vector<uint8_t>(text->begin(), text->end());
}

// Returns the exit code 2 so that main can pass it straight on. Malformed entries exit with 2 as
// well, while failures in reading, expanding, packing or writing exit with 1.
int Usage() {
    std::fprintf(stderr,
                 "usage: bundlepack OUTPUT KIND:NAME=FILE... (kinds: image text sprites atlas audio layout)\n"
                 "                        prefab:NAME=FACTORY\n"
                 "       bundlepack --list BUNDLE\n");
    return 2;
}

int List(const std::string& path) {
    auto bytes = ReadFile(path);
    if (!bytes) {
        std::fprintf(stderr, "bundlepack: cannot read %s\n", path.c_str());
        return 1;
    }
    media::BundleReadResult bundle = media::ReadBundle(*bytes);
    if (!bundle.ok()) {
        std::fprintf(stderr, "bundlepack: %s: %s\n", path.c_str(), bundle.error.c_str());
        return 1;
    }
    for (const media::BundleEntry& entry : bundle.entries) {
        if (entry.kind == media::BundleEntryKind::Prefab) {
            // A prefab's data is its factory name with no terminating zero, so the precision has
            // to bound the print: 5 bytes of data print 5 characters.
            std::printf("%s\t%s\t-> %.*s\n", media::BundleKindName(entry.kind), entry.name.c_str(),
                        static_cast<int>(entry.data.size()), reinterpret_cast<const char*>(entry.data.data()));
        } else {
            std::printf("%s\t%s\t%zu bytes\n", media::BundleKindName(entry.kind), entry.name.c_str(),
                        entry.data.size());
        }
    }
    return 0;
}

}  // namespace

// Entries are gathered in argument order, and the output is touched only after every input has
// been read and the bundle packed. A bad argument or unreadable file therefore leaves an existing
// output as it was.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--list") return List(args[1]);
    // A leading "--" that was not accepted above ends here, including --list with no bundle or
    // with extra arguments, so an option is not taken for an output path.
    if (args.size() < 2 || args[0].rfind("--", 0) == 0) return Usage();

    std::vector<media::BundleEntry> entries;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        size_t colon = arg.find(':');
        // The search for '=' starts at the colon, and the first one found ends the name. In
        // "image:logo=art/a=b.png" the colon is at 5 and the equals sign at 10, so the name is the
        // 4 characters "logo" and the value is "art/a=b.png". A name can thus hold a colon but no
        // '='. The start of 0 merely serves an argument without a colon, which the next test
        // rejects.
        size_t equals = arg.find('=', colon == std::string::npos ? 0 : colon);
        if (colon == std::string::npos || equals == std::string::npos) {
            std::fprintf(stderr, "bundlepack: expected KIND:NAME=VALUE, got \"%s\"\n", arg.c_str());
            return 2;
        }
        auto kind = media::BundleKindFromName(arg.substr(0, colon));
        if (!kind) {
            std::fprintf(stderr, "bundlepack: unknown kind in \"%s\"\n", arg.c_str());
            return 2;
        }
        media::BundleEntry entry;
        entry.kind = *kind;
        entry.name = arg.substr(colon + 1, equals - colon - 1);
        std::string value = arg.substr(equals + 1);
        if (entry.kind == media::BundleEntryKind::Prefab) {
            // The value is no path here: the factory name itself becomes the data, and no file is
            // opened.
            entry.data.assign(value.begin(), value.end());
        } else {
            auto bytes = ReadFile(value);
            if (!bytes) {
                std::fprintf(stderr, "bundlepack: cannot read %s\n", value.c_str());
                return 1;
            }
            entry.data = std::move(*bytes);
            if (entry.kind == media::BundleEntryKind::Layout) {
                std::string error;
                // A copy of the layout's text, because entry.data is overwritten with the expanded
                // text below.
                const std::string text(entry.data.begin(), entry.data.end());
                const auto expanded = uilayout::ExpandInstances(
                    text, value, uilayout::FolderSource(std::filesystem::path(value).parent_path()), &error);
                if (!expanded) {
                    std::fprintf(stderr, "bundlepack: %s\n", error.c_str());
                    return 1;
                }
                entry.data.assign(expanded->begin(), expanded->end());
            }
        }
        entries.push_back(std::move(entry));
    }

    media::BundleWriteResult packed = media::WriteBundle(entries);
    if (!packed.ok()) {
        std::fprintf(stderr, "bundlepack: %s\n", packed.error.c_str());
        return 1;
    }
    // The view carries an explicit length, so zero bytes inside the bundle do not cut the output
    // short.
    if (!base::files::WriteAtomic(args[0], std::string_view(reinterpret_cast<const char*>(packed.bytes.data()), packed.bytes.size()))) {
        std::fprintf(stderr, "bundlepack: cannot write %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}
