/*
 * Fills a talk window from the shared talk record that PopSeams::Talk() returns, and turns clicks
 * in it into calls on the optional PopSeams hooks. Open refreshes the record, writes the text and
 * labels, then picks the icon and builds the option cells; Reopen repeats only the text and cells.
 * Button, link and delayed calls arrive by name through the message table. Changes to the record
 * are handed back through PushTalk. Most hooks are tested before use, so a hook that is not set
 * makes its step do nothing.
 */
#include "windows/pops/NpcDialogWindow.h"

#include <cstdlib>
#include <limits>
#include <sstream>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISpringPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/records/InterPlayer.h"
#include "scene/ActorObject.h"
#include "scene/PlayerActor.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "ui/html/HtmlLinkRelay.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/pops/PopupPrefabs.h"

namespace {

// Splits on underscores, so "12_Sword_305" gives "12", "Sword" and "305". An underscore at the end
// adds no empty last part: "12_Sword_" gives two parts, which RebuildOptions skips as too few. Two
// underscores together do give an empty part between them.
std::vector<std::string> SplitParts(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, '_')) parts.push_back(part);
    return parts;
}
}  // namespace

// These strings are the names that Invoke, CancelInvoke and the cells' functionName use, so
// renaming one here means renaming it at those places too. ClearOptions and Clear show that a name
// need not match its method.
void NpcDialogWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &NpcDialogWindow::Open);
    table.Add("Reopen", &NpcDialogWindow::Reopen);
    // The manager clears the window by this name when it closes it.
    table.Add("ClearOptions", &NpcDialogWindow::Clear);
    table.Add("RebuildOptions", &NpcDialogWindow::RebuildOptions);
    table.Add("OnConfirmClick", &NpcDialogWindow::OnConfirmClick);
    table.Add("OnCloseClick", &NpcDialogWindow::OnCloseClick);
    table.Add("OnSubmitInput", &NpcDialogWindow::OnSubmitInput);
    table.Add("PostWindowEvent", &NpcDialogWindow::PostWindowEvent);
    table.Add("PlayClick", &NpcDialogWindow::PlayClick);
    table.Add("HideContent", &NpcDialogWindow::HideContent);
    table.Add("FollowGuideStep", &NpcDialogWindow::FollowGuideStep);
    table.Add("OnItemClick", &NpcDialogWindow::OnItemClick);
    table.Add(HtmlLinkRelay::LinkMessageName, &NpcDialogWindow::OnLinkClicked);
    table.Add("BounceArrow", &NpcDialogWindow::BounceArrow);
    table.Add("AutoContinue", &NpcDialogWindow::AutoContinue);
}

void NpcDialogWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<NpcDialogWindow>("NpcDialogWindow")
        .Field("guideParent", &NpcDialogWindow::GuideParent)
        .Field("panelRoot", &NpcDialogWindow::PanelRoot)
        .Field("textHolder", &NpcDialogWindow::TextHolder)
        .Field("textRuns", &NpcDialogWindow::TextRuns)
        .Field("arrow", &NpcDialogWindow::Arrow)
        .Field("content", &NpcDialogWindow::ContentObject)
        .Field("nameLabel", &NpcDialogWindow::NameLabel)
        .Field("inputLabel", &NpcDialogWindow::InputLabel)
        .Field("kindIcon", &NpcDialogWindow::KindIcon)
        .Field("titleLabel", &NpcDialogWindow::TitleLabel)
        .Field("itemsRoot", &NpcDialogWindow::ItemsRoot)
        .Field("linkedObject", &NpcDialogWindow::LinkedObject)
        .Field("iconHolder", &NpcDialogWindow::IconHolder);
}

void NpcDialogWindow::Start() { Init(); }

// Runs once, from Start or from Open, whichever comes first, so a window opened before its Start
// already has its panels and link relay.
void NpcDialogWindow::Init() {
    if (initialised_) return;
    initialised_ = true;
    if (PanelRoot) {
        PanelRoot->transform()->SetLocalPosition({-232, 240, -2});
        // The clip range is a centre and a size: centre (230, -110) with size 460 by 220 shows x
        // from 0 to 460 and y from 0 down to -220 in the panel's own space. The panel's origin is
        // thus its top left corner.
        if (auto panel = PanelRoot->GetComponent<UIPanel>()) panel->SetClipRange({230, -110, 460, 220});
    }
    if (GameGlobals::UiRoot) UiManager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    if (ItemsRoot) ItemsPanel = ItemsRoot->GetComponent<UIPanel>();
    // The text's link parts report to the text's object; the window follows them (server text: every kind).
    if (engine::GameObject* text = TextRuns ? TextRuns.get() : TextHolder.get()) {
        engine::Ref<HtmlLinkRelay> relay = text->GetComponent<HtmlLinkRelay>();
        if (!relay) relay = text->AddComponent<HtmlLinkRelay>();
        relay->LinkTarget = engine::Ref<engine::GameObject>(gameObject());
    }
}

void NpcDialogWindow::Open() {
    Init();
    // A reference to the shared record, not a copy. The pull comes before any read, so the text,
    // labels and kind below all come from the same refreshed record.
    auto& talk = PopSeams::Talk();
    if (PopSeams::PullTalk) PopSeams::PullTalk(talk);
    if (Arrow) Arrow->SetActive(false);
    WorldState::TalkOptionCount = 0;
    // Must come before ShowKindIcon, which may fill it again; otherwise a link left from an
    // earlier talk would be opened by the next confirm.
    PendingLink.clear();
    if (ContentObject) ContentObject->SetActive(true);
    // Set again on each opening, not just in Init, because scrolling the text moves the panel away
    // from its starting place.
    if (PanelRoot) {
        PanelRoot->transform()->SetLocalPosition({-232, 240, -2});
        if (auto panel = PanelRoot->GetComponent<UIPanel>()) panel->SetClipRange({230, -110, 460, 220});
    }
    StopPanelSpring();
    if (TextHolder) {
        TextHolder->transform()->SetLocalPosition({2, -15, -2});
        // Init puts a relay on TextRuns when there is one, so TextHolder may still lack its own.
        // An existing relay is reused and only pointed at this window.
        auto relay = TextHolder->GetComponent<HtmlLinkRelay>();
        if (!relay) relay = TextHolder->AddComponent<HtmlLinkRelay>();
        relay->LinkTarget = engine::Ref<engine::GameObject>(gameObject());
        PopSeams::ApplyRichText(*TextHolder, TextRuns ? *TextRuns : *TextHolder, talk.DialogueText, TextWidth);
    }
    ShownText = talk.DialogueText;
    if (TitleLabel) TitleLabel->SetText(talk.TalkCode);
    if (NameLabel) NameLabel->SetText(talk.TalkCode);
    // ShowKindIcon and OnConfirmClick choose by this copy, so it has to be set before the icon is
    // shown.
    TalkKind = talk.talkShownKind;
    // Cancelling first leaves one pending call, counted from the latest opening, when the window
    // is opened twice within 0.8 s.
    CancelInvoke(OpenStepMethod);
    Invoke(OpenStepMethod, 0.8f);
    ShowKindIcon();
    RebuildOptions();
}

// Picks the icon by the first case that holds: kind A, kind B, a pending link, then a tag value.
// The two kinds win over the links, which then stay untouched in the record. With none of the four
// the icon is hidden and the arrow stays off, as Open left it.
void NpcDialogWindow::ShowKindIcon() {
    auto& talk = PopSeams::Talk();
    auto show = [this](std::string_view sprite) {
        if (IconHolder) IconHolder->SetActive(true);
        if (KindIcon) KindIcon->SetSpriteName(std::string(sprite));
    };
    if (TalkKind == TalkKeyA) {
        show(KindSpriteA);
    } else if (TalkKind == TalkKeyB) {
        show(KindSpriteB);
    } else if (!talk.talkPendingLink.empty()) {
        show(KindSpriteA);
        // The link moves from the record into the window and is cleared there, so it is taken
        // once. The PushTalk below hands the cleared record back; without it a later pull could
        // bring the same link in again.
        PendingLink = talk.talkPendingLink;
        talk.talkPendingLink.clear();
    } else if (!talk.talkTagValue.empty()) {
        show(KindSpriteB);
        PendingLink = talk.talkTagValue;
        talk.talkTagValue.clear();
    } else {
        if (IconHolder) IconHolder->SetActive(false);
        return;
    }
    if (PopSeams::PushTalk) PopSeams::PushTalk(talk);
    if (Arrow) Arrow->SetActive(true);
    CancelInvoke("BounceArrow");
    Invoke("BounceArrow", 0.5f);
}

// The move repeats back and forth with no end of its own; Clear stops it.
void NpcDialogWindow::BounceArrow() {
    if (!Arrow) return;
    TweenEngine::MoveTo(Arrow, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{60, -295, -2},
                                                       std::string(TweenKeys::DurationKey), 0.5f, std::string(TweenKeys::EasingKey),
                                                       static_cast<TweenEase>(21), std::string(TweenKeys::RepeatModeKey),
                                                       TweenLoop::BackAndForth, std::string(TweenKeys::InLocalSpaceKey), true}));
}

void NpcDialogWindow::RebuildOptions() {
    if (ItemsRoot) {
        const auto p = ItemsRoot->transform()->localPosition();
        ItemsRoot->transform()->SetLocalPosition({-242.6f, p.y, p.z});
        // A rebuild replaces the earlier cells instead of stacking a second set on them.
        for (auto* child : ItemsRoot->transform()->children()) engine::Object::Destroy(child->gameObject());
        // Walks a copy of the list, because detaching a child changes the parent's own list. Once
        // detached, the old cells no longer count among the children of ItemsRoot when the new
        // ones are added.
        const auto children = ItemsRoot->transform()->children();
        for (auto* child : children) child->SetParent(static_cast<engine::Transform*>(nullptr), false);
    }
    if (ItemsPanel) ItemsPanel->SetClipRange({239.5f, -62.5f, 530, 149.4f});
    // Counts the cells really made and also places them: with two cells made, the next stands at 2
    // * GoodsCellStep. A skipped entry does not raise it, so it leaves no gap in the row.
    WorldState::TalkOptionCount = 0;
    const auto& options = PopSeams::Talk().talkOptions;
    auto prefab = engine::Resources::Load<engine::Prefab>(popup_prefabs::TalkCellPath);
    if (options.empty() || !prefab || !ItemsRoot) return;
    for (const std::string& entry : options) {
        const auto parts = SplitParts(entry);
        // An entry needs three parts: the icon number, the text handed to the cell, and the id
        // that goes into the cell's name. Further parts are ignored.
        if (parts.size() < 3) continue;
        auto cell = engine::Object::Instantiate(*prefab);
        if (!cell) continue;
        cell->SetLayer(ItemsRoot->layer());
        cell->transform()->SetParent(ItemsRoot->transform(), false);
        cell->transform()->SetLocalPosition({static_cast<float>(WorldState::TalkOptionCount * GoodsCellStep), 0, -10});
        cell->transform()->SetLocalScale({1, 1, 1});
        auto button = cell->GetComponent<UIButtonMessage>();
        if (!button) button = cell->AddComponent<UIButtonMessage>();
        button->target = engine::Ref<engine::GameObject>(gameObject());
        button->functionName = "OnItemClick";
        // The id travels in the object's name, and OnItemClick reads it back from after the first
        // colon. The prefab's own name must therefore hold no colon.
        cell->SetName(cell->name() + ":" + parts[2]);
        // The icon number is the server's text: one that is no number or out of range shows the unknown icon.
        const int64_t icon = base::ParseInt(parts[0], 0);
        // Checked in 64 bits before narrowing: 4294967297 would otherwise turn into 1 and show
        // another item's icon.
        const bool inRange = icon >= std::numeric_limits<int32_t>::min() && icon <= std::numeric_limits<int32_t>::max();
        PopSeams::FillItemCell(*cell, pops::GoodsIconKey(inRange ? static_cast<int32_t>(icon) : 0), parts[1], parts[2], std::string(CountText), 0);
        if (auto drag = cell->GetComponent<UIScrollPanelDragRelay>())
            if (auto scroll = ItemsRoot->GetComponent<UIScrollPanel>()) drag->draggablePanel = scroll;
        ++WorldState::TalkOptionCount;
    }
}

// Refreshes an already open talk: the labels, kind, icon, pending link and panel position stay as
// Open set them.
void NpcDialogWindow::Reopen() {
    if (!TextHolder) return;
    if (PopSeams::PullTalk) PopSeams::PullTalk(PopSeams::Talk());
    ShownText = PopSeams::Talk().DialogueText;
    PopSeams::ApplyRichText(*TextHolder, TextRuns ? *TextRuns : *TextHolder, ShownText, TextWidth);
    RebuildOptions();
}

// Empties what is shown but keeps ShownText, TalkKind and PendingLink, which the next Open sets
// afresh.
void NpcDialogWindow::Clear() {
    if (TitleLabel) TitleLabel->SetText("");
    if (NameLabel) NameLabel->SetText("");
    if (ItemsRoot)
        for (auto* child : ItemsRoot->transform()->children()) engine::Object::Destroy(child->gameObject());
    if (TextRuns)
        for (auto* child : TextRuns->transform()->children()) engine::Object::Destroy(child->gameObject());
    if (Arrow) {
        // The tween has to stop before the position is reset, or it would go on moving the arrow.
        TweenEngine::Stop(Arrow);
        const auto p = Arrow->transform()->localPosition();
        Arrow->transform()->SetLocalPosition({-11, p.y, p.z});
        Arrow->SetActive(false);
    }
}

// Posts 0x1905 first, so that event goes out even when the player turns out to be too far away.
// Past the distance check it shows the hint for the kind, then either opens the pending link or
// sends the talk action, not both.
void NpcDialogWindow::OnConfirmClick() {
    pops::PostLocalEvent(0x1905);
    auto& talk = PopSeams::Talk();
    ActorObject* e = nullptr;
    if (WorldState::Registry)
        e = dynamic_cast<ActorObject*>(WorldState::Registry->FindById(talk.talkId));
    DisplayPixesObject* hero = WorldState::Hero.get();
    // Each axis is checked alone, so being MaxTalkDistance cells off in both x and y still passes,
    // while one more cell in either fails. An id that finds no actor gets the same notice.
    if (!e || !hero || std::abs(hero->CellX - e->CellX) > MaxTalkDistance || std::abs(hero->CellY - e->CellY) > MaxTalkDistance) {
        GameGlobals::ShowNotice(TooFarNotice);
        return;
    }
    PopSeams::AutoTaskEnabled = true;
    auto guide = [this](std::string_view path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        auto hint = prefab ? engine::Object::Instantiate(*prefab) : engine::Ref<engine::GameObject>();
        if (!hint || !GuideParent) return;
        hint->transform()->SetParent(GuideParent->transform(), false);
        hint->transform()->SetLocalPosition({-60, -160, -200});
        hint->transform()->SetLocalScale({450, 78, 1});
        WorldState::HintEffectShown = true;
    };
    if (TalkKind == TalkKeyA) {
        guide(popup_prefabs::GuideHintAPath);
        if (ShownText.find(FollowMarker) != std::string::npos) {
            talk.followRequested = true;
            if (PopSeams::PushTalk) PopSeams::PushTalk(talk);
        }
    } else if (TalkKind == TalkKeyB) {
        guide(popup_prefabs::GuideHintBPath);
    }
    // Filled only for a talk that is neither kind A nor kind B, so those two go on to the talk
    // action.
    if (!PendingLink.empty()) {
        if (PopSeams::OpenLink) PopSeams::OpenLink(PendingLink);
    } else if (PopSeams::SendTalkAction) {
        PopSeams::SendTalkAction();
    } else {
        engine::Debug::LogWarning("NPC dialogue: no task manager sends the talk action");
    }
    auto player = pops::Player();
    if (MainUiManager::PrivilegeSeconds > 0 && player && player->Level >= 10 && TalkKind == TalkKeyA) ScheduleAutoContinue();
}

// Drops the hero's move target and pushes the suspended state before the one-second wait. Another
// confirm within that second restarts the wait instead of adding a second call.
void NpcDialogWindow::ScheduleAutoContinue() {
    if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) hero->ClearMoveTarget();
    PopSeams::Talk().followSuspended = true;
    PopSeams::Talk().panelMode = 0;
    if (PopSeams::PushTalk) PopSeams::PushTalk(PopSeams::Talk());
    CancelInvoke("AutoContinue");
    Invoke("AutoContinue", 1.0f);
}

// Both flags are raised before the hook runs, so that it already sees them set.
void NpcDialogWindow::AutoContinue() {
    WorldState::AutoTaskResume = true;
    PopSeams::AutoTaskEnabled = true;
    if (PopSeams::ContinueAutoTask) PopSeams::ContinueAutoTask();
}

// Posts the same event as a confirm; what differs is that AutoTaskEnabled goes off here, while a
// confirm in range turns it on.
void NpcDialogWindow::OnCloseClick() {
    PopSeams::AutoTaskEnabled = false;
    pops::PostLocalEvent(0x1905);
}

// The relay passes only the link, so the shown text is read from the label under the pointer. With
// nothing hovered, or no label on it, the text stays empty and FollowLink treats the link as a
// bare one.
void NpcDialogWindow::OnLinkClicked(std::string link) {
    std::string text;
    if (auto part = UICamera::hoveredObject()) {
        if (Hud) Hud->LinkPosition = part->transform()->position();
        if (auto label = part->GetComponent<UILabel>()) text = label->text();
    }
    FollowLink(link, text);
}

void NpcDialogWindow::FollowLink(const std::string& link, const std::string& text) {
    if (!TalkKind.empty()) pops::PostLocalEvent(0x1905);
    if (link.empty()) return;
    // Kept for OnSubmitInput, which adds the typed text to it.
    LastLink = link;
    // A link with a shown text is an action on what it names; a bare link opens what it points at.
    if (!text.empty()) {
        if (PopSeams::HandleLink) PopSeams::HandleLink(link, text);
    } else if (PopSeams::OpenLink) {
        PopSeams::OpenLink(link);
    }
}

// Goes straight to HandleLink and not through FollowLink, so LastLink keeps its value and a second
// submit does not pile text on the first.
void NpcDialogWindow::OnSubmitInput() {
    const std::string text = InputLabel ? InputLabel->text() : std::string();
    if (PopSeams::HandleLink) PopSeams::HandleLink(LastLink + std::string(InputSeparator) + text, "");
}

void NpcDialogWindow::OnItemClick(engine::Ref<engine::GameObject> cell) {
    if (!cell) return;
    const std::string& name = cell->name();
    const size_t cut = name.find(':');
    // "Cell:305" has its colon at index 4 and yields "305"; a name with no colon, or nothing after
    // it, shows no tip.
    if (cut == std::string::npos || cut + 1 >= name.size()) return;
    if (PopSeams::ShowTip) PopSeams::ShowTip(name.substr(cut + 1));
}

// Steps along GuideLinks: a source equal to entry 0 sends entry 1, and the last entry sends
// GuideFinalLink. A source not in the list does nothing. It returns right after the call, so a
// handler that changes LinkSource cannot set off a second step in the same loop.
void NpcDialogWindow::FollowGuideStep() {
    const std::string& s = WorldState::LinkSource;
    if (s.empty() || !PopSeams::HandleLink) return;
    for (size_t k = 0; k < GuideLinks.size(); ++k) {
        if (s != GuideLinks[k]) continue;
        PopSeams::HandleLink(std::string(k + 1 < GuideLinks.size() ? GuideLinks[k + 1] : GuideFinalLink), "");
        return;
    }
}

void NpcDialogWindow::HideContent() {
    if (ContentObject) ContentObject->SetActive(false);
}

// The payload is a shared pointer to a Ref to this window's object, so a receiver has to unpack it
// as exactly that type.
void NpcDialogWindow::PostWindowEvent() {
    pops::PostLocalEvent(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject())));
}

void NpcDialogWindow::PlayClick() { GameGlobals::PlayClickSound(); }

// A spring left over from a scroll would keep moving the panel off the place Open has just given
// it.
void NpcDialogWindow::StopPanelSpring() {
    if (!PanelRoot) return;
    if (auto spring = PanelRoot->GetComponent<UISpringPanel>()) engine::Object::Destroy(spring);
}
