/*
 * Holds the small behaviours that panel layouts attach to their objects: rows that take texts and
 * values, sprite animations that run on their own timers, and a panel of quick buttons. A quick
 * button's name and WorldState::LinkMode are turned into a link, which goes to
 * TaskManager::HandleLink before the click is announced to the interface.
 * RegisterTaskPanelComponents makes the types known to the layout registry, which has to happen
 * before a layout can use them.
 */
#include "tasks/TaskPanelComponents.h"

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "tasks/TaskManager.h"

void TaskPanelRow::Set(const std::string& text, int32_t a, int32_t b, int32_t c, int32_t d) {
    if (Label) Label->SetText(text);
    Values = {a, b, c, d};
}

void TaskPanelTextRow::Set(const std::string& s1, const std::string& s2, const std::string& s3, int32_t a, int32_t b) {
    if (b == HighlightCode && Labels.size() > 2 && Labels[2]) Labels[2]->SetColor({1, 0.6f, 0.1333f, 1});
    const std::string* texts[] = {&s1, &s2, &s3};
    // Bounded on both sides: a row with two labels drops the third text, and labels past the third
    // are left alone.
    for (size_t i = 0; i < Labels.size() && i < 3; ++i)
        if (Labels[i]) Labels[i]->SetText(*texts[i]);
    A = a;
    B = b;
}

// Each step waits until the timer has reached StepSeconds, and the change comes on the following
// frame. Sprites are named by the bare step number. As the old step is compared with LastFrame,
// that last sprite stays up for a full interval before the object is destroyed.
void HintEffect::Update() {
    if (Timer < StepSeconds) {
        Timer += engine::Time::deltaTime();
        return;
    }
    const int32_t shown = Step++;
    Timer = 0;
    if (shown == LastFrame) {
        // Cleared along with the object, so the shared flag doesn't go on reporting an effect that
        // has ended.
        WorldState::HintEffectShown = false;
        engine::Object::Destroy(gameObject());
        engine::Resources::UnloadUnusedAssets();
        return;
    }
    if (Sprite) Sprite->SetSpriteName(std::to_string(Step));
}

namespace {

struct QuickKey {
    std::string_view key, suffix;
};
// Ten keys of one character and nine of two, each with its link suffix.
constexpr QuickKey kQuickKeys[] = {
    {"a", "_ar"},   {"b", "_bag"},  {"c", "_c"},      {"d", "_dun"},     {"e", "_eqp"},     {"f", "_frd"},    {"g", "_gld"},
    {"h", "_hrs"},  {"i", "_itm"},  {"j", "_jew_"},   {"k1", "_kill_"},  {"k2", "_kill_2"}, {"m1", "_mnt"},   {"m2", "_mp2"},
    {"p1", "_pet"}, {"p2", "_p"},   {"s1", "_shp"},   {"s2", "_sk2"},    {"t1", "_tsk"},
};

}  // namespace

void QuickLinkPanel::DescribeMessages(engine::MessageTable& table) {
    // Keeps the base class's messages; the names added below are the ones by which messages reach
    // these methods.
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &QuickLinkPanel::OnClick);
    table.Add("PostClicked", &QuickLinkPanel::PostClicked);
    table.Add("PlayClick", &QuickLinkPanel::PlayClick);
}

// Builds the link from the part of the button name before the first underscore. In mode 0, "b_1"
// gives LinkBase, ModeText0 and "_bag". Modes other than 0 and 1 add no mode text, and an unlisted
// key adds no suffix. A name without an underscore gives an empty link, which OnClick ignores.
std::string QuickLinkPanel::LinkFor(std::string_view buttonName, int32_t linkMode) {
    const size_t underscore = buttonName.find('_');
    if (underscore == std::string_view::npos) return {};
    const std::string_view first = buttonName.substr(0, underscore);
    std::string link(LinkBase);
    if (linkMode == 0) link += ModeText0;
    else if (linkMode == 1) link += ModeText1;
    for (const QuickKey& k : kQuickKeys)
        if (k.key == first) {
            link += k.suffix;
            break;
        }
    return link;
}

void QuickLinkPanel::Start() {
    // The layout registration gives this panel no fields, so the manager is looked up here unless
    // it was already set.
    if (!Manager) Manager = engine::GameObject::FindObjectOfType<TaskManager>();
}

void QuickLinkPanel::OnClick(engine::Ref<engine::GameObject> button) {
    if (!button) return;
    const std::string link = LinkFor(button->name(), WorldState::LinkMode);
    if (link.empty()) return;
    if (Manager) Manager->HandleLink(link, "", false, 0);
    // Posted even when no manager was found, but not for a button that has no link.
    PostClicked();
}

void QuickLinkPanel::PostClicked() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(ClickedEvent, EnvelopeData())); }

void QuickLinkPanel::PlayClick() { GameGlobals::PlayClickSound(); }

// Shows the current index, then advances it: a LastIndex of 3 runs 0, 1, 2, 3, 0. Resetting the
// timer to 0 drops any excess, so a long frame moves the animation by one sprite only.
void SpriteLoopAnimation::Update() {
    Timer += engine::Time::deltaTime();
    if (Timer < Interval) return;
    if (Sprite) Sprite->SetSpriteName(Prefix + std::to_string(Index));
    Timer = 0;
    if (++Index > LastIndex) Index = 0;
}

// Swaps between two sprites, each staying at least 0.2 s, so a full blink takes 0.4 s or slightly
// more.
void SpriteBlinker::Update() {
    Timer += engine::Time::deltaTime();
    if (Timer < 0.2f) return;
    if (Sprite) Sprite->SetSpriteName(std::string(Phase == 0 ? FirstName : SecondName));
    Phase = Phase == 0 ? 1 : 0;
    Timer = 0;
}

// The strings are the names by which layouts refer to the types and their fields, so renaming a
// C++ member is harmless while changing a string is not.
void RegisterTaskPanelComponents() {
    UILayoutRegistry::AddBehaviour<TaskPanelRow>("TaskPanelRow").Field("label", &TaskPanelRow::Label);
    UILayoutRegistry::AddBehaviour<TaskPanelTextRow>("TaskPanelTextRow").Field("labels", &TaskPanelTextRow::Labels);
    UILayoutRegistry::AddBehaviour<HintEffect>("HintEffect").Field("sprite", &HintEffect::Sprite);
    UILayoutRegistry::AddBehaviour<QuickLinkPanel>("QuickLinkPanel");
    UILayoutRegistry::AddBehaviour<SpriteLoopAnimation>("SpriteLoopAnimation")
        .Field("sprite", &SpriteLoopAnimation::Sprite)
        .Field("prefix", &SpriteLoopAnimation::Prefix)
        .Field("lastIndex", &SpriteLoopAnimation::LastIndex)
        .Field("interval", &SpriteLoopAnimation::Interval);
    UILayoutRegistry::AddBehaviour<SpriteBlinker>("SpriteBlinker").Field("sprite", &SpriteBlinker::Sprite);
    UILayoutRegistry::AddBehaviour<EmptyPanelMarker>("EmptyPanelMarker");
}
