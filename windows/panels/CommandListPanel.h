#pragma once
// Tab 5 of the tabbed window: a server-side command list. The server's list text becomes a row of
// entries; the chosen entry's sprite, name, five value pairs and description are shown beside it; the
// action button sends the command with the entry's argument, and the server's result starts a rolling
// number that ends in the result display with a three-second countdown in real time.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace engine {
class Transform;
}
class MainUiManager;
class UILabel;
class UIPanel;
class UIScrollPanel;
class UISprite;

class CommandListPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view CommandName = "ow42";
    static constexpr std::string_view ListArgument = "list";
    static constexpr std::string_view EntryMark = "@";  // an entry is @definition_sprite_name_argument_description@
    static constexpr std::string_view SpecialSprite = "gempool";
    static constexpr std::array<std::string_view, 3> PresetSprites{"gem1", "gem2", "gem3"};
    static constexpr std::string_view SpriteSuffix = "big";  // removed from a sprite name for the second sprite
    static constexpr std::string_view NamePlaceholder = "{name}";
    static constexpr std::string_view ResultMarker = "#";
    static constexpr std::string_view FirstFrame = "1";
    static constexpr std::string_view HitFrame = "9";
    static constexpr std::string_view EndFrame = "12";
    static constexpr std::string_view ValueSeparator = " - ";
    static constexpr std::string_view SpecialValueText = "? - ?";
    static constexpr std::string_view SpecialSpeedText = "?";
    static constexpr std::string_view SpecialDescription = "A surprise from the whole pool.";
    static constexpr std::string_view SeparatorMark = "[sep]";
    static constexpr std::string_view SpecialTextReplacement = "\n";  // what the separator mark becomes here
    static constexpr std::string_view TicketPrefix = "Tickets: ";
    static constexpr std::string_view TicketSuffix = "";
    static constexpr std::string_view CountdownPrefix = "Closes in ";
    static constexpr std::string_view CountdownSuffix = " s";
    static constexpr int32_t TicketGoodsId = 19063;
    static constexpr float EntryStep = 150;
    static constexpr float RollStep = 0.15f;
    static constexpr float CountdownSeconds = 3;
    static constexpr int ScrollFrom = 8;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The description as the panel shows it.
    static std::string FilterText(const std::string& text);
    // The goods 19063 in bag places 0..48.
    static int32_t CountTickets();

    engine::Ref<engine::Transform> EntryParent;
    engine::Ref<engine::GameObject> Backdrop;
    engine::Ref<engine::GameObject> EntryMarker;
    engine::Ref<UIPanel> ResultPanel;
    engine::Ref<engine::GameObject> EntryPrefab;
    engine::Ref<UILabel> EntryNameLabel;
    engine::Ref<UILabel> TicketLabel;
    engine::Ref<UILabel> CountdownLabel;
    engine::Ref<UISprite> EntrySprite;
    engine::Ref<UISprite> EntrySpriteAlt;
    std::string SelectedArgument;
    engine::Ref<UIScrollPanel> ScrollSwitch;
    // The four ranges (low - high), then speed and slowness, which read as the item tips give them: one
    // value under Speed, or under Slowness when the slowness is the greater.
    std::vector<engine::Ref<UILabel>> StatLabels;
    engine::Ref<UILabel> SpeedCaption;
    engine::Ref<UILabel> DescriptionLabel;
    std::vector<engine::Ref<UISprite>> ResultSprites;
    engine::Ref<UISprite> RollSprite;
    engine::Ref<engine::GameObject> ResultZoom;
    static constexpr const char* HookOwner = "CommandListPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    std::string PresetSpriteName;
    engine::Ref<UILabel> NoticeLabel;
    float CountdownTime = 0;
    bool CountdownRunning = false;
    bool Rolling = false;
    float RollTimer = 0;
    bool FadingIn = false;
    bool Zooming = false;

    void RequestList();
    void PresetEntry(int32_t n);
    void BuildList(std::string text);
    void ShowResult(std::string text);
    void SelectEntry(engine::Ref<engine::GameObject> entry);
    void RefreshEntryStats(engine::Ref<engine::GameObject> entry);
    void OnActionClick();
    void HideResult();
    void PlayClick();

protected:
    void Start() override;
    void Update() override;

private:
    void ShowValues(const std::array<int32_t, 10>& values);
    void UpdateTickets();
    static std::string WithoutSuffix(std::string name);
};
