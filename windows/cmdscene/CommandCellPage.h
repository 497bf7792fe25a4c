#pragma once
// Window 52: one item cell, two texts and a minutes:seconds countdown from the server's page text
// (panel 46), with one command button. The countdown follows the corner map's; at zero the page asks
// the interface manager to close it (local event 0x3524).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Hook.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/SpinnerCellHost.h"

class MainUiManager;
class UILabel;
namespace engine {
class GameObject;
}

class CommandCellPage : public SpinnerCellHost {
public:
    static constexpr int WindowId = 52;
    static constexpr int32_t Code = 1059;
    static constexpr int32_t CloseKind = 0x3524;
    static constexpr std::string_view CellPageCommand = "claim";
    static constexpr std::string_view CellPageZeroMinutes = "00";
    static constexpr std::string_view CellPagePad = "0";
    static std::string_view CellPageChannel();

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    static constexpr const char* HookOwner = "CommandCellPage";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    engine::Ref<engine::GameObject> CellPrefab;
    engine::Ref<UILabel> MinutesLabel;
    engine::Ref<UILabel> SecondsLabel;
    engine::Ref<UILabel> TextLabelA;
    engine::Ref<UILabel> TextLabelB;
    int32_t Seconds = 0;

    int32_t NoticeCode() const override { return Code; }
    void BuildRows(std::string text);
    void SetSeconds(int32_t seconds) { Seconds = seconds; }
    void SendCommand();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Tick();
    // The corner map's remaining countdown seconds.
    int32_t CornerCountdown() const;
    engine::Ref<engine::GameObject> cell_;
};
