#pragma once
// The row of the group windows: the labels, badge and value a window fills, and the buttons that pass
// the row's value or one of its label texts on to the window that built it. It stands where the shared
// message relay panel will go, with the same fields and send operations.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

class UILabel;
class UISprite;

class GroupRowRelay : public engine::MonoBehaviour {
public:
    // The messages the target receives: the value, the applicant name, the member name.
    static constexpr std::string_view ValueMessage = "OnRelayValue";
    static constexpr std::string_view LabelBMessage = "OnRelayLabelB";
    static constexpr std::string_view LabelAMessage = "OnRelayLabelA";
    static constexpr std::string_view SignalMessage = "OnRelaySignal";

    static void DescribeMessages(engine::MessageTable& table);
    static void RegisterLayout();

    // Group list columns: name, count and limit, second key, text, first key.
    std::vector<engine::Ref<UILabel>> GroupLabels;
    engine::Ref<UILabel> LabelA;
    // Member columns: primary, secondary, role, time.
    std::vector<engine::Ref<UILabel>> MemberLabels;
    engine::Ref<UILabel> LabelB;
    // Applicant columns: value, first caption, second caption.
    std::vector<engine::Ref<UILabel>> ApplicantLabels;
    engine::Ref<engine::GameObject> Target;
    std::vector<engine::Ref<UISprite>> BadgeSprites;
    engine::Ref<engine::GameObject> Badge;
    std::string Value;
    int Position = 0;

    UILabel* GroupLabel(size_t i) const { return Label(GroupLabels, i); }
    UILabel* MemberLabel(size_t i) const { return Label(MemberLabels, i); }
    UILabel* ApplicantLabel(size_t i) const { return Label(ApplicantLabels, i); }

    void SendValue();
    void SendLabelBText();
    void SendLabelAText();
    void SendSignal();
    void SetTarget(engine::Ref<engine::GameObject> target) { Target = std::move(target); }
    void PlayClick();

private:
    static UILabel* Label(const std::vector<engine::Ref<UILabel>>& labels, size_t i) { return i < labels.size() ? labels[i].get() : nullptr; }
    void Send(std::string_view message, const std::string& text) const;
};
