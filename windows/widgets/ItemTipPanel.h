#pragma once
// The item tip: a framed panel with one item's picture, its description and, for a quality whose
// display switch is on, an animated quality frame around the picture. Its owner (the HUD pop-up
// controller or the chat window) instantiates it, calls ShowItem and SetFrameKind, sets the picture's
// material and the description, places it and destroys it on the player's touch; the panel reports the
// player's taps through CloseRequested and Pressed, which the owner polls.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Hook.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class InterStatRecord;
class MainUiManager;
class UIPanel;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
namespace engine {
class Material;
class Texture;
class Transform;
}  // namespace engine

class ItemTipPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view AnchorAName = "TipTopMark";
    static constexpr std::string_view AnchorBName = "TipBotMark";
    static constexpr std::string_view AnchorCName = "TipSideMark";
    static constexpr std::array<std::string_view, 5> FrameSprites{"quality_1", "quality_2", "quality_3", "quality_4", "quality_5"};
    static constexpr std::string_view FrameStepInfix = "_";
    static constexpr int MaxFetches = 10;
    // The picture's size and its middle's distance from the frame's top-left corner (as the bag's tip
    // has it); the words' top (under the close) and their inset from the picture and the frame's edge.
    static constexpr float PictureSize = 90;
    static constexpr float PictureInset = 70;
    static constexpr float WordsTop = 45;
    static constexpr float WordsInset = 15;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void ShowItem(std::string name);
    void SetFrameKind(const InterStatRecord& record);
    // ShowItem and SetFrameKind, then puts the tip under parent at a world point, its centre level with
    // the anchor (the owner's tip mark) and at depth z.
    void ShowAt(const InterStatRecord& record, std::string name, engine::Transform& parent, engine::Vector3 point,
                const engine::Transform* anchor, float z);
    // Gives the picture widget the icon material; the picture stays hidden while the material has no
    // texture (the icon still on its way), so no blank square shows in its place.
    static void ShowIcon(UIWidget& picture, std::shared_ptr<engine::Material> material);
    void OnCloseClicked();
    void OnPanelPressed();

    // The sprite name after one step of the frame animation.
    static std::string NextFrameName(const std::string& name);

    engine::Ref<UIWidget> Centre;
    engine::Ref<UIWidget> BottomEdge;
    engine::Ref<UIWidget> BottomLeft;
    engine::Ref<UIWidget> LeftEdge;
    engine::Ref<UIWidget> TopLeft;
    engine::Ref<UIWidget> BottomRight;
    engine::Ref<UIWidget> RightEdge;
    engine::Ref<UIWidget> TopRight;
    engine::Ref<UIWidget> TopEdge;
    engine::Ref<UIWidget> TopWidget;
    engine::Ref<UISprite> QualityFrame;
    engine::Ref<UIPanel> ClipPanel;
    engine::Ref<UIWidget> Picture;
    engine::Ref<UITexture> Mark;
    engine::Ref<UIWidget> SecondBackground;
    engine::Ref<UILabel> Words;  // the description, found in the clip panel
    std::shared_ptr<engine::Texture> TextureA;
    std::shared_ptr<engine::Texture> TextureB;
    engine::Ref<engine::Transform> AnchorA;
    engine::Ref<engine::Transform> AnchorB;
    engine::Ref<engine::Transform> AnchorC;
    static constexpr const char* HookOwner = "ItemTipPanel";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    int Width = 400;
    int Height = 0;
    engine::Vector3 StoredTop{};
    bool CloseRequested = false;
    bool Pressed = false;
    int FetchCount = 0;
    bool FrameAnimating = false;
    float FrameTimer = 0;
    float FrameInterval = 0.25f;

protected:
    void Start() override;
    void Update() override;

private:
    // Moves the tip so that its frame lies whole on the screen the interface camera shows.
    void KeepOnScreen();
    // The frame at Width by Height, the picture, mark and words in their places.
    void LayOut();
    // The frame as tall as what it shows, kept on the screen.
    void FitToWords();
    // Looks the name up; true when found (quality set).
    bool FindQuality(const std::string& name, int& quality) const;
    void ShowFrame(int quality);
    engine::Coroutine Retry(std::string name);
};
