#pragma once
// Three small components of scene objects: a full-screen waiting overlay that takes every touch while
// something loads, the welcome screen shown on entering the game, and a tag without behaviour.
#include <string>
#include <string_view>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class TaskManagerBase;
class UILabel;
class UIPanel;
class UISprite;
namespace engine {
class BoxCollider;
}

class WaitingOverlay : public engine::MonoBehaviour {
public:
    static constexpr std::string_view SpritePrefix = "icon_";
    static constexpr float FrameSeconds = 0.7f;
    static void RegisterLayout();
    engine::Ref<UISprite> Sprite;
    engine::Ref<engine::BoxCollider> Box;
    float Elapsed = 0;
    int Frame = 1;

protected:
    void Start() override;
    void Update() override;
};

class WelcomeScreen : public engine::MonoBehaviour {
public:
    static constexpr std::string_view PicturePrefab = "WelcomePicture";
    static constexpr std::string_view TaskPanelName = "TaskSidePanel";
    static constexpr float FollowUpDelay = 1.5f;
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    engine::Ref<TaskManagerBase> Tasks;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UIPanel> Panel1, Panel2, Panel3;
    engine::Ref<engine::BoxCollider> Box;
    bool Fading = false;

    void OnClick();
    void FollowUp();

protected:
    void Start() override;
    void Update() override;
};

// Carries only the data set on its scene object.
class SceneTagComponent : public engine::MonoBehaviour {
public:
    static void RegisterLayout();
    std::string Tag;
};
