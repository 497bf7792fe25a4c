/*
 * Runs the character creation screen: it proposes random names, shows the chosen gender and
 * profession, and sends the creation request. The constructor builds the name lists from fixed
 * seeds, and Start then makes the first selection. Gender and profession are shared state: both
 * selection methods end in ApplyProfessionLook, as the gender icons depend on the profession.
 * Create sends the request and moves the flow to stage 4; OnCreated moves it to stage 5, while
 * OnCreateFailed shows a popup for the codes it knows.
 */
#include "startup/CharacterCreatePanel.h"

#include <cstdint>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "startup/StartupFlowController.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"

namespace {

constexpr std::string_view kOnsets[] = {"b", "d", "f", "g", "h", "j", "k", "l", "m", "n",
                                        "p", "r", "s", "t", "v", "w", "z", "ch", "sh", "th"};
constexpr std::string_view kVowels[] = {"a", "e", "i", "o", "u"};
constexpr std::string_view kCodas[] = {"n", "r", "l", "s"};

// Every short syllable in a fixed shuffled order: the open ones first, then those with a closing sound.
std::vector<std::string> Syllables(uint32_t seed, bool closed) {
    // 20 onsets and 5 vowels give 100 open syllables; the 4 codas turn these into 400 closed ones.
    std::vector<std::string> out;
    for (auto onset : kOnsets)
        for (auto vowel : kVowels) {
            if (!closed) {
                out.push_back(std::string(onset) + std::string(vowel));
                continue;
            }
            for (auto coda : kCodas) out.push_back(std::string(onset) + std::string(vowel) + std::string(coda));
        }
    // A fixed shuffle (the lists never change from run to run).
    for (size_t i = out.size(); i > 1; --i) {
        // Unsigned arithmetic wraps by definition, so a given seed yields the same order on every
        // platform. Changing a seed or a constant changes all the name lists.
        seed = seed * 1664525u + 1013904223u;
        // Swaps the last open position with one at or before it, so no syllable is lost or
        // doubled.
        std::swap(out[i - 1], out[seed % i]);
    }
    return out;
}

// count entries of `distinct` different parts, the first ones repeated where the list has repeats.
std::vector<std::string> PartList(std::vector<std::string> pool, size_t count, size_t distinct) {
    // The pool must not be empty if entries are to be repeated, since its size is the divisor
    // below.
    pool.resize(std::min(distinct, pool.size()));
    std::vector<std::string> list = pool;
    // Steps of 7 spread the repeats over the pool. For 416 entries from 398 parts, the 18 extra
    // ones are parts 0, 7, 14 up to 119, each of which is then twice as likely to be drawn.
    for (size_t i = 0; list.size() < count; ++i) list.push_back(pool[(i * 7) % pool.size()]);
    return list;
}

// Changes only a leading a to z; an empty text or any other first character is returned as it is.
std::string Capital(std::string part) {
    if (!part.empty() && part[0] >= 'a' && part[0] <= 'z') part[0] = static_cast<char>(part[0] - 'a' + 'A');
    return part;
}

// Goes on behind the inserted text, so a replacement that contains `from` is not replaced again.
// `from` must not be empty, because an empty search text matches at every step and the loop would
// not end.
void Replace(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) text.replace(at, from.size(), to);
}

}  // namespace

// The strings are the names under which messages reach these methods, so a renamed method has to
// keep its string or its senders must change too.
void CharacterCreatePanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RerollName", &CharacterCreatePanel::RerollName);
    table.Add("SelectGender", &CharacterCreatePanel::SelectGender);
    table.Add("SelectMale", &CharacterCreatePanel::SelectMale);
    table.Add("SelectFemale", &CharacterCreatePanel::SelectFemale);
    table.Add("SelectProfession", &CharacterCreatePanel::SelectProfession);
    table.Add("SelectWarrior", &CharacterCreatePanel::SelectWarrior);
    table.Add("SelectMagus", &CharacterCreatePanel::SelectMagus);
    table.Add("SelectArcher", &CharacterCreatePanel::SelectArcher);
    table.Add("Create", &CharacterCreatePanel::Create);
    table.Add("Back", &CharacterCreatePanel::Back);
    table.Add("HideFailure", &CharacterCreatePanel::HideFailure);
    table.Add("OnCreated", &CharacterCreatePanel::OnCreated);
    table.Add("OnCreateFailed", &CharacterCreatePanel::OnCreateFailed);
    table.Add("PlayClick", &CharacterCreatePanel::PlayClick);
}

// The field names are the keys by which a layout fills the members, so they have to match the
// layout's own names.
void CharacterCreatePanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CharacterCreatePanel>("CharacterCreatePanel")
        .Field("nameLabel", &CharacterCreatePanel::NameLabel)
        .Field("portrait", &CharacterCreatePanel::PortraitSprite)
        .Field("professionButtons", &CharacterCreatePanel::ProfessionButtons)
        .Field("genderIcons", &CharacterCreatePanel::GenderIcons)
        .Field("genderHighlights", &CharacterCreatePanel::GenderHighlights)
        .Field("failurePopup", &CharacterCreatePanel::FailurePopup)
        .Field("failureLabel", &CharacterCreatePanel::FailureLabel)
        .Field("figureA", &CharacterCreatePanel::FigureA)
        .Field("figureB", &CharacterCreatePanel::FigureB)
        .Field("genderWidgets", &CharacterCreatePanel::GenderWidgets);
}

CharacterCreatePanel::CharacterCreatePanel() {
    // Entries repeat, which makes them likelier to be drawn.
    std::vector<std::string> second = Syllables(23, true);
    std::vector<std::string> open = Syllables(37, false);
    NamePartListA = PartList(second, 416, 398);
    std::vector<std::string> first;
    // The 100 open syllables go first, so the 284 distinct parts are all of them plus 184 closed
    // ones.
    for (const std::string& s : open) first.push_back(Capital(s));
    for (const std::string& s : Syllables(41, true)) first.push_back(Capital(s));
    NamePartListB = PartList(first, 303, 284);
    // A few longer first parts, as the lists have always held.
    NamePartListB[153] = "Aldo";
    NamePartListB[154] = "Bryn";
    NamePartListB[155] = "Corin";
    std::vector<std::string> third = Syllables(59, true);
    // Placed at 234 so that all 37 open syllables fall within the first 280 entries, which are the
    // ones PartList keeps.
    third.insert(third.begin() + 234, open.begin(), open.begin() + 37);
    NamePartListC = PartList(third, 338, 280);
}

// The full name is what the server request and the flow object get; the label and the stored
// preference hold the bare name.
std::string CharacterCreatePanel::FullRoleName(std::string_view serverTag, std::string_view bareName) {
    return std::string(RoleNamePrefix) + std::string(serverTag) + std::string(RoleNameSeparator) + std::string(bareName);
}

// List B gives the capitalised first part for both genders; the second part comes from list C for
// gender 200 and from list A otherwise. "Aldo" and "nor" would make "Aldonor". An empty list gives
// an empty name.
std::string CharacterCreatePanel::RandomName(int gender) const {
    const auto& seconds = gender == 200 ? NamePartListC : NamePartListA;
    if (NamePartListB.empty() || seconds.empty()) return {};
    // Relies on Range leaving out its upper bound, as size() is one past the last index.
    const std::string& a = NamePartListB[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(NamePartListB.size())))];
    const std::string& b = seconds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(seconds.size())))];
    return a + b;
}

void CharacterCreatePanel::Start() {
    FlowObject = engine::GameObject::Find(FlowObjectName);
    // SelectGender returns at once if Gender is already 200, so the first name is set here and
    // does not depend on it.
    if (NameLabel) NameLabel->SetText(RandomName(200));
    AdjustIcons();
    SelectGender(200);
    SelectProfession(100);
}

// Fits each icon to its sprite's own size, so it has to follow every sprite change.
void CharacterCreatePanel::AdjustIcons() {
    for (auto& icon : GenderIcons)
        if (icon) icon->MakePixelPerfect();
}

void CharacterCreatePanel::RerollName() {
    if (NameLabel) NameLabel->SetText(RandomName(Gender));
}

void CharacterCreatePanel::SelectGender(int gender) {
    // Choosing the same gender again must not replace the name in the label.
    if (Gender == gender) return;
    Gender = gender;
    // Needs the new Gender, which decides the list of second parts; it overwrites whatever name
    // the label held.
    RerollName();
    const size_t chosen = gender == 200 ? 0 : 1;
    for (size_t i = 0; i < GenderIcons.size(); ++i)
        if (GenderIcons[i]) GenderIcons[i]->SetColor(i == chosen ? engine::Color::white() : Grey);
    // The widgets come in pairs: entries 0 and 1 belong to gender 200, entries 2 and 3 to the
    // other, hence the division by 2.
    for (size_t i = 0; i < GenderWidgets.size(); ++i)
        if (GenderWidgets[i]) GenderWidgets[i]->SetColor(i / 2 == chosen ? engine::Color::white() : Grey);
    auto scale = [](const engine::Ref<engine::GameObject>& figure, engine::Vector3 to) {
        if (!figure) return;
        TweenEngine::ScaleTo(figure, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), to,
                                                             std::string(TweenKeys::InLocalSpaceKey), true,
                                                             std::string(TweenKeys::DurationKey), 0.5f,
                                                             std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)}));
    };
    // The figure not chosen shrinks to 0.7 while the chosen one grows back to full size; for
    // gender 200 the chosen one is FigureA.
    scale(chosen == 0 ? FigureB : FigureA, {0.7f, 0.7f, 1});
    scale(chosen == 0 ? FigureA : FigureB, {1, 1, 1});
    AdjustIcons();
    for (size_t i = 0; i < GenderHighlights.size(); ++i)
        if (GenderHighlights[i]) GenderHighlights[i]->SetActive(i == chosen);
    ApplyProfessionLook();
}

void CharacterCreatePanel::SelectProfession(int profession) {
    // Stored before the range check, so a profession without a button is still the one Create
    // sends.
    Profession = profession;
    const int index = profession - 100;
    if (index < 0 || index >= static_cast<int>(ProfessionButtons.size())) return;
    for (int i = 0; i < static_cast<int>(ProfessionButtons.size()); ++i) {
        auto& button = ProfessionButtons[static_cast<size_t>(i)];
        if (!button) continue;
        // The sprite name itself carries the button's state: with DimMarker it is dimmed, without
        // it lit.
        std::string name = button->spriteName();
        if (i == index) {
            Replace(name, DimMarker, "");
            button->SetSpriteName(name);
            // Built from the name after the marker is removed, so the portrait is not looked up
            // under a dimmed name.
            if (PortraitSprite) PortraitSprite->SetSpriteName(name + std::string(CreatePortraitSuffix));
        } else if (name.find(DimMarker) == std::string::npos) {
            // Added only when missing, so repeated selections do not pile up markers.
            button->SetSpriteName(name + std::string(DimMarker));
        }
    }
    ApplyProfessionLook();
}

// Gives the gender icons the sprites of the current profession. Only professions 100 to 102 have a
// pair, and both icons must exist; otherwise the icons are just resized.
void CharacterCreatePanel::ApplyProfessionLook() {
    const int index = Profession - 100;
    if (index >= 0 && index < 3 && GenderIcons.size() >= 2 && GenderIcons[0] && GenderIcons[1]) {
        const auto& pair = GenderIconSprites[static_cast<size_t>(index)];
        GenderIcons[0]->SetSpriteName(std::string(pair[0]));
        GenderIcons[1]->SetSpriteName(std::string(pair[1]));
        // Profession 100 puts the icons at x -40, the other two at -29.
        const float x = index == 0 ? -40.0f : -29.0f;
        // The first icon's height and depth are used for all of them; only x depends on the
        // profession.
        const engine::Vector3 first = GenderIcons[0]->transform()->localPosition();
        for (auto& icon : GenderIcons) icon->transform()->SetLocalPosition({x, first.y, first.z});
    }
    AdjustIcons();
}

void CharacterCreatePanel::Create() {
    WorldState::FlowStage = 4;
    const std::string bare = NameLabel ? NameLabel->text() : std::string();
    const std::string full = FullRoleName(WorldState::SelectedServerText, bare);
    // The flow object learns the full name before the request goes out, so it knows it by the time
    // an answer comes.
    if (FlowObject) FlowObject->SendMessage(SetRoleNameMessage, full);
    if (auto session = GameGlobals::Session.Get())
        session->SendCreateCharacterRequest(full, Profession, Gender, std::string(CreateRequestTag));
}

// Empty text is sent as an envelope without data, not as one holding an empty string.
void CharacterCreatePanel::Post(int32_t kind, std::string data) {
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, data.empty() ? EnvelopeData() : EnvelopeData(Value::Text(std::move(data)))));
}

// Posts 0x1405 without data, unlike OnCreated, and 0x1402 after it.
void CharacterCreatePanel::Back() {
    Post(0x1405);
    Post(0x1402);
}

void CharacterCreatePanel::HideFailure() {
    if (FailurePopup) FailurePopup->SetActive(false);
}

// Handles a successful creation. The report starts only if the UI root, its manager and the flow
// controller are all there; the other steps run regardless.
void CharacterCreatePanel::OnCreated() {
    if (GameGlobals::UiRoot)
        if (auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>())
            if (auto flow = engine::RefCast<StartupFlowController>(manager->FlowController)) flow->StartCreationReport();
    WorldState::NewCharacter = true;
    // Set before the messages below, so their receivers already find the new stage.
    WorldState::FlowStage = 5;
    Post(0x1405, std::string(ClosingEventData));
    if (FlowObject) FlowObject->SendMessage(NotifyWorldRootMessage);
    // Stores the name as shown in the label, without the server's prefix.
    engine::PlayerPrefs::SetString(LastCreatedNameKey, NameLabel ? NameLabel->text() : std::string());
}

// Codes 101 and 104 share one text and 103 has its own. Any other code returns early, leaving
// label and popup as they were.
void CharacterCreatePanel::OnCreateFailed(int code) {
    std::string_view text;
    if (code == 101 || code == 104) text = CreateFailureTextA;
    else if (code == 103) text = CreateFailureTextB;
    else return;
    if (FailureLabel) FailureLabel->SetText(std::string(text));
    if (FailurePopup) FailurePopup->SetActive(true);
}

void CharacterCreatePanel::PlayClick() { GameGlobals::PlayClickSound(); }
