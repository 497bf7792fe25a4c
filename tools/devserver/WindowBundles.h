#pragma once
// Window bundles for the content server: every layout of a folder (assets/layouts) packed as a bundle
// whose main entry is the layout, under <content>/windows/<name>.window.pack, where the client asks for
// it when its package data address points at the content server.
#include <filesystem>
#include <string>

namespace devserver {

inline constexpr const char* WindowBundleFolder = "windows";
inline constexpr const char* WindowBundleSuffix = ".window.pack";

// Returns how many bundles were written; a layout that cannot be read is skipped with its reason in
// *error (the last one).
int PackWindowBundles(const std::filesystem::path& layouts, const std::filesystem::path& contentRoot,
                      std::string* error = nullptr);

}  // namespace devserver
