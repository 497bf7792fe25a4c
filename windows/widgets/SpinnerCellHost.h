#pragma once
// What every window that shows spinner icon cells does the same way: fill a cell from the goods
// definition (icon material shared per icon, quality frame), ask the server once for a missing
// definition and poll for it every half second, re-apply icons when the image cache reports one, and
// show the item information for a clicked cell. A host differs only in its requester code.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class InterGoodsTemplate;
class SpinnerIconCell;
class UIAtlas;
namespace engine {
class Material;
class Shader;
}  // namespace engine

class SpinnerCellHost : public engine::MonoBehaviour {
public:
    // The common icon file of a goods definition: prefix, zero-padded icon id, suffix.
    static constexpr std::string_view IconPrefix = "icons/";
    static constexpr std::string_view IconSuffix = ".png";
    // The quality frame sprite prefixes of grades 1 to 5.
    static constexpr std::array<std::string_view, 5> FramePrefixes{"qframe1", "qframe2", "qframe3", "qframe4", "qframe5"};
    static constexpr float RetryDelay = 0.5f;

    struct RetryArgs {
        int32_t ItemId = 0;
        engine::Ref<SpinnerIconCell> Cell;
    };

    static void DescribeMessages(engine::MessageTable& table);

    // The item information popup belongs to the interface manager's side; until it exists there the
    // client installs what shows it. Null: a click is logged.
    static std::function<void(int32_t goodsId)>& ItemInfoHandler();
    // The same popup asked for an item by its name (no goods id).
    static std::function<void(const std::string& itemName)>& ItemInfoByNameHandler();
    // The atlas of the quality frames (the interface manager's); null: the cell's own sprite atlas stays.
    static std::shared_ptr<UIAtlas>& FrameAtlas();

    using MaterialMap = std::map<std::string, std::shared_ptr<engine::Material>>;
    // Icon materials by icon key. The rows of one window share their window's map, so that every cell
    // of an icon draws with one material whichever row it is in.
    std::shared_ptr<MaterialMap> IconMaterials = std::make_shared<MaterialMap>();
    std::vector<engine::Ref<SpinnerIconCell>> ReadyCells;
    std::shared_ptr<engine::Shader> IconShader;

    virtual int32_t NoticeCode() const = 0;

    // Fills the cell for the goods id. Without the definition, sends the one definition request (when
    // asked to) and polls for it. True when the definition was there.
    bool FillCell(const engine::Ref<SpinnerIconCell>& cell, int32_t goodsId, bool requestMissing = true);
    void RetryCell(std::shared_ptr<RetryArgs> args);
    engine::Coroutine RetryCellLater(std::shared_ptr<RetryArgs> args);
    void OnIconReady(std::string fileName);
    void ShowItemInfo(int32_t goodsId);

    static std::string IconKey(const InterGoodsTemplate& goods);
    static std::string IconFile(const InterGoodsTemplate& goods);

protected:
    // A found cell joins ReadyCells; a host that keeps a cell elsewhere overrides it.
    virtual void KeepFoundCell(const engine::Ref<SpinnerIconCell>& cell, bool fromRetry);
    void ApplyIcon(SpinnerIconCell& cell, const std::string& file, const std::string& key);
    // The quality frame and the icon of a cell whose definition is known (hold the goods table's lock).
    void ShowDefinition(SpinnerIconCell& cell, const InterGoodsTemplate& goods);
    // Walks the cells for an arrived icon (OnIconReady over another list).
    void ApplyArrivedIcon(const std::vector<engine::Ref<SpinnerIconCell>>& cells, const std::string& fileName);
};
