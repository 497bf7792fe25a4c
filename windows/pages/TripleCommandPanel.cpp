/*
 * Turns a notice text into the panel's labels, buttons and stamp, and sends commands back on the
 * channel of its window. ApplyText splits the text into a key and its fields; KeyA fills a single
 * offer with button 0, KeyB goes to ApplyDouble for one or two buttons with a state. The commands
 * are kept in Command1 to Command3 as the text is read. StampShown lasts between texts so that the
 * stamp's animation plays once for each change to the done state.
 */
#include "windows/pages/TripleCommandPanel.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "tween/TweenEngine.h"
#include "ui/WindowTable.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/CommandItems.h"

namespace {

constexpr engine::Vector3 kCentre{0, -260, 0};
constexpr engine::Vector3 kLeft{-120, -260, 0};
constexpr engine::Vector3 kRight{120, -260, 0};
constexpr engine::Vector3 kStampScale{280.425f, 175.7093f, 1};

// Gives an empty T past the end of the list, so a layout with fewer labels or buttons works with
// the null checks of the helpers below.
template <class T>
T ItemAt(const std::vector<T>& list, size_t i) {
    return i < list.size() ? list[i] : T{};
}

void ShowPart(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Place(const engine::Ref<engine::GameObject>& object, engine::Vector3 position) {
    if (object) object->transform()->SetLocalPosition(position);
}

// Also switches the label on, because a KeyA text may have hidden it earlier.
void SetLabel(const engine::Ref<UILabel>& label, std::string text) {
    if (!label) return;
    label->SetText(std::move(text));
    label->gameObject()->SetActive(true);
}

}  // namespace

std::string_view TripleCommandPanel::Channel() { return NoticeCommand(WindowId); }

void TripleCommandPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("HideButtons", &TripleCommandPanel::HideButtons);
    table.Add("ApplyText", &TripleCommandPanel::ApplyText);
    table.Add("SendCommand1", &TripleCommandPanel::SendCommand1);
    table.Add("SendCommand2", &TripleCommandPanel::SendCommand2);
    table.Add("SendCommand3", &TripleCommandPanel::SendCommand3);
}

void TripleCommandPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TripleCommandPanel>("TripleCommandPanel")
        .Field("labels", &TripleCommandPanel::Labels)
        .Field("buttons", &TripleCommandPanel::Buttons)
        .Field("stateSprite", &TripleCommandPanel::StateSprite)
        .Field("stamp", &TripleCommandPanel::Stamp);
}

void TripleCommandPanel::Awake() { HideButtons(); }

// Keeps the buttons out of reach until a text has filled in their commands.
void TripleCommandPanel::HideButtons() {
    for (size_t i = 0; i < 3; ++i) ShowPart(ItemAt(Buttons, i), false);
    ShowPart(Stamp, false);
}

void TripleCommandPanel::ApplyText(std::string text) {
    SetLabel(ItemAt(Labels, 0), std::string(Caption));
    const std::string head = server_text::Head(text, '?');
    const size_t colon = head.find(':');
    if (colon == std::string::npos) return;  // no value: only the caption
    const std::string key = head.substr(0, colon);
    // The value after the colon is cut at underscores: for KeyA, "5_go" gives p[0] = "5" for the
    // label and p[1] = "go" as the command.
    const auto p = server_text::Split(server_text::Field(head, ':', 1), '_');
    if (key == KeyA) {
        if (p.empty()) return;
        SetLabel(ItemAt(Labels, 1), std::string(SingleBefore) + p[0] + std::string(SingleAfter));
        if (auto second = ItemAt(Labels, 2)) second->gameObject()->SetActive(false);
        // Without a command the label is set but the buttons keep their state.
        if (p.size() < 2) return;
        Command1 = p[1];
        Place(ItemAt(Buttons, 0), kCentre);
        ShowPart(ItemAt(Buttons, 0), true);
        ShowPart(ItemAt(Buttons, 1), false);
        ShowPart(ItemAt(Buttons, 2), false);
    }
    if (key == KeyB) ApplyDouble(p);
}

// Fields by index: 1 is the first line, 2 to 4 the second line, 5 Command2, 6 the state, 7
// Command3 and 8 the layout; 0 is not read here.
void TripleCommandPanel::ApplyDouble(const std::vector<std::string>& p) {
    // The filling stops at the first field the text does not have; what was set before stays.
    if (p.size() < 2) return;
    SetLabel(ItemAt(Labels, 1), std::string(FirstBefore) + p[1] + std::string(FirstAfter));
    if (p.size() < 5) return;
    SetLabel(ItemAt(Labels, 2), std::string(SecondBefore) + p[2] + std::string(SecondMiddleA) + p[3] + std::string(SecondMiddleB) + p[4] +
                                std::string(SecondAfter));
    if (p.size() < 6) return;
    Command2 = p[5];
    if (p.size() < 8) return;
    Command3 = p[7];
    auto button0 = ItemAt(Buttons, 0), button1 = ItemAt(Buttons, 1), button2 = ItemAt(Buttons, 2);
    ShowPart(button0, false);
    const std::string& state = p[6];
    const bool open = state == command_items::CodeOn;
    // Any state other than on or done stops here: the commands are stored, but buttons 1 and 2 and
    // the stamp stay as they were.
    if (!open && state != command_items::CodeDone) return;
    if (p.size() < 9) return;
    const std::string& layout = p[8];
    if (layout == command_items::CodeOff) {
        Place(button1, kCentre);
        ShowPart(button2, false);
        // In the done state the stamp takes the place of button 1, which is hidden further down,
        // so it follows that button's position.
        if (!open) Place(Stamp, kCentre);
    } else if (layout == command_items::CodeOn) {
        Place(button1, kLeft);
        Place(button2, kRight);
        ShowPart(button2, true);
        if (!open) Place(Stamp, kLeft);
    }
    auto collider = button1 ? button1->GetComponent<engine::Collider>() : engine::Ref<engine::Collider>();
    // Button 1 reacts to taps only while the offer is open.
    if (collider) collider->SetEnabled(open);
    if (StateSprite) StateSprite->SetSpriteName(std::string(open ? OpenSprite : DoneSprite));
    if (open) {
        ShowPart(button1, true);
        ShowPart(Stamp, false);
        // Forgets the stamp, so the next done state plays its animation again.
        StampShown = false;
        return;
    }
    ShowPart(button1, false);
    if (!Stamp) return;
    // A stamp that was already shown just gets its final size. The first time, the block below
    // blows it up to 1580 by 990 and lets it shrink to kStampScale in 0.4 s.
    Stamp->transform()->SetLocalScale(kStampScale);
    Stamp->SetActive(true);
    if (!StampShown) {
        Stamp->transform()->SetLocalScale({1580, 990, 1});
        TweenEngine::ScaleTo(Stamp, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), kStampScale, std::string(TweenKeys::DurationKey),
                                                            0.4f, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                                            std::string(TweenKeys::InLocalSpaceKey), true}));
        StampShown = true;
    }
}

// Without a session the command is dropped, not kept for later.
void TripleCommandPanel::Send(const std::string& command) {
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(Channel(), "", command);
}
