#pragma once
// Generates a small consistent content set: the application package (two map grids, the maps' overviews,
// the base sheet, the sheet definitions) and the content server's folder (the map's tiles, sheets with
// their images, icons, the display offset version and list). Everything is made from code, so nothing
// binary is kept in the repository.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace contentgen {

struct Options {
    std::string mapName = "meadow";
    int32_t widthCells = 60;   // 2880 pixels: 3 columns of 1024-pixel tiles
    int32_t heightCells = 40;  // 1280 pixels: 2 rows
    // A second, smaller map (none when the name is empty): 1440 x 640 pixels, 2 columns of tiles, 1 row.
    std::string secondMapName = "glade";
    int32_t secondWidthCells = 30;
    int32_t secondHeightCells = 20;
    std::string versionFolder = "v1";  // without the trailing '/'
    int32_t offsetsVersion = 7;
    int32_t tilePixels = 512;  // texture size of a half-resolution tile
};

struct Generated {
    std::filesystem::path package;  // the application package's data
    std::filesystem::path server;   // the content server's folder
    std::vector<std::string> sheets;  // sheet names on the server
    std::vector<std::string> icons;   // image names on the server
    std::filesystem::path resources;  // the client's Resources folder (the sound clips)
};

// Writes into root/package, root/server and root/resources; throws std::runtime_error when a file cannot be written.
Generated Generate(const std::filesystem::path& root, const Options& options = {});

// The client's sound clips, by resource path without extension ("Sounds/area/arena_crowd"): short
// synthesized tones and noise bursts, one for each clip the sound players and their callers load.
const std::vector<std::string>& SoundClipPaths();
// Writes every clip of SoundClipPaths() as a WAV file under `resources` (a Resources folder).
void WriteSoundClips(const std::filesystem::path& resources);
// A 16-bit mono WAV of `seconds`: a tone of `hertz` that fades out, or a noise burst when hertz is 0.
std::vector<uint8_t> ToneWav(double hertz, double seconds, uint32_t seed = 1);

// Building blocks, also used by tests for files of their own.
// The return banner's background picture (a PNG): a meadow under hills, by day or at dusk.
std::vector<uint8_t> BannerBackground(int width, int height, bool dusk);

struct GridCell {
    int16_t value1 = 0;
    uint16_t value2 = 0;
    int16_t value4 = 0;
    uint16_t value5 = 0;
    uint8_t mark = 0;
};
// A grid file; cells column by column (x outer, y inner), width * height of them.
std::vector<uint8_t> GridFile(int32_t width, int32_t height, const std::vector<GridCell>& cells);
struct SheetFrame {
    int16_t x = 0;
    int16_t y = 0;
    int32_t a = 0;
    int32_t b = 0;
};
std::vector<uint8_t> SheetFile(int32_t headerA, int32_t headerB, const std::vector<SheetFrame>& frames);
// An asset bundle whose main asset is a solid-colour PNG image of the given size.
std::vector<uint8_t> ImageBundle(const std::string& name, int width, int height, uint32_t rgba);
std::vector<uint8_t> Png(int width, int height, uint32_t rgba);
// A sheet image bundle: its main asset is a sprite collection with one 16-pixel sprite per frame (named
// by the frame number, ten to a row) on a solid-colour image entry "<name>.png".
std::vector<uint8_t> SheetImageBundle(const std::string& name, int frames, uint32_t rgba);
// The same with cells of the given size, each pixel painted by frame and position in its cell (x from the
// left, y from the bottom) as RGBA.
std::vector<uint8_t> SheetImageBundle(const std::string& name, int frames, int cellWidth, int cellHeight,
                                      const std::function<uint32_t(int frame, int x, int y)>& paint);

}  // namespace contentgen
