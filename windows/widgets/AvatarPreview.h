#pragma once
// The shared item tip: up to three text frames side by side (the tapped goods and one or two compare
// frames), placed from the screen-edge anchors and kept inside the screen, with an animated overlay on
// each picture and a reveal a fifth of a second after the layout so that a half-built tip is never seen.
// Owners fill the labels, pictures, ids, effects and compare holders; the tip owns geometry and reveal,
// its pictures inside their frames (the frames' own layout puts them on the edge).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "windows/widgets/RevealHold.h"

namespace engine {
class Texture;
class Transform;
}  // namespace engine
class MainUiManager;
class TextFrame;
class UILabel;
class UIPanel;
class UISprite;

class AvatarPreview : public engine::MonoBehaviour {
public:
    static constexpr int MainFrameWidth = 400;
    static constexpr float LabelScale = 26;
    static constexpr float RevealDelay = 0.2f;
    // How far a tip stands off the edge of what was pressed.
    static constexpr float PressedGap = 12;
    static constexpr std::string_view RevealRoutine = "TipRevealRoutine";
    // An owner's square drawn around a frame's picture, a child of the frame: it follows the picture.
    static constexpr std::string_view QualityFrameName = "QualityFrame";
    // Where an owner hangs buttons drawn on a frame, under the frame's holder: the frame holds them.
    static constexpr std::string_view ButtonsName = "Actions";
    enum Overlay { Main = 0, FirstCompare = 1, SecondCompare = 2 };

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // Wires the frames to the anchors and scales the labels.
    void Bind();
    // Lays the frames out for the main label's line count and the pictures (each may be null), then
    // reveals the tip after RevealDelay.
    void BuildLayeredView(int32_t mainLineCount, std::shared_ptr<engine::Texture> mainPicture,
                          std::shared_ptr<engine::Texture> firstComparePicture, std::shared_ptr<engine::Texture> secondComparePicture);
    // Hidden, the tip takes no press (see RevealHold) until every part is drawn again.
    void SetPartsVisible(bool shown);
    // Each laid-out frame's picture inside its frame, its quality frame on it (BuildLayeredView ends so;
    // an owner that fits a frame itself calls it after).
    void PlacePicturesInside();
    // Each laid-out frame as tall as what it holds (its words, its picture and the buttons an owner puts
    // under the holder's ButtonsName), never taller than `most`; the second compare frame right under
    // the first. BuildLayeredView ends so.
    void FitFramesToContent(int32_t most);
    // The buttons an owner hangs under the main holder's ButtonsName moved under the main frame's words
    // and picture, the frame grown to hold them (for an owner whose buttons stand below its words).
    void PlaceButtonsUnderWords();
    static constexpr float ButtonsGap = 16;
    engine::Coroutine RevealPartsLater();
    const RevealHold& PressHold() const { return pressHold_; }
    // Moves the laid-out tip beside what was pressed (`pressed`, its drawn parts), over none of it where
    // the screen has room, whole on the screen and off the close controls under it.
    void StandBeside(const engine::Transform& pressed);
    // What the tip keeps clear of besides, wherever it stands (its owner's caption).
    void KeepClearOf(std::vector<engine::Ref<engine::GameObject>> parts) { keepClear_ = std::move(parts); }

    engine::Ref<MainUiManager> Manager;
    engine::Ref<UILabel> MainLabel;
    engine::Ref<UILabel> FirstCompareLabel;
    engine::Ref<TextFrame> FirstCompareFrame;
    engine::Ref<TextFrame> MainFrame;
    engine::Ref<engine::GameObject> FirstCompareHolder;
    engine::Ref<engine::GameObject> MainHolder;
    engine::Ref<UIPanel> MainHolderPanel;
    engine::Ref<UILabel> SecondCompareLabel;
    engine::Ref<TextFrame> SecondCompareFrame;
    engine::Ref<engine::GameObject> SecondCompareHolder;
    engine::Ref<engine::Transform> BottomAnchor;
    engine::Ref<engine::Transform> TopAnchor;
    engine::Ref<engine::Transform> RightAnchor;
    engine::Ref<engine::GameObject> OwnObject;
    engine::Ref<engine::GameObject> TipParentObject;
    engine::Ref<engine::GameObject> LowerShiftObject;
    std::vector<engine::Ref<UIPanel>> PartPanels;       // six
    std::vector<engine::Ref<UISprite>> OverlaySprites;  // main, first compare, second compare
    std::array<std::string, 3> EffectNames;
    std::array<bool, 3> EffectSwitches{};
    int32_t OverlayFrame = 0;
    float OverlayTimer = 0;
    float OverlayInterval = 0.25f;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    RevealHold pressHold_;
    std::vector<engine::Ref<engine::GameObject>> keepClear_;
    void WireFrame(const engine::Ref<TextFrame>& frame, const engine::Ref<engine::GameObject>& holder, const engine::Ref<UILabel>& label);
    static void ResetClip(const engine::Ref<TextFrame>& frame, float y);
    // The offset of the tip's own object and of the tip parent, which the holders' places discount.
    float HostOffsetY() const;
};
