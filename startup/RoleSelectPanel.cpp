/*
 * Fills four slots with the session's roles, keeps one selected and acts on it. ShowSessionRoles
 * copies the list and ShowRoles builds the slots; the later methods work with Roles, Selected and
 * SelectedName, which must stay in step. The widgets hold state too: a slot counts as the new-role
 * slot while its background shows the new-role sprite. The slot helpers index the widget vectors
 * unchecked, so their callers test Complete first. RemoveSelected asks for a removal, and
 * OnRoleRemoved carries it into the slots.
 */
#include "startup/RoleSelectPanel.h"

#include <mutex>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/base/Pattern.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterCharacterSummary.h"
#include "startup/CharacterCreatePanel.h"
#include "startup/Recieve.h"
#include "startup/StartupFlowController.h"
#include "ui/MainUiManager.h"

namespace {

// Holds for 100 to 102, giving 0 to 2; other values would index past the three-name sprite arrays,
// so KnownProfession is asked first.
size_t ProfessionIndex(int32_t profession) { return static_cast<size_t>(profession - 100); }
bool KnownProfession(int32_t profession) { return profession >= 100 && profession <= 102; }

void Show(const engine::Ref<UISprite>& sprite, bool shown) {
    if (sprite) sprite->gameObject()->SetActive(shown);
}

}  // namespace

void RoleSelectPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ShowRoles", &RoleSelectPanel::ShowSessionRoles);
    table.Add("SelectSlot", &RoleSelectPanel::SelectSlot);  // the four role slots, each with its slot
    table.Add("EnterGame", &RoleSelectPanel::EnterGame);
    table.Add("AskRemove", &RoleSelectPanel::AskRemove);
    table.Add("CancelRemove", &RoleSelectPanel::CancelRemove);
    table.Add("RemoveSelected", &RoleSelectPanel::RemoveSelected);
    table.Add("OnRoleRemoved", &RoleSelectPanel::OnRoleRemoved);
    table.Add("Back", &RoleSelectPanel::Back);
    table.Add("ShowNotices", &RoleSelectPanel::ShowNotices);
    table.Add("EnableNoticeButton", &RoleSelectPanel::EnableNoticeButton);
    table.Add("ShowPortrait", &RoleSelectPanel::ShowPortrait);
    table.Add("ReleaseFonts", &RoleSelectPanel::ReleaseFonts);
    table.Add("PlayClick", &RoleSelectPanel::PlayClick);
}

// The strings are the names a layout fills these fields by and can differ from the member, as
// "portrait" does for PortraitSprite. FlowObject and Flow are found in Start instead.
void RoleSelectPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<RoleSelectPanel>("RoleSelectPanel")
        .Field("removeConfirm", &RoleSelectPanel::RemoveConfirm)
        .Field("nameLabel", &RoleSelectPanel::NameLabel)
        .Field("portrait", &RoleSelectPanel::PortraitSprite)
        .Field("optionObjects", &RoleSelectPanel::OptionObjects)
        .Field("levelLabels", &RoleSelectPanel::LevelLabels)
        .Field("levelCaptions", &RoleSelectPanel::LevelCaptions)
        .Field("professionIcons", &RoleSelectPanel::ProfessionIcons)
        .Field("slotPortraits", &RoleSelectPanel::SlotPortraits)
        .Field("slotFrames", &RoleSelectPanel::SlotFrames)
        .Field("newRoleMarks", &RoleSelectPanel::NewRoleMarks)
        .Field("slotRoots", &RoleSelectPanel::SlotRoots)
        .Field("slotBackgrounds", &RoleSelectPanel::SlotBackgrounds)
        .Field("noticeButtonCollider", &RoleSelectPanel::NoticeButtonCollider);
}

std::string RoleSelectPanel::SpriteVariant(const std::string& name, bool dim) {
    const std::string marker(CharacterCreatePanel::DimMarker);
    // The search starts at index 1, so a marker at the very front does not count and cutting can't
    // leave an empty name.
    const size_t at = name.size() > 1 ? name.find(marker, 1) : std::string::npos;
    if (!dim) return at == std::string::npos ? name : name.substr(0, at);
    return at == std::string::npos ? name + marker : name;
}

// "S1.x._Bob" with PackedLevel 131082 (2 * 65536 + 10) becomes "Bob(2)": the pattern takes the
// shortest text from a leading S through "._", and the high half, 2, is appended. A name without
// such a prefix is kept whole.
std::string RoleSelectPanel::DisplayName(const InterRoleEntry& role) {
    static const base::Pattern pattern(NameDisplayPattern);
    std::string name = role.Name;
    // An empty match must be left out: find would report an empty text at the same place again and
    // again, and the loop would not end.
    if (const auto match = pattern.Find(name); match && !match->empty()) {
        const std::string found(*match);
        for (size_t at = name.find(found); at != std::string::npos; at = name.find(found, at)) name.erase(at, found.size());
    }
    const int32_t second = role.PackedLevel >> 16;
    if (second > 0) name += std::string(SecondCountOpen) + std::to_string(second) + std::string(SecondCountClose);
    return name;
}

// 131082 gives "10", its low half, and so does a plain 10. Without a positive high half the value
// is printed whole.
std::string RoleSelectPanel::LevelText(int32_t packedLevel) {
    return (packedLevel >> 16) > 0 ? std::to_string(packedLevel & 0xFFFF) : std::to_string(packedLevel);
}

void RoleSelectPanel::Post(int32_t kind) { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, EnvelopeData())); }

void RoleSelectPanel::FindManager() {
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

// Called again before fonts are used, because ReleaseFonts is also a message and may have dropped
// them. A font that fails to load stays null, and the labels then keep the one they have.
void RoleSelectPanel::LoadFonts() {
    // Any other kind of resource under the path counts as missing.
    if (!SelectedFont) SelectedFont = engine::Resources::Load<UIFont>(SelectedFontPath);
    if (!NormalFont) NormalFont = engine::Resources::Load<UIFont>(NormalFontPath);
}

void RoleSelectPanel::Start() {
    FindManager();
    LoadFonts();
    FlowObject = engine::GameObject::Find(CharacterCreatePanel::FlowObjectName);
    if (FlowObject) Flow = FlowObject->GetComponent<StartupFlowController>();
}

void RoleSelectPanel::OnDestroy() { ReleaseFonts(); }

void RoleSelectPanel::ReleaseFonts() {
    SelectedFont.reset();
    NormalFont.reset();
}

// Checks sizes but does not look for null entries, so the widgets are still tested before use.
// LevelCaptions is left out because ShowLevel checks its size itself.
bool RoleSelectPanel::Complete() const {
    return LevelLabels.size() >= SlotCount && ProfessionIcons.size() >= SlotCount && SlotPortraits.size() >= SlotCount &&
           SlotFrames.size() >= SlotCount && NewRoleMarks.size() >= SlotCount && SlotRoots.size() >= SlotCount &&
           SlotBackgrounds.size() >= SlotCount;
}

bool RoleSelectPanel::IsNewRoleSlot(size_t slot) const {
    return slot < SlotBackgrounds.size() && SlotBackgrounds[slot] && SlotBackgrounds[slot]->spriteName() == NewRoleSprite;
}

// The collider sits on the grandparent of inner; with a shorter chain or no collider there,
// nothing happens.
void RoleSelectPanel::SetRowCollider(engine::GameObject* inner, bool enabled) {
    if (!inner) return;
    auto parent = inner->transform()->parent();
    auto grand = parent ? parent->parent() : engine::Ref<engine::Transform>();
    if (!grand) return;
    if (auto collider = grand->gameObject()->GetComponent<engine::BoxCollider>()) collider->SetEnabled(enabled);
}

void RoleSelectPanel::SelectLook(size_t slot) {
    // The new-role background is left alone, because its sprite name is what marks the slot as
    // new.
    if (!IsNewRoleSlot(slot) && SlotBackgrounds[slot]) SlotBackgrounds[slot]->SetSpriteName(std::string(SelectedSlotSprite));
    for (auto* sprites : {&SlotPortraits, &SlotFrames, &ProfessionIcons})
        if (auto& s = (*sprites)[slot]) s->SetSpriteName(SpriteVariant(s->spriteName(), false));
    LoadFonts();
    if (LevelLabels[slot] && SelectedFont) LevelLabels[slot]->SetFont(SelectedFont);
}

void RoleSelectPanel::DimLook(size_t slot) {
    if (!IsNewRoleSlot(slot) && SlotBackgrounds[slot]) SlotBackgrounds[slot]->SetSpriteName(std::string(NormalSlotSprite));
    for (auto* sprites : {&SlotPortraits, &SlotFrames, &ProfessionIcons})
        if (auto& s = (*sprites)[slot]) s->SetSpriteName(SpriteVariant(s->spriteName(), true));
    LoadFonts();
    if (LevelLabels[slot] && NormalFont) LevelLabels[slot]->SetFont(NormalFont);
}

void RoleSelectPanel::HidePortrait() {
    if (!PortraitSprite) return;
    PortraitSprite->gameObject()->SetActive(false);
    if (auto frame = PortraitSprite->transform()->parent()) frame->gameObject()->SetActive(false);
}

// Sets up the large portrait while its frame, the parent object, is hidden; ShowPortrait reveals
// it 0.3 seconds later and turns the loading indicator off. The slot's small portrait must already
// have its selected sprite: "icon_5" gives "icon_5_b", while a dimmed name would carry the marker
// along.
void RoleSelectPanel::ShowPortraitOf(size_t slot) {
    FindManager();
    if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(true);
    if (PortraitSprite) {
        if (auto frame = PortraitSprite->transform()->parent()) frame->gameObject()->SetActive(false);
        PortraitSprite->gameObject()->SetActive(true);
        if (SlotPortraits[slot]) PortraitSprite->SetSpriteName(SlotPortraits[slot]->spriteName() + std::string(SelectPortraitSuffix));
        PortraitSprite->MakePixelPerfect();
        const engine::Vector3 at = PortraitSprite->transform()->localPosition();
        // The portraits for profession 100, "icon_4" and "icon_7", sit at x = 0 and the others at
        // 11. A search inside the name is needed because the suffix is already on it, as in
        // "icon_4_b".
        const bool first = PortraitSprite->spriteName().find(PortraitSpritesFirst[0]) != std::string::npos ||
                           PortraitSprite->spriteName().find(PortraitSpritesSecond[0]) != std::string::npos;
        PortraitSprite->transform()->SetLocalPosition({first ? 0.0f : 11.0f, at.y, at.z});
    }
    // Drops a timer still running from an earlier pick, which would otherwise reveal the frame
    // before this pick's 0.3 seconds are over.
    CancelInvoke("ShowPortrait");
    Invoke("ShowPortrait", 0.3f);
}

void RoleSelectPanel::ShowPortrait() {
    FindManager();
    if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(false);
    if (PortraitSprite)
        if (auto frame = PortraitSprite->transform()->parent()) frame->gameObject()->SetActive(true);
}

// A slot's level and the word it is read by come and go together.
void RoleSelectPanel::ShowLevel(size_t slot, bool shown) {
    if (LevelLabels[slot]) LevelLabels[slot]->gameObject()->SetActive(shown);
    if (slot < LevelCaptions.size() && LevelCaptions[slot]) LevelCaptions[slot]->SetActive(shown);
}

void RoleSelectPanel::ResetSlots() {
    for (size_t i = 0; i < SlotCount; ++i) {
        if (SlotBackgrounds[i]) SlotBackgrounds[i]->SetSpriteName(std::string(NormalSlotSprite));
        ShowLevel(i, false);
        Show(ProfessionIcons[i], false);
        Show(SlotPortraits[i], false);
        Show(SlotFrames[i], false);
        if (NewRoleMarks[i]) {
            NewRoleMarks[i]->SetActive(false);
            SetRowCollider(NewRoleMarks[i].get(), false);
        }
    }
}

void RoleSelectPanel::ShowSessionRoles() {
    std::vector<InterRoleEntry> roles;
    if (auto session = GameGlobals::Session.Get())
        if (auto list = session->GetCharacterList()) {
            // The lock ends before ShowRoles is called, so the widget work runs on the copy and
            // does not hold up the receive thread.
            std::lock_guard lock(list->Monitor());
            for (const auto& entry : list->Items) {
                if (!entry) continue;
                roles.push_back({entry->Name.Get(), entry->Value1, entry->Value2, entry->Value3, entry->Value4});
            }
        }
    ShowRoles(roles);
}

// The caller must not pass Roles itself: it is cleared before the entries are read, which would
// leave an empty list. Entries past the fourth are dropped. If Complete fails, the panel stays as
// it was.
void RoleSelectPanel::ShowRoles(const std::vector<InterRoleEntry>& roles) {
    if (!Complete()) {
        engine::Debug::LogWarning("the role selection window lacks its slots");
        return;
    }
    LoadFonts();
    ResetSlots();
    if (roles.empty())
        for (auto& option : OptionObjects)
            if (option) option->SetActive(false);
    Roles.clear();
    const size_t n = std::min(roles.size(), SlotCount);
    for (size_t i = 0; i < n; ++i) {
        const InterRoleEntry& role = roles[i];
        Roles.push_back(role);
        SelectedName = roles[0].Name;
        if (NameLabel) NameLabel->SetText(DisplayName(roles[0]));
        if (SlotBackgrounds[0]) SlotBackgrounds[0]->SetSpriteName(std::string(SelectedSlotSprite));
        if (SlotRoots[i]) SlotRoots[i]->SetActive(true);
        SetRowCollider(ProfessionIcons[i] ? ProfessionIcons[i]->gameObject() : nullptr, true);
        ShowLevel(i, true);
        Show(ProfessionIcons[i], true);
        Show(SlotPortraits[i], true);
        Show(SlotFrames[i], true);
        const bool dim = i != 0;
        if (KnownProfession(role.Profession)) {
            const size_t p = ProfessionIndex(role.Profession);
            if (ProfessionIcons[i]) ProfessionIcons[i]->SetSpriteName(SpriteVariant(std::string(ProfessionIconSprites[p]), dim));
            // Profession 101 gives "icon_5" with gender 200 and "icon_8" with another value; slots
            // after the first get the dimmed variant.
            const auto& portraits = role.Gender == 200 ? PortraitSpritesFirst : PortraitSpritesSecond;
            if (SlotPortraits[i]) SlotPortraits[i]->SetSpriteName(SpriteVariant(std::string(portraits[p]), dim));
        }
        if (LevelLabels[i]) {
            LevelLabels[i]->SetText(LevelText(role.PackedLevel));
            if (const auto& font = dim ? NormalFont : SelectedFont) LevelLabels[i]->SetFont(font);
        }
    }
    if (n > 0) ShowPortraitOf(0);
    else HidePortrait();
    // With two roles, slot 2 becomes the new-role slot and slot 3 is hidden; with four roles there
    // is no new-role slot.
    if (n < SlotCount) {
        if (SlotBackgrounds[n]) SlotBackgrounds[n]->SetSpriteName(std::string(NewRoleSprite));
        if (SlotRoots[n]) SlotRoots[n]->SetActive(true);
        if (NewRoleMarks[n]) {
            NewRoleMarks[n]->SetActive(true);
            SetRowCollider(NewRoleMarks[n].get(), true);
        }
        for (size_t i = n + 1; i < SlotCount; ++i)
            if (SlotRoots[i]) SlotRoots[i]->SetActive(false);
    }
}

// Ignores a slot beyond the roles. SelectedName keeps the full name that EnterGame sends, while
// the label gets the shortened one.
void RoleSelectPanel::SelectRole(size_t slot) {
    if (slot >= Roles.size()) return;
    SelectedName = Roles[slot].Name;
    if (NameLabel) NameLabel->SetText(DisplayName(Roles[slot]));
}

void RoleSelectPanel::SelectSlot(int slot) {
    if (!Complete() || slot < 0 || slot >= static_cast<int>(SlotCount)) return;
    const size_t i = static_cast<size_t>(slot);
    if (IsNewRoleSlot(i)) {
        // The role selection window closes and the character creation window opens.
        auto envelope = std::make_shared<MessageEnvelope>(0x1403, EnvelopeData());
        GameGlobals::SendToUi(envelope);
        envelope->Kind = 0x1404;
        GameGlobals::SendToUi(envelope);
    }
    // A new-role slot ends here too, after its two messages, because its portrait is inactive; the
    // selection therefore stays where it was.
    if (!SlotPortraits[i] || !SlotPortraits[i]->gameObject()->activeSelf()) return;
    for (size_t s = 0; s < SlotCount; ++s) {
        if (s != i) {
            DimLook(s);
            continue;
        }
        SelectLook(s);
        if (!IsNewRoleSlot(s)) Selected = slot;
        if (!Roles.empty()) SelectRole(s);
        ShowPortraitOf(s);
    }
}

void RoleSelectPanel::MakeNewRoleSlot(size_t slot) {
    if (SlotBackgrounds[slot]) SlotBackgrounds[slot]->SetSpriteName(std::string(NewRoleSprite));
    if (NewRoleMarks[slot]) NewRoleMarks[slot]->SetActive(true);
    ShowLevel(slot, false);
    Show(ProfessionIcons[slot], false);
    Show(SlotPortraits[slot], false);
    Show(SlotFrames[slot], false);
}

// Closes the gap a removed role leaves: the roles behind it move up by one. With A, B, C and B
// selected, slot 1 takes C and stays selected, slot 2 becomes the new-role slot and slot 3 is
// hidden; Roles ends as A, C. If the removed role was the last of several, the one above it is
// selected.
void RoleSelectPanel::OnRoleRemoved() {
    if (!Complete() || Roles.empty()) return;
    if (Flow) Flow->StartRemovalReport();
    // The receive thread refills this list on 0x3011: change it under its lock.
    if (auto session = GameGlobals::Session.Get())
        if (auto list = session->GetCharacterList()) {
            std::lock_guard lock(list->Monitor());
            auto& items = list->Items;
            for (auto it = items.begin(); it != items.end(); ++it)
                if (*it && (*it)->Name.Get() == SelectedName) {
                    items.erase(it);
                    break;
                }
        }
    // Keeps the index inside Roles, which is not empty here: with two roles, a Selected of 3 gives
    // 1.
    const size_t k = static_cast<size_t>(std::clamp(Selected, 0, static_cast<int>(Roles.size()) - 1));
    const size_t last = SlotCount - 1;
    auto selectAbove = [&](size_t from) {
        SelectLook(from - 1);
        Selected = static_cast<int>(from - 1);
        ShowPortraitOf(from - 1);
        SelectRole(from - 1);
    };
    // Nothing stands behind the last slot to move up, so the selection goes to slot 2.
    if (k == last) {
        selectAbove(k);
        MakeNewRoleSlot(k);
    } else {
        for (size_t j = k; j < last; ++j) {
            // The new-role slot marks the end of the roles: it moves up to j, and its old place is
            // hidden.
            if (IsNewRoleSlot(j + 1)) {
                MakeNewRoleSlot(j);
                if (SlotRoots[j + 1]) SlotRoots[j + 1]->SetActive(false);
                // The removed role was the last one, so the slot above takes the selection; with k
                // = 0 there is none above.
                if (j == k && k > 0) selectAbove(k);
                break;
            }
            // Slot k keeps the selection and takes over the next role's look undimmed; the slots
            // after it stay dimmed.
            const bool dim = j != k;
            for (auto* sprites : {&SlotPortraits, &SlotFrames, &ProfessionIcons})
                if ((*sprites)[j] && (*sprites)[j + 1]) (*sprites)[j]->SetSpriteName(SpriteVariant((*sprites)[j + 1]->spriteName(), dim));
            if (LevelLabels[j] && LevelLabels[j + 1]) {
                LevelLabels[j]->SetText(LevelLabels[j + 1]->text());
                LoadFonts();
                if (const auto& font = dim ? NormalFont : SelectedFont) LevelLabels[j]->SetFont(font);
            }
            if (!dim) {
                ShowPortraitOf(j);
                // Roles still has the old numbering until the erase below, so the role now shown
                // in slot j is at j + 1.
                SelectRole(j + 1);
            }
            // Reached when four roles filled the slots: no new-role slot was met on the way, so
            // slot 3 becomes one.
            if (j + 1 == last) MakeNewRoleSlot(j + 1);
        }
    }
    if (IsNewRoleSlot(0)) {
        HidePortrait();
        if (NameLabel) NameLabel->SetText("");
    }
    Roles.erase(Roles.begin() + static_cast<std::ptrdiff_t>(k));
    if (Roles.empty())
        for (auto& option : OptionObjects)
            if (option) option->SetActive(false);
}

// The name sent is the full one, not the label's text. Without FlowObject, the stage is still set
// and the window message still goes out.
void RoleSelectPanel::EnterGame() {
    WorldState::FlowStage = 5;
    Post(0x1403);
    if (FlowObject) {
        FlowObject->SendMessage(CharacterCreatePanel::SetRoleNameMessage, SelectedName);
        FlowObject->SendMessage(CharacterCreatePanel::NotifyWorldRootMessage);
    }
}

void RoleSelectPanel::AskRemove() {
    if (RemoveConfirm) RemoveConfirm->SetActive(true);
}

void RoleSelectPanel::CancelRemove() {
    if (RemoveConfirm) RemoveConfirm->SetActive(false);
}

// Roles and the slots stay unchanged until OnRoleRemoved runs. Without a session the confirmation
// closes and no request is sent.
void RoleSelectPanel::RemoveSelected() {
    CancelRemove();
    if (Roles.empty()) return;
    const size_t at = static_cast<size_t>(std::clamp(Selected, 0, static_cast<int>(Roles.size()) - 1));
    if (auto session = GameGlobals::Session.Get()) session->SendChooseCharacterRequest(Roles[at].Name);
}

void RoleSelectPanel::Back() {
    auto envelope = std::make_shared<MessageEnvelope>(0x1403, EnvelopeData());
    GameGlobals::SendToUi(envelope);
    // One screen back: the server list this role list came from. A server picked there connects anew
    // (the next connect replaces this one); its own Back leads on to the account login.
    envelope->Kind = StartupFlowController::ServerListEvent;
    GameGlobals::SendToUi(envelope);
    WorldState::ReloginPending = false;
    WorldState::FlowStage = 0;
}

// The button's collider is off for two seconds, so a quick second press does not ask for the
// notices again.
void RoleSelectPanel::ShowNotices() {
    if (NoticeButtonCollider) NoticeButtonCollider->SetEnabled(false);
    Invoke("EnableNoticeButton", 2.0f);
    if (Flow) Flow->ShowOrQueue(false);
}

void RoleSelectPanel::EnableNoticeButton() {
    if (NoticeButtonCollider) NoticeButtonCollider->SetEnabled(true);
}

void RoleSelectPanel::PlayClick() { GameGlobals::PlayClickSound(); }
