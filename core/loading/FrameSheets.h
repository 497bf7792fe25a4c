#pragma once
// The stores, caches and handles that share loaded frame sheets, the sheet definitions (how many
// directions, frames and animation steps a sheet has) and the scene's sheet objects. Main thread only.
//
// Stores and caches are held by shared_ptr (their load completions hold them weakly) and are unusable
// after Clear; the scene and map code make new ones.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/loading/LoadRequest.h"
#include "data/ContentLayout.h"
#include "platform/engine/Ref.h"

class FrameSheet;
class SceneSheets;
class tk2dSpriteCollection;
namespace engine {
class Asset;
}

class FrameSheetStore : public std::enable_shared_from_this<FrameSheetStore> {
public:
    using SheetTable = std::map<std::string, std::shared_ptr<FrameSheet>>;

    explicit FrameSheetStore(std::shared_ptr<FrameSheetStore> fallback = nullptr);

    std::unique_ptr<SheetTable> Sheets;  // null after Clear
    std::shared_ptr<FrameSheetStore> Fallback;
    int32_t Requested = 0;  // downloads queued
    int32_t Finished = 0;   // downloads saved

    std::shared_ptr<FrameSheet> Load(const std::string& name, bool toFallback);
    std::shared_ptr<FrameSheet> LoadPackaged(const std::string& name, bool toFallback);
    std::shared_ptr<FrameSheet> LoadPackagedWithCallback(const std::string& name, bool toFallback, LoadCallback onImageReady);
    void Remove(const std::string& name);
    void Clear();

    struct SheetDownloadJob {
        std::string RelativePath;
        std::string Name;
        std::shared_ptr<FrameSheet> Sheet;
    };
    void OnSheetDownloaded(const std::vector<uint8_t>& bytes, const std::shared_ptr<SheetDownloadJob>& job);
    void OnSheetFailed(const std::shared_ptr<SheetDownloadJob>& job);
    void OnPackagedSheetLoaded(const std::vector<uint8_t>& bytes, const std::shared_ptr<FrameSheet>& sheet);

    // "sheets/" + version folder + name + sheet extension, relative to the cache folder and the server.
    static std::string RelativePath(const std::string& name);

private:
    std::shared_ptr<FrameSheet> QueueDownload(SheetTable& table, const std::string& name, const std::string& localPath,
                                              const std::string& relative);
    std::shared_ptr<FrameSheet> QueuePackaged(SheetTable& table, const std::string& name, LoadCallback onImageReady);
};

struct SheetDefinition {
    int32_t DirectionCount = 0;
    int32_t FrameCount = 0;
    int32_t StepCount = 0;
    std::vector<int32_t> Timeline;  // 128 entries: the frame column shown at each animation step
};

using SheetCallback = std::function<void()>;

class SheetDefinitionTable : public std::enable_shared_from_this<SheetDefinitionTable> {
public:
    static constexpr int32_t TimelineLength = 128;
    static constexpr int32_t MaxDirections = 8;
    static constexpr int32_t MaxFrameColumns = 10;
    // Before parsing, this sequence is replaced by ReplaceWith; '#' starts a comment entry.
    static constexpr std::string_view ReplaceSequence = "\r\n";
    static constexpr std::string_view ReplaceWith = "";
    static constexpr char CommentMarker = '#';
    static constexpr char KeySeparator = '_';

    using Set = std::map<std::string, SheetDefinition>;
    std::map<std::string, Set> Sets;

    // Queues the packaged definition text "defs/<name>.txt".
    void Load(const std::string& name, SheetCallback callback);
    // Builds the set named by the last '/'-part of path and stores it. A malformed number, missing hold
    // counts, more than 128 steps, more than 8 directions or 10 frame columns is a data error: false,
    // and nothing is stored.
    bool Parse(const std::string& path, const std::string& text);
    // "set/model/action"; a model without an entry falls back to its thousand's group.
    const SheetDefinition* Lookup(const std::string& path) const;

    struct DefinitionLoadContext {
        std::string Name;
        SheetCallback Callback;
    };
    void OnDefinitionLoaded(const std::vector<uint8_t>& bytes, const std::shared_ptr<DefinitionLoadContext>& context);
};

class FrameSheetHandle {
public:
    FrameSheetHandle(std::shared_ptr<FrameSheetStore> store, std::string name, const SheetDefinitionTable* definitions,
                     bool packaged);

    std::shared_ptr<FrameSheetStore> Store;
    std::string Name;
    std::shared_ptr<FrameSheet> Sheet;
    int32_t DirectionCount = 0;
    int32_t FrameCount = 0;
    int32_t StepCount = 0;
    std::optional<std::vector<int32_t>> Timeline;
    bool LoadEagerly = false;

    // direction * 10 + the step's frame column; -1 without a timeline.
    int32_t FrameFor(int32_t direction, int32_t step) const;
    // The sheet's sprite collection once its image has arrived; none until then.
    engine::Ref<tk2dSpriteCollection> GetImage();
    engine::Ref<tk2dSpriteCollection> GetPackagedImage();
    bool IsLoaded() const;
    int32_t GetBaseOffset();
    bool GetFrameIndex(int32_t direction, int32_t step, int32_t, int32_t);
    void Reset();
};

class FrameSheetCache {
public:
    std::unique_ptr<std::map<std::string, std::shared_ptr<FrameSheetHandle>>> Handles =
        std::make_unique<std::map<std::string, std::shared_ptr<FrameSheetHandle>>>();
    std::shared_ptr<FrameSheetStore> Store;
    std::shared_ptr<FrameSheetCache> Fallback;
    std::weak_ptr<SceneSheets> Owner;

    void Link(std::shared_ptr<FrameSheetStore> store, std::shared_ptr<FrameSheetCache> fallback,
              std::weak_ptr<SceneSheets> owner);
    std::shared_ptr<FrameSheetHandle> GetOrCreate(const std::string& name, bool packaged);
    void Remove(const std::string& name);
    void Clear();
};

// The sheet objects of a scene: a store, a cache, the definitions, and the start-up sequence (the base
// sheet, then the definition sets; after the fourth set LoadEvents::SheetDefinitionsReady is raised).
class SceneSheets : public std::enable_shared_from_this<SceneSheets> {
public:
    static constexpr std::string_view BaseSheetName = "ui/base";
    // The area banner's picture: one frame, "0", drawn stretched to the banner's size.
    static constexpr std::string_view BannerSheetName = "ui/banner";
    static constexpr std::array<std::string_view, 5> DefinitionSets{"1", "2", "3", "4", content::EffectSheetSet};

    // Builds, links and starts.
    static std::shared_ptr<SceneSheets> Create(std::string ignored, std::string text1, std::string text2);

    std::string Text1;
    std::string Text2;
    std::shared_ptr<FrameSheetStore> Store;
    std::shared_ptr<FrameSheetCache> Cache;
    std::shared_ptr<SheetDefinitionTable> Definitions;
    std::shared_ptr<FrameSheet> BaseSheet;
    std::shared_ptr<FrameSheet> BannerSheet;
    int32_t DefinitionsDone = 0;

    void OnBaseSheetReady();
    void OnDefinitionsLoaded();

private:
    void Start();
};
