#pragma once
// One goods cell of the bag grid: the icon, the stack count, a spinner while the icon is missing, the
// comparison marker (worse, better or none) and the animated quality frame. The bag window fills,
// pools and reuses the cells; a cell never talks to the server.
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class BagCellDragHandle;
class InterStatRecord;
class MainUiManager;
class UILabel;
class UIScrollPanelDragRelay;
class UISprite;
class UITexture;

class EquipSpr : public engine::MonoBehaviour {
public:
    static constexpr std::string_view WorseMarker = "digit_minus";
    static constexpr std::string_view BetterMarker = "digit_plus";
    static constexpr std::string_view EffectSeparator = "_";
    static constexpr float SpinStep = 0.04f;
    static constexpr float SpinDegrees = 25.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<MainUiManager> Manager;  // its effect atlas is given to the effect sprite at start
    engine::Ref<BagCellDragHandle> DragHandle;
    std::shared_ptr<InterStatRecord> Record;
    engine::Ref<UITexture> Icon;
    engine::Ref<UILabel> CountLabel;
    engine::Ref<engine::GameObject> Spinner;
    engine::Ref<UIScrollPanelDragRelay> ScrollRelay;
    engine::Ref<UISprite> Marker;
    engine::Ref<UISprite> EffectSprite;
    std::string EffectBaseName;
    bool Bound = true;
    float SpinnerTimer = 0;
    bool EffectOn = false;
    int EffectFrame = 0;
    float EffectTimer = 0;
    float EffectFrameTime = 0.25f;

    // 0 worse than worn, 1 better, anything else no marker.
    void SetMarker(int state);

protected:
    void Start() override;
    void Update() override;
};
