#pragma once
// The settings window (window 11): four tabs with their pages (automatic play, screen, display, sound)
// and the buttons that leave the game or show the fixed help notice. Main thread only.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UISprite;

class SystemMenuWindow : public engine::MonoBehaviour {
public:
    static constexpr std::string_view SelectedTabSprite = "row_selected";
    static constexpr std::string_view UnselectedTabSprite = "row";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::vector<engine::Ref<UISprite>> TabSprites;          // four
    std::vector<engine::Ref<engine::GameObject>> TabExtras;  // four
    engine::Ref<engine::GameObject> ExtraObject;
    std::vector<engine::Ref<engine::GameObject>> Pages;      // four
    engine::Ref<engine::GameObject> Bridge;                  // the platform bridge's object
    int32_t CurrentTab = 1;

    void Open();
    void ShowAutoPlayTab();
    void ShowDisplayTab();
    void ShowSoundTab();
    void HideCurrentPage();
    void RestoreDefaults();
    void PostEvent1600();
    void PostEvent1601();
    void ShowBridgeNotice();

protected:
    void Start() override;

private:
    void SelectTab(int32_t tab, bool closeAutoPlay);
    engine::GameObject* PageObject(int32_t tab) const;
};
