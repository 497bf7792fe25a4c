#pragma once
// The character creation window (dialog window 33): profession and gender, a random two-part name that
// may be rolled again, and the create request 0x3020. The server's answer arrives through the interface
// queue (OnCreated, OnCreateFailed).
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;
class UIWidget;

class CharacterCreatePanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view FlowObjectName = "Login";
    static constexpr std::string_view DimMarker = "_d";
    static constexpr std::string_view CreatePortraitSuffix = "_p";
    static constexpr std::string_view RoleNamePrefix = "S";
    static constexpr std::string_view RoleNameSeparator = "._";
    static constexpr std::string_view CreateRequestTag = "0";
    static constexpr std::string_view LastCreatedNameKey = "last_role_name";
    static constexpr std::string_view CreateFailureTextA = "Name not allowed";
    static constexpr std::string_view CreateFailureTextB = "Name is too long";
    static constexpr std::string_view ClosingEventData = "created!!";
    static constexpr std::string_view SetRoleNameMessage = "SetRoleName";
    static constexpr std::string_view NotifyWorldRootMessage = "NotifyWorldRoot";
    // Gender icon sprites, one pair (gender 200, gender 201) per profession.
    static constexpr std::array<std::array<std::string_view, 2>, 3> GenderIconSprites{{
        {"warrior_male", "warrior_fem"}, {"magus_male", "magus_fem"}, {"archer_male", "archer_fem"}}};
    // The gender not chosen: a light grey that still reads as a choice open to the player (a dark grey
    // read as locked, its caption barely legible on its button).
    static constexpr engine::Color Grey{191.0f / 255.0f, 191.0f / 255.0f, 191.0f / 255.0f, 1.0f};

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    CharacterCreatePanel();

    // The full name sent to the server: prefix, server tag, separator, bare name.
    static std::string FullRoleName(std::string_view serverTag, std::string_view bareName);
    // A name for the gender from the part lists (B, then C for 200 or A for any other gender).
    std::string RandomName(int gender) const;

    void RerollName();
    void SelectGender(int gender);
    void SelectProfession(int profession);
    // The buttons' entry points (a button message carries no argument).
    void SelectMale() { SelectGender(200); }
    void SelectFemale() { SelectGender(201); }
    void SelectWarrior() { SelectProfession(100); }
    void SelectMagus() { SelectProfession(101); }
    void SelectArcher() { SelectProfession(102); }
    void Create();
    void Back();
    void HideFailure();
    void OnCreated();
    void OnCreateFailed(int code);
    void PlayClick();

    engine::Ref<engine::GameObject> FlowObject;
    engine::Ref<UILabel> NameLabel;
    engine::Ref<UISprite> PortraitSprite;
    std::vector<std::string> NamePartListA;  // second parts for gender 201
    std::vector<std::string> NamePartListB;  // first parts
    std::vector<std::string> NamePartListC;  // second parts for gender 200
    std::vector<engine::Ref<UISprite>> ProfessionButtons;  // professions 100, 101, 102
    std::vector<engine::Ref<UISprite>> GenderIcons;        // genders 200, 201
    std::vector<engine::Ref<engine::GameObject>> GenderHighlights;
    engine::Ref<engine::GameObject> FailurePopup;
    engine::Ref<UILabel> FailureLabel;
    engine::Ref<engine::GameObject> FigureA;
    engine::Ref<engine::GameObject> FigureB;
    std::vector<engine::Ref<UIWidget>> GenderWidgets;  // two of gender 200, then two of gender 201
    int Profession = 100;
    int Gender = 200;

protected:
    void Start() override;

private:
    void ApplyProfessionLook();
    void AdjustIcons();
    static void Post(int32_t kind, std::string data = {});
};
