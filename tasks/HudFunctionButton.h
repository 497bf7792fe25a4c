#pragma once
// One button of the HUD function bar: its key chooses the local event a click posts; while locked it
// shows its lock part, tinted red, and takes no touches.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UIWidget;

class HudFunctionButton : public engine::MonoBehaviour {
public:
    static constexpr float InspectCooldown = 2.0f;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    void OnClick();
    void Lock();
    void Unlock();
    bool Locked() const;

    std::string Key;
    engine::Ref<UIWidget> NormalPart;
    engine::Ref<UIWidget> LockPart;
    engine::Ref<UIWidget> Tint;
    bool KeepInLayout = false;
    float Cooldown = 0;

protected:
    void Update() override;
};

// The locked twin of a function button: a click explains why the function is not there yet.
class LockedButtonNotice : public engine::MonoBehaviour {
public:
    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();
    // The notice for a key; empty for keys without one.
    static std::string_view NoticeFor(std::string_view key);
    // The level that notice names; 0 for keys without one.
    static int LevelFor(std::string_view key);
    // The notice for a hero who has passed that level and waits for the server to open the function.
    static constexpr std::string_view NotOpenYet = "Not open yet";

    void OnClick();

    std::string Key;

protected:
    // Its touch area counts only while the function bar is expanded: collapsed, the bar's parts lie
    // over the map.
    void Update() override;
};
