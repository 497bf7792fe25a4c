#pragma once
// Shows one of seven feature panels under its own object, replacing the one shown before; the panel's
// buttons call this host, and OpenFeature hands the interface manager the local event of the shown
// panel.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
namespace engine {
class Prefab;
}

class FeaturePanelHost : public engine::MonoBehaviour {
public:
    struct Panel {
        std::string_view name;
        int templateIndex;  // 0-based into Templates
        int32_t kind;       // local event of OpenFeature
    };
    static constexpr std::array<Panel, 7> Panels{{{"FeaturePanelOne", 0, 0x1015},
                                                  {"FeaturePanelTwo", 1, 0x1009},
                                                  {"FeaturePanelThree", 2, 0x1013},
                                                  {"FeaturePanelFour", 3, 0x1011},
                                                  {"FeaturePanelFive", 6, 0x1017},
                                                  {"FeaturePanelSix", 5, 0x1019},
                                                  {"FeaturePanelSeven", 7, 0x1021}}};

    static void DescribeMessages(engine::MessageTable& table);

    std::array<std::shared_ptr<engine::Prefab>, 8> Templates;  // the fifth is not used
    engine::Ref<engine::GameObject> CurrentPanel;
    static constexpr const char* HookOwner = "FeaturePanelHost";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);

    engine::Ref<engine::GameObject> ShowPanel(std::string_view name);
    void ShowPanelByName(std::string name) { ShowPanel(name); }
    void ClosePanel();
    void OpenFeature();
};
