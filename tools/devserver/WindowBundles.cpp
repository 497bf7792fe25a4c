#include "tools/devserver/WindowBundles.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/media/bundle/BundleWriter.h"

namespace devserver {

int PackWindowBundles(const std::filesystem::path& layouts, const std::filesystem::path& contentRoot, std::string* error) {
    std::error_code ec;
    const std::filesystem::path out = contentRoot / WindowBundleFolder;
    std::filesystem::create_directories(out, ec);
    int written = 0;
    for (auto it = std::filesystem::directory_iterator(layouts, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::vector<uint8_t> text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = it->path().stem().string();
        media::BundleWriteResult bundle = media::WriteBundle({{media::BundleEntryKind::Layout, name, std::move(text)}});
        if (bundle.bytes.empty()) {
            if (error) *error = name + ": " + bundle.error;
            continue;
        }
        std::ofstream file(out / (name + WindowBundleSuffix), std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bundle.bytes.data()), static_cast<std::streamsize>(bundle.bytes.size()));
        if (file) ++written;
    }
    return written;
}

}  // namespace devserver
