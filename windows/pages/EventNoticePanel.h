#pragma once
// The notice of a server event at a fixed spot of the world (queue kind 0x0C06 for players above
// level 1): picture, caption and sound; its travel button walks the hero there, or asks the server
// to while a timed action runs. A part of the display that the interface manager holds (AuxPanel).
#include <array>
#include <string>

#include "platform/engine/Ref.h"
#include "ui/HudSeams.h"

class KeyedTable;
class MainUiManager;
class UILabel;
class UISprite;

class EventNoticePanel : public AuxInfoPanelBase {
public:
    struct Event {
        int32_t number;
        std::string_view picture;
        std::string_view caption;
        std::string_view map;
        int32_t x, y;
    };
    static const std::array<Event, 9>& Events();
    static constexpr int32_t NoticeSound = 10216;
    static constexpr std::string_view LayoutName = "EventNoticePanel";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // Loads the panel's layout under the manager's pop-up root and makes it the manager's AuxPanel.
    static void LoadInto(MainUiManager& manager);

    engine::Ref<UISprite> Picture;
    engine::Ref<UILabel> Caption;
    std::string MapName;
    // The sound player (a SceneSoundPlayer): reached by its Play message and its audio source.
    engine::Ref<engine::GameObject> SoundPlayer;
    int32_t CellX = 0;
    int32_t CellY = 0;

    void Hide();
    void Show(std::shared_ptr<KeyedTable> table) override;
    void GoToEvent();
    void Dismiss();

protected:
    void Awake() override { Hide(); }

private:
    void Fold();
};
