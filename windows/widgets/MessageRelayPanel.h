#pragma once
// A row or button that passes something on to another object by message name: a fixed value, the
// text of one of its labels, or a bare signal. The group windows fill its labels and make themselves
// its target; elsewhere the layout sets the target.
#include <string>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;

class MessageRelayPanel : public engine::MonoBehaviour {
public:
    static constexpr std::string_view ValueMessage = "OnRelayValue";
    static constexpr std::string_view LabelBMessage = "OnRelayLabelB";
    static constexpr std::string_view LabelAMessage = "OnRelayLabelA";
    static constexpr std::string_view SignalMessage = "OnRelaySignal";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // A group-list row's columns: name, members and limit, second sort key, text, first sort key.
    engine::Ref<UILabel> GroupNameLabel;
    engine::Ref<UILabel> GroupCountLabel;
    engine::Ref<UILabel> GroupKey2Label;
    engine::Ref<UILabel> GroupTextLabel;
    engine::Ref<UILabel> GroupKey1Label;
    engine::Ref<UILabel> LabelA;  // a member row's name
    // A member row's columns: primary value, secondary value, role, time.
    engine::Ref<UILabel> MemberPrimaryLabel;
    engine::Ref<UILabel> MemberSecondaryLabel;
    engine::Ref<UILabel> MemberRoleLabel;
    engine::Ref<UILabel> MemberTimeLabel;
    engine::Ref<UILabel> LabelB;  // an applicant row's name
    // An applicant row's columns: value, first caption, second caption.
    engine::Ref<UILabel> ApplicantValueLabel;
    engine::Ref<UILabel> ApplicantCaption1Label;
    engine::Ref<UILabel> ApplicantCaption2Label;
    engine::Ref<engine::GameObject> Target;
    engine::Ref<UISprite> BadgeSpriteA;
    engine::Ref<UISprite> BadgeSpriteB;
    engine::Ref<engine::GameObject> BadgeWidget;
    std::string Value;
    int32_t Position = 0;

    // The columns by index in the order above (none past the end): the group list's name, count, second
    // key, text and first key; a member's primary, secondary, role and time; an applicant's value and
    // two captions.
    UILabel* GroupLabel(size_t i) const;
    UILabel* MemberLabel(size_t i) const;
    UILabel* ApplicantLabel(size_t i) const;

    void SendValue();
    void SendLabelBText();
    void SendLabelAText();
    void SendSignal();
    void SetTarget(engine::Ref<engine::GameObject> target) { Target = std::move(target); }
    void PlayClick();

private:
    void Relay(std::string_view message, const std::string& argument);
};
