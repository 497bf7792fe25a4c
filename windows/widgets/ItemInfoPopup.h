#pragma once
// The item information popup: one goods kind's icon, marked-up description and quality mark, and for
// equipment one or two panes with what the player wears in the same position, for comparison. Windows
// call Show; the popup asks the server for a template it does not know yet (a bounded number of times),
// loads icons through the image cache, lays its panes out a frame later, each as tall as what it holds,
// beside the tapped point, fades them in and closes on the next tap release outside it, its close
// control or Escape.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "ui/TapAway.h"
#include "windows/widgets/RevealHold.h"

namespace engine {
class Texture;
}  // namespace engine
class InterGoodsTemplate;
class InterStatRecord;
class PopupActionButton;
class TextFrame;
class UIGrid;
class UILabel;
class UIPanel;
class UISprite;
class UITexture;

class ItemInfoPopup : public engine::MonoBehaviour {
public:
    static constexpr int PaneCount = 3;
    static constexpr std::array<std::string_view, PaneCount> PaneKeys{"pane_main", "pane_worn1", "pane_worn2"};
    static constexpr std::string_view IconKeyPrefix = "icons/";
    static constexpr std::string_view IconKeySuffixText = ".png";
    static constexpr int32_t IconRequester = 0x3700;  // routed back by the interface manager's image-ready fan-out
    // One character per quality grade 1..5; the mark sprites are <note><MarkInfix><0..3>.
    static constexpr std::array<std::string_view, 5> NoteTexts{"w", "g", "b", "p", "o"};
    static constexpr std::string_view MarkInfix = "_mk_";
    static constexpr std::string_view NoGoodsLine = "item information: neither goods, id nor name given";
    static constexpr float RetryDelay = 0.5f;
    static constexpr float LayoutDelay = 0.05f;
    static constexpr float FadeDelay = 0.2f;
    static constexpr float ActionsDelay = 0.25f;
    // From the picture to its border; the border's ring in the layout takes it back, so the border
    // stands on the picture.
    static constexpr engine::Vector3 BorderOffset{-64, 51, -5};
    // A goods kind the server never describes is asked for this many times, then given up.
    static constexpr int MaxTemplateRequests = 10;

    struct Pane {
        engine::Ref<UILabel> Label;
        engine::Ref<UITexture> Icon;
        engine::Ref<TextFrame> Frame;
        engine::Ref<engine::GameObject> Root;
        engine::Ref<UISprite> Mark;
        engine::Ref<UITexture> Border;
        std::string IconKey;  // what the icon shows
        int32_t GoodsId = 0;
        std::string Note;
        bool NoteShown = false;
    };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // The positions worn goods of a kind (goods id / 10000) may lie in: none, one or two.
    static std::vector<int32_t> EquipmentPositions(int32_t goodsId);
    // The description markup made readable: seven fixed replacements, then the shared pairs.
    static std::string ConvertDescriptionMarkup(const std::string& text);
    static std::string IconKeyOf(const InterGoodsTemplate& goods);

    void Show(std::shared_ptr<InterStatRecord> record, int32_t goodsId, std::string goodsName, int32_t optionA, int32_t optionB);
    void OnIconReady(std::string iconKey);
    void Close();
    // The tip stands beside this point (a cell's middle, world space) rather than the tapped one.
    void StandBeside(engine::Vector3 world);
    // For this showing, the tip stands clear of what these parts draw too (what a person reads beside it:
    // a window's list, its lines), smaller where the room left needs it.
    // The part holding the point the tip stands beside (the tapped cell) has the tip beside the whole of it.
    void KeepClearOf(std::vector<engine::Ref<engine::GameObject>> parts);
    // How far off the tapped part's edge it stands then.
    static constexpr float PressedGap = 12;
    void ShowActions(std::map<std::string, std::string> actions, engine::Ref<engine::GameObject> target);
    void SendToTarget(std::string message);
    void OnBodyPressed();
    void OnClickSound();

    std::array<Pane, PaneCount> Panes;
    engine::Ref<engine::GameObject> HeightTop, HeightBottom, HeaderA, HeaderB, LeftEdge;
    std::string MarkedBorderPath, NormalBorderPath, NeutralBorderPath;
    std::string IconShader;
    std::map<std::string, std::string> PendingIcons;  // pane key -> icon key
    std::string IconKeySuffix{IconKeySuffixText};
    std::vector<engine::Ref<PopupActionButton>> ActionButtons;
    engine::Ref<UIGrid> GridRoot;
    engine::Ref<engine::GameObject> ActionTarget;
    std::vector<engine::Ref<UIPanel>> Panels;
    float MarkTimer = 0;
    float MarkInterval = 0.25f;
    int32_t MarkFrame = 0;
    TapAway IsArmed;
    bool KeepOpenOnce = false;
    // Template requests sent per goods id or name since the popup last showed it.
    std::map<std::string, int> TemplateRequests;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    struct Retry {
        std::shared_ptr<InterStatRecord> record;
        int32_t goodsId = 0;
        std::string goodsName;
    };
    struct Worn {
        std::shared_ptr<InterStatRecord> record;
        std::shared_ptr<InterGoodsTemplate> goods;
    };
    engine::Coroutine RetryRoutine(Retry retry);
    engine::Coroutine LayoutRoutine(std::array<std::shared_ptr<engine::Texture>, PaneCount> textures);
    engine::Coroutine FadeRoutine();
    RevealHold pressHold_;
    engine::Coroutine ActionsRoutine(std::map<std::string, std::string> actions);
    Worn FindWorn(int32_t position) const;
    void SetNote(Pane& pane, int32_t quality);
    void SetBorder(Pane& pane, const InterStatRecord* record, int32_t goodsId);
    std::shared_ptr<engine::Texture> LoadIcon(size_t pane);
    void LayOut(const std::array<std::shared_ptr<engine::Texture>, PaneCount>& textures);
    // The pane's picture inside its frame and its border on it.
    void PlacePicture(Pane& pane);
    void SetPanelsVisible(bool shown);
    // Each frame sized to what it holds, the touch area to what is drawn, and (with `place`) the tip
    // beside the tapped point, inside the screen and off every close control.
    void Settle(bool place);
    std::shared_ptr<engine::Texture> BorderTexture(const std::string& path) const;

    // The panes' parts, found once (a popup built hidden has not woken when it is first shown).
    void FindPanes();

    engine::CoroutineHandle retry_, layout_, fade_;
    bool panesFound_ = false;
    // The frame the popup was last shown in: a cell's tap shows it on its release, and that release is
    // the tap that asked for it, not a tap outside it.
    int shownOnFrame_ = -1;
    // The tapped point the tip stands beside, in its parent's space; where Show put it.
    std::optional<engine::Vector2> anchor_;
    engine::Vector3 shownAt_;
    engine::Vector3 baseScale_{1, 1, 1};
    bool placeBeside_ = false;
    std::vector<engine::Ref<engine::GameObject>> keepClear_;
    bool retrying_ = false;
};

// One action button of the popup: a press forwards its message to the popup's action target.
class PopupActionButton : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    void OnPress(bool pressed);
    void OnClick();

    engine::Ref<ItemInfoPopup> Popup;
    std::string Message;
};
