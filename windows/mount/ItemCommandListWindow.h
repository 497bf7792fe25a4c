#pragma once
// Window 77: the server's list of entries (name and id) with a title; picking one asks the server for
// its detail by a text command and shows the answer as a description and groups of goods cells, each
// opening the item information when tapped. Answers are kept per entry, so a second pick shows at once.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MessageArg.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class CommandRewardCell;
class UIGrid;
class UILabel;
class UIPanel;
class UIScrollPanel;
class UISprite;
class UITexture;
namespace engine {
class BoxCollider;
}

// One entry button of the list.
class CommandListEntry : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    engine::Ref<engine::GameObject> Window;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UISprite> Background;
    int32_t EntryId = 0;
    void OnClick();
};

// A titled row of goods cells.
class CommandGroupLine : public engine::MonoBehaviour {
public:
    static void RegisterLayout();
    engine::Ref<UILabel> Title;
    engine::Ref<UIGrid> Grid;
};

// One goods cell of a detail: icon, count, a spinner while the icon is missing, the quality frame.
class CommandRewardCell : public engine::MonoBehaviour {
public:
    static constexpr float SpinStep = 0.04f;
    static constexpr float SpinDegrees = 25.0f;
    static constexpr std::string_view FrameSeparator = "_";
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    engine::Ref<engine::GameObject> Window;
    engine::Ref<UITexture> Icon;
    engine::Ref<UILabel> CountLabel;
    engine::Ref<engine::GameObject> Spinner;
    engine::Ref<UISprite> Decoration;
    std::string DecorationName;
    int32_t IconId = 0;
    int32_t GoodsId = 0;
    bool DecorationOn = false;
    int DecorationFrame = 0;
    float DecorationTimer = 0;
    float SpinnerTimer = 0;
    float DecorationFrameTime = 0.25f;
    void OnClick();
    void PlayClick();
    // 2 or more shows the number, 1 or less nothing, a text that is not a number (or 0) as it stands.
    void SetCount(std::string text);

protected:
    void Start() override;
    void Update() override;
};

class ItemCommandListWindow : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 77;
    static constexpr int32_t IconNoticeCode = 14850;
    static constexpr std::string_view CommandText = "itemlist";
    static constexpr std::string_view EntrySuffix = "Entry";
    static constexpr std::string_view LineSuffix = "Line";
    static constexpr std::string_view CellSuffix = "Cell";
    static constexpr std::string_view SelectedSprite = "row_selected";
    static constexpr std::string_view NormalSprite = "row";
    static constexpr std::string_view IconPrefix = "icons/";
    static constexpr std::string_view IconSuffix = ".png";
    static constexpr std::string_view LayoutRoutine = "CommandLayoutRoutine";
    static constexpr std::string_view DefinitionRoutine = "DefinitionWaitRoutine";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<engine::GameObject> EntryTemplate, LineTemplate, CellTemplate;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<UILabel> DescriptionLabel;
    engine::Ref<UIPanel> DescriptionPanel;
    engine::Ref<UIScrollPanel> ContentScroll;
    std::string IconShader = "Sprites/Default";
    engine::Ref<UIGrid> EntryGrid;
    engine::Ref<UIGrid> ContentTable;
    engine::Ref<engine::GameObject> Highlight;
    engine::Ref<engine::GameObject> Content;
    engine::Ref<engine::GameObject> Spinner;
    // Behind the gifts where the list shows them: a drag between two gifts scrolls the list too.
    engine::Ref<engine::GameObject> DragArea;

    std::map<int32_t, std::string> DetailCache;
    std::vector<engine::Ref<CommandListEntry>> Entries;
    std::vector<engine::Ref<engine::GameObject>> Lines, Cells, LinePool, CellPool;
    std::vector<engine::Ref<CommandRewardCell>> IconWait, DefinitionWait;
    engine::Ref<UIPanel> ContentPanel;
    float SpinnerTimer = 0;
    int32_t CurrentId = 0;
    bool ListBuilt = false;
    int32_t PendingAnswers = 0;
    int DescriptionLines = 0;

    // A table (the first opening: sub-code and text) or a window command.
    void OpenArg(engine::MessageArg arg);
    void Open(int32_t mode, const std::string& text);
    void SelectEntry(int32_t id);
    void OnIconReady(std::string key);
    void ShowItemInfo(int32_t goodsId);
    void PostWindowEvent();
    void SendViewRequest();
    void PlayClick();
    std::string IconKey(int32_t iconId) const;

protected:
    void Start() override;
    void Update() override;

private:
    // Presses and drags on the object go to the gift list, which scrolls inside its clip.
    void RelayDrags(engine::GameObject& object);
    void MarkEntry();
    void BuildDetail(const std::string& text);
    void ApplyDefinition(CommandRewardCell& cell);
    bool ApplyIcon(CommandRewardCell& cell);
    engine::Coroutine CommandLayoutRoutine();
    engine::Coroutine DefinitionWaitRoutine();
};
