#pragma once

#include <filesystem>

#include "tools/contentgen/ContentGen.h"

namespace contentgen::testing {

// The demo content under root, as contentgen::Generate writes it. Generating draws and compresses every
// picture, seconds of a sanitizer build's time for each test on the local peer, so the set is generated
// once for each build of a test executable (kept in the build tree beside the suites, with the names it
// lists) and copied from there.
Generated GenerateCopy(const std::filesystem::path& root);

}  // namespace contentgen::testing
