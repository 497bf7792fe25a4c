#pragma once
// Window 70: a picture browser the server drives in three levels: a strip of cells (set A), a scrolling
// list (set B) and one scene cell (set C) with an optional second picture, a turning mark and a detail
// view. Every cell carries a command argument that a tap sends back (0x3404); the server answers with
// the next level's text (panel 32). Pictures are downloaded once into the temporary cache; a version
// number per set and player says when they are stale. A loading mark turns and a light band sweeps the
// window while the scene picture loads.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class CommandSceneCell;
namespace engine {
class GameObject;
class Transform;
struct Vector3;
}  // namespace engine

class CommandSceneWindow : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 70;
    // The window's command channel (its open notice's) and the sets' keys and cell states.
    static std::string_view SceneCommandChannel();
    static constexpr std::string_view StripKey = "strip";
    static constexpr std::string_view ListKey = "list";
    static constexpr std::string_view SceneKey = "scene";
    static constexpr std::string_view DetailKey = "detail";
    static constexpr std::string_view CellStateNormal = "0";
    static constexpr std::string_view CellStateSelected = "1";
    // A scene argument that opens the detail view, and the mark of an argument that is a task link.
    static constexpr std::string_view DetailMarker = "detail";
    static constexpr std::string_view LinkMarker = "link:";
    static constexpr std::string_view StripCellPrefix = "strip";
    static constexpr std::string_view ListCellPrefix = "list";
    static constexpr std::string_view MarkSpritePrefix = "quality_";
    static constexpr std::string_view DetailViewName = "Detail";
    static constexpr std::string_view SweepRoutineName = "Sweep";
    static constexpr std::string_view SweepFinishedName = "ArmSweep";
    static constexpr std::string_view DownloadFailedLine = "command scene: a picture download failed: ";
    static constexpr float SweepFrom = -652.5f;
    static constexpr float SweepTo = 652.5f;
    static constexpr float SweepSeconds = 1.5f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> CellTemplate;
    engine::Ref<engine::Transform> StripRoot;
    engine::Ref<engine::Transform> ListRoot;
    engine::Ref<engine::Transform> SceneRoot;
    std::string CacheFolder;
    std::string LocalFolder;
    engine::Ref<engine::GameObject> Spinner;
    engine::Ref<engine::GameObject> SweepObject;
    std::string PlayerName;
    bool FreshA = true;
    bool FreshB = true;
    bool FreshC = true;
    int32_t SelectedA = -1;
    int32_t SelectedB = -1;
    float SpinnerTimer = 0;
    bool SweepArmed = false;
    bool SpinnerWanted = true;

    // Panel 32 by mode: 99, 100, 0, any other.
    void SyncCachedFiles(std::string text);
    void BuildRowsA(std::string text);
    void BuildRowsB(std::string text);
    void BuildRowsC(std::string text);

    // The opener's step: the loading mark shows and the sweep is armed.
    void ShowLoading();
    void ArmSweep();
    void ResetSelection(std::string setKey);
    // The fresh flag of a set key (false for any other key).
    bool IsFresh(std::string_view setKey) const;
    void HideSpinner();
    // Sends (channel, "", argument).
    void SendArgument(const std::string& argument);
    // Writes picture bytes to the URL's cache file; nothing for a URL without a cache name.
    void StoreInCache(const std::string& url, const std::vector<uint8_t>& bytes) const;

    engine::Coroutine Sweep();
    engine::Coroutine DownloadToCache(std::string url);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    enum Set : size_t { A, B, C };
    void Init();
    void TurnSpinner();
    void RestartSweep();
    // The version check of a build: the set's fresh flag from its stored version.
    void CheckVersion(Set set, const std::string& versionText);
    std::optional<int32_t> StoredVersion(Set set) const;
    void StoreVersion(Set set, const std::string& versionText) const;
    CommandSceneCell* PlaceCell(engine::Transform* parent, engine::Vector3 position, std::string_view name);
};
