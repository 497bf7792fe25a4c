#pragma once
// Window 16: the function menu of a non-player character, three tabbed pages of option buttons, a
// two-state toggle, a title, a second text, a countdown and two animated sprites. Every option answers
// with the talk action (0x3400) for the character; one button sends 0x3410. While open the menu repeats
// a talk action every 10 s, and it closes itself when the character is gone or more than 7 cells from
// the hero. The visible toggle state changes only with a new menu text from the server.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MessageArg.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class TaskManager;
class UILabel;
class UISprite;
namespace engine {
class GameObject;
}

class NpcFunctionMenu : public engine::MonoBehaviour {
public:
    static constexpr int WindowId = 16;
    static constexpr int32_t CloseKind = 0x1001;
    static constexpr std::array<std::string_view, 6> Options{"npc_shop", "npc_store", "npc_repair", "npc_forge", "npc_quest", "npc_travel"};
    static constexpr std::string_view ToggleOption1 = "npc_auto_on";
    static constexpr std::string_view ToggleOption2 = "npc_auto_off";
    static constexpr std::string_view RefreshOption = "npc_refresh";
    static constexpr std::string_view ToggleOnSprite = "claim_on";
    static constexpr std::string_view ToggleOffSprite = "claim_off";
    static constexpr std::string_view ToggleOnText = "On";
    static constexpr std::string_view ToggleOffText = "Off";
    static constexpr std::string_view TabSelectedSprite = "tab_grp_1";
    static constexpr std::string_view TabNormalSprite = "tab_grp_0";
    // Two glowing rings turning by the title: pictures, not goods icons or digits that read as a title.
    static constexpr std::string_view AnimPrefixA = "npc_fx_a_";
    static constexpr std::string_view AnimPrefixB = "npc_fx_b_";
    // The menu's own title, kept where the character's title is a number or missing.
    static constexpr std::string_view OwnTitle = "Welcome";
    // The flag word's bit of the toggle (0x400) and the farthest the hero may walk from the character.
    static constexpr int32_t ToggleBit = 10;
    static constexpr int32_t MaxCellDistance = 7;
    static constexpr float RefreshSeconds = 10;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::string HeadText;
    engine::Ref<UILabel> TitleLabel;
    engine::Ref<UILabel> InfoLabel;
    engine::Ref<UILabel> CountdownLabel;
    // The countdown's caption, the countdown label's sibling: shown only while there are seconds to read.
    engine::Ref<engine::GameObject> CountdownCaption;
    engine::Ref<TaskManager> Tasks;
    std::vector<engine::Ref<UISprite>> TabSprites;
    engine::Ref<UISprite> ToggleSprite;
    // The word on the switch, its sibling: the state the switch shows.
    engine::Ref<UILabel> ToggleState;
    engine::Ref<UISprite> AnimSpriteA;
    engine::Ref<UISprite> AnimSpriteB;
    std::vector<engine::Ref<engine::GameObject>> Pages;
    int32_t FrameA = 1;
    int32_t FrameB = 1;
    int32_t CurrentTab = 0;
    uint32_t EntityId = 0;
    float AnimTimer = 0;
    int32_t TotalSeconds = 0;
    bool Counting = false;
    float Elapsed = 0;
    float HalfSecondTimer = 0;
    float RefreshTimer = 0;
    int32_t Remaining = 0;
    bool Tracking = false;

    // The manager's call: the panel message as a table (the first opening) or a window command (later).
    void OpenFrom(engine::MessageArg payload);
    void Open(const std::string& text, uint32_t entityId);

    void PlayClick();
    void Close();
    void SendValueAction();
    // The layout's buttons send it with their number (from 0).
    void SendOption(int32_t i);
    void Toggle();
    void NoAction() {}
    // The layout's buttons send it with their number.
    void SelectTab(int32_t tab);

protected:
    void Start() override;
    void Update() override;

private:
    void Tick();
    void ShowTab();
    void ShowToggleState();
    void SendTalk(std::string_view option);
    void PostClose();
    void CheckDistance();
};
