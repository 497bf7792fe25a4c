#pragma once
// One entry of the command list panel: a goods definition's name, the entry's sprite, its display
// name, the argument its action sends and a description. Its five value pairs come from the named
// definition, which is looked for again every 0.3 s until it arrives.
#include <array>
#include <cstdint>
#include <string>

#include "platform/base/Hook.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class MainUiManager;
class UILabel;
class UISprite;

class CommandListItem : public engine::MonoBehaviour {
public:
    static constexpr float RetryDelay = 0.3f;
    // The look-up goes on without end; the server is asked this many times at most.
    static constexpr int MaxDefinitionRequests = 10;

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    engine::Ref<UISprite> Sprite;
    engine::Ref<engine::GameObject> SpecialMark;
    engine::Ref<UILabel> NameLabel;  // the entry's display name, under its picture
    std::string DefinitionName;
    std::string DisplayName;
    std::string Description;
    std::string Argument;
    static constexpr const char* HookOwner = "CommandListItem";
    CELLREALM_HOOK(Manager, engine::Ref<MainUiManager>);
    bool DefinitionFound = false;
    std::array<int32_t, 10> Values{};
    int DefinitionRequests = 0;
    float SpinAngle = 0;  // the turning sprite's angle about y

    void Set(const std::string& definition, const std::string& sprite, const std::string& display, const std::string& argument,
             const std::string& description);
    void LoadDefinition();
    std::string SpriteName() const;

protected:
    void Start() override;
    void Update() override;
};
