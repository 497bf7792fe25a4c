#include "tools/devserver/WindowBundles.h"

#include <vector>

#include "platform/base/Files.h"
#include "platform/media/bundle/BundleWriter.h"
#include "platform/ui/layout/UILayoutInstance.h"

namespace devserver {

int PackWindowBundles(const std::filesystem::path& layouts, const std::filesystem::path& contentRoot, std::string* error) {
    std::error_code ec;
    const std::filesystem::path out = contentRoot / WindowBundleFolder;
    std::filesystem::create_directories(out, ec);
    int written = 0;
    for (auto it = std::filesystem::directory_iterator(layouts, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        const std::string name = it->path().stem().string();
        const auto read = base::files::ReadAll(it->path());
        if (!read) {
            if (error) *error = name + ": not readable";
            continue;
        }
        // A layout that instances another is packed expanded: the bundle carries the whole tree.
        std::string why;
        const auto expanded = uilayout::ExpandInstances(*read, name, uilayout::FolderSource(layouts), &why);
        if (!expanded) {
            if (error) *error = why;
            continue;
        }
        std::vector<uint8_t> text(expanded->begin(), expanded->end());
        media::BundleWriteResult bundle = media::WriteBundle({{media::BundleEntryKind::Layout, name, std::move(text)}});
        if (bundle.bytes.empty()) {
            if (error) *error = name + ": " + bundle.error;
            continue;
        }
        const std::string_view bytes(reinterpret_cast<const char*>(bundle.bytes.data()), bundle.bytes.size());
        if (base::files::WriteAtomic(out / (name + WindowBundleSuffix), bytes)) ++written;
        else if (error) *error = name + ": not written";
    }
    return written;
}

}  // namespace devserver
