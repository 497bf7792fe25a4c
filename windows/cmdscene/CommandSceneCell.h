#pragma once
// One picture cell of the command scene window (every set copies the same template): its pictures,
// the selection marker, the scene cell's second picture and turning mark, and the detail view's
// caption and buttons. A tap echoes the cell's argument to the server through the window.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

class CommandSceneWindow;
class TaskManager;
class UILabel;
class UISprite;
class UITexture;
namespace engine {
class GameObject;
class Shader;
class Texture2D;
}  // namespace engine

class CommandSceneCell : public engine::MonoBehaviour {
public:
    enum class Slot { Main, Second };
    static constexpr std::string_view PictureShaderName = "Sprites/Default";
    static constexpr float MarkSeconds = 0.2f;
    static constexpr int MarkFrames = 6;
    // Where a strip cell's name stands: over the middle of its picture.
    static constexpr engine::Vector3 StripCaptionAt{0, 0, -1};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    std::string SetKey;
    engine::Ref<UITexture> Picture;
    engine::Ref<engine::GameObject> Marker;
    std::shared_ptr<engine::Shader> PictureShader;
    engine::Ref<CommandSceneWindow> Owner;
    std::string Argument;
    std::string PictureUrl;
    std::string SecondUrl;
    std::string State;
    engine::Ref<UITexture> SecondPicture;
    engine::Ref<UISprite> AnimatedMark;
    engine::Ref<TaskManager> Tasks;
    engine::Ref<UILabel> Caption;
    std::string DetailArgument;
    std::string DetailUrl;
    engine::Ref<engine::GameObject> DetailButtonA;
    engine::Ref<engine::GameObject> DetailButtonB;
    int32_t Index = 0;
    float MarkTimer = 0;
    int32_t MarkFrame = 0;
    int32_t SecondX = 0;
    int32_t SecondY = 0;

    void Apply();
    void OnClick();
    void ConfirmDetail();
    void CloseDetail();
    // The texture in the widget: the picture shader first, then the texture, then its own size.
    void ShowTexture(const engine::Ref<UITexture>& widget, const std::shared_ptr<engine::Texture2D>& texture);
    engine::Coroutine LoadPicture(std::string reference, Slot slot, engine::Ref<CommandSceneCell> target, bool local);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void FindTaskManager();
    void AnimateMark();
    // The loading rule of a reference into a slot of this cell.
    void LoadInto(const std::string& reference, Slot slot);
    void OpenDetail();
    bool IsSceneCell() const;
};
