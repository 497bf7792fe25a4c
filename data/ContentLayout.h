#pragma once
// Where content lives: the same relative paths on the content server, in the local cache and in the
// application package, so a download saved under the cache folder is found there again. Every name in
// these paths that comes from the server or a file is checked (base::JoinUnder) before it is used.
#include <string_view>

namespace content {

// Frame sheets: "sheets/" + version folder + sheet name + extension (packaged: "sheets/" + name).
inline constexpr std::string_view SheetFolder = "sheets/";
inline constexpr std::string_view SheetExtension = ".fsb";
inline constexpr std::string_view SheetImageExtension = ".bundle";
// Sheet definitions in the package: "defs/" + set name + ".txt".
inline constexpr std::string_view DefinitionFolder = "defs/";
inline constexpr std::string_view DefinitionExtension = ".txt";
// The definition set of the effect sheets, "<set>/<effect code>/<part>": effects find their frame
// timelines like bodies do.
inline constexpr std::string_view EffectSheetSet = "5";
inline constexpr std::string_view EffectSheetPrefix = "5/";
// Images are kept under their own name: the cache path is cache folder + name.
// Map grids in the package: "grids/" + map identifier + ".grid".
inline constexpr std::string_view GridFolder = "grids/";
inline constexpr std::string_view GridExtension = ".grid";
// Map pictures: "maps/" + map name + "/overview.bundle" in the package; tiles
// "maps/" + map name + "/" + row + column + ".tile" below the version path (remote, and in the cache
// below "res/" + version folder) or in the package for packaged maps.
inline constexpr std::string_view MapFolder = "maps/";
inline constexpr std::string_view OverviewFile = "/overview.bundle";
inline constexpr std::string_view TileExtension = ".tile";
inline constexpr std::string_view ResourceFolder = "res/";
// Display offsets: version and list, remote and in the cache.
inline constexpr std::string_view OffsetsVersionFile = "offsets/version.txt";
inline constexpr std::string_view OffsetsListFile = "offsets/list.txt";

}  // namespace content
