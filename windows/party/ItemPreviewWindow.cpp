// The window itself: its parts, the record text and its flags code, the views, the sub-panels, the
// frame animation and the closing of the detail pop-up.
#include "windows/party/ItemPreviewWindow.h"

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "ui/MainUiManager.h"
#include "windows/party/PartyCommon.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/ManagerParts.h"

// Names the window's operations for callers that send messages by text, binds its layout fields
// and switches between the attribute and the item view. viewMode drives it: 0 before a view is
// chosen, 1 for attributes, 2 for items, and it is set before the layout and panel methods that
// read it. A server text enters through ApplyFlagsText, which may switch the view and then feeds
// the totals. Each frame the inherited Update first checks whether the detail pop-up should close,
// then steps the frame sprites.
void ItemPreviewWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // The interface manager's names for the window's operations.
    table.Add("ApplyFlagsText", &ItemPreviewWindow::ApplyFlagsText);
    // The names on the left are what senders use and need not match the method: "ShowCode", for
    // one, reaches OnBagPositionChanged. Renaming a method is free, but changing a text cuts off
    // its senders.
    table.Add("ApplyText3", &ItemPreviewWindow::ApplyFieldText);
    table.Add("ApplyText4", &ItemPreviewWindow::ShowConfirmPanel);
    table.Add("ShowCode", &ItemPreviewWindow::OnBagPositionChanged);
    table.Add("OnIconReady", &ItemPreviewWindow::OnIconReady);
    table.Add("ShowAttributeView", &ItemPreviewWindow::ShowAttributeView);
    table.Add("ShowItemView", &ItemPreviewWindow::ShowItemView);
    table.Add("ToggleSidePanel", &ItemPreviewWindow::ToggleSidePanel);
    table.Add("CloseSubPanels", &ItemPreviewWindow::CloseSubPanels);
    table.Add("HideExtraPanels", &ItemPreviewWindow::HideExtraPanels);
    table.Add("RequestClose", &ItemPreviewWindow::RequestClose);
    table.Add("OnClickSound", &ItemPreviewWindow::OnClickSound);
    table.Add("ClosePopup", &ItemPreviewWindow::ClosePopup);
    table.Add("KeepPopupOpen", &ItemPreviewWindow::KeepPopupOpen);
    table.Add("OnEmptyAction", &ItemPreviewWindow::OnEmptyAction);
    table.Add("OnChoice", &ItemPreviewWindow::OnChoice);
    table.Add("OnConfirmChoice", &ItemPreviewWindow::OnConfirmChoice);
    table.Add("OnConfirmPanelOk", &ItemPreviewWindow::OnConfirmPanelOk);
    table.Add("OnConfirmPanelCancel", &ItemPreviewWindow::OnConfirmPanelCancel);
    // Registered through the constant, so code that triggers the step by BottomHintStep keeps the
    // same name.
    table.Add(BottomHintStep, &ItemPreviewWindow::ShowBottomHint);
    table.Add("RefreshPosition", &ItemPreviewWindow::RefreshPosition);
    table.Add("ShowItemDetail", &ItemPreviewWindow::ShowItemDetail);
    table.Add("OnUseItem", &ItemPreviewWindow::OnUseItem);
    table.Add("OnItemCommand", &ItemPreviewWindow::OnItemCommand);
}

// The texts are the keys under which a layout fills the members. slots must be listed there in the
// order of SlotPositions, since SlotFor pairs them by index. Containers built at run time, such as
// entryObjects and shownRecords, are not bound.
void ItemPreviewWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemPreviewWindow>("ItemPreviewWindow")
        .Field("attributeTabSprite", &ItemPreviewWindow::attributeTabSprite)
        .Field("itemTabSprite", &ItemPreviewWindow::itemTabSprite)
        .Field("frameSpriteA", &ItemPreviewWindow::frameSpriteA)
        .Field("frameSpriteB", &ItemPreviewWindow::frameSpriteB)
        .Field("field22Label", &ItemPreviewWindow::field22Label)
        .Field("field23Label", &ItemPreviewWindow::field23Label)
        .Field("field24Label", &ItemPreviewWindow::field24Label)
        .Field("field25Label", &ItemPreviewWindow::field25Label)
        .Field("field26Label", &ItemPreviewWindow::field26Label)
        .Field("field27Label", &ItemPreviewWindow::field27Label)
        .Field("field28Label", &ItemPreviewWindow::field28Label)
        .Field("field31Label", &ItemPreviewWindow::field31Label)
        .Field("field32Label", &ItemPreviewWindow::field32Label)
        .Field("field58Label", &ItemPreviewWindow::field58Label)
        .Field("field59Label", &ItemPreviewWindow::field59Label)
        .Field("choiceTextLabel", &ItemPreviewWindow::choiceTextLabel)
        .Field("choiceNameLabel", &ItemPreviewWindow::choiceNameLabel)
        .Field("choiceTextLabelB", &ItemPreviewWindow::choiceTextLabelB)
        .Field("choiceTextLabelC", &ItemPreviewWindow::choiceTextLabelC)
        .Field("choiceValueLabel", &ItemPreviewWindow::choiceValueLabel)
        .Field("choiceFieldLabelA", &ItemPreviewWindow::choiceFieldLabelA)
        .Field("choiceFieldLabelB", &ItemPreviewWindow::choiceFieldLabelB)
        .Field("choiceFieldLabelC", &ItemPreviewWindow::choiceFieldLabelC)
        .Field("headerLabel", &ItemPreviewWindow::headerLabel)
        .Field("itemViewRoot", &ItemPreviewWindow::itemViewRoot)
        .Field("attributeViewRoot", &ItemPreviewWindow::attributeViewRoot)
        .Field("choicePanel", &ItemPreviewWindow::choicePanel)
        .Field("sidePanel", &ItemPreviewWindow::sidePanel)
        .Field("extraPanelA", &ItemPreviewWindow::extraPanelA)
        .Field("extraPanelB", &ItemPreviewWindow::extraPanelB)
        .Field("hintArrow", &ItemPreviewWindow::hintArrow)
        .Field("choiceMarkers", &ItemPreviewWindow::choiceMarkers)
        .Field("choiceEffects", &ItemPreviewWindow::choiceEffects)
        .Field("choice7Names", &ItemPreviewWindow::choice7Names)
        .Field("fifthRow", &ItemPreviewWindow::fifthRow)
        .Field("confirmPanel", &ItemPreviewWindow::confirmPanel)
        .Field("confirmTitleLabel", &ItemPreviewWindow::confirmTitleLabel)
        .Field("confirmBodyLabel", &ItemPreviewWindow::confirmBodyLabel)
        .Field("confirmValueLabel", &ItemPreviewWindow::confirmValueLabel)
        .Field("confirmSprite", &ItemPreviewWindow::confirmSprite)
        .Field("spareSlot", &ItemPreviewWindow::spareSlot)
        .Field("slots", &ItemPreviewWindow::slots)
        .Field("entryTemplate", &ItemPreviewWindow::entryTemplate)
        .Field("iconShader", &ItemPreviewWindow::iconShader)
        .Field("detailPopup", &ItemPreviewWindow::detailPopup)
        .Field("detailListMark", &ItemPreviewWindow::detailListMark)
        .Field("detailSlotMark", &ItemPreviewWindow::detailSlotMark)
        .Field("listRoot", &ItemPreviewWindow::listRoot)
        .Field("totalLabels", &ItemPreviewWindow::totalLabels);
}

// Hides the parts that wait for an action and wires the pop-up to the main interface. viewMode
// stays 0, so the first call of either view method takes full effect.
void ItemPreviewWindow::Start() {
    for (auto* object : {&itemViewRoot, &sidePanel, &choicePanel, &hintArrow, &extraPanelA, &extraPanelB, &confirmPanel})
        party::SetShown(*object, false);
    for (const auto& marker : choiceMarkers) party::SetShown(marker, false);
    if (detailPopup) {
        // Without an interface root the manager reference is empty, and the anchors are then set
        // only if ManagerParts finds parts for it.
        engine::GameObject* root = GameGlobals::UiRoot.get();
        auto manager = root ? root->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
        detailPopup->Manager = manager;
        if (auto parts = ManagerParts::Of(manager)) {
            detailPopup->BottomAnchor = parts->BottomAnchor;
            detailPopup->TopAnchor = parts->TopAnchor;
            detailPopup->RightAnchor = parts->RightAnchor;
        }
        detailPopup->OwnObject = engine::Ref<engine::GameObject>(detailPopup->gameObject());
        detailPopup->TipParentObject = engine::Ref<engine::GameObject>(gameObject());
        // Called after the manager, anchors and owner objects are assigned, so binding finds them
        // in place.
        detailPopup->Bind();
        // Hidden before its own first frame: the reveal needs the holder's panel from the first opening on.
        if (!detailPopup->MainHolderPanel && detailPopup->MainHolder)
            detailPopup->MainHolderPanel = detailPopup->MainHolder->GetComponent<UIPanel>();
        // Comes last: the pop-up is fully wired before it is switched off, and ShowItemDetail
        // switches it on again.
        detailPopup->gameObject()->SetActive(false);
    }
}

// The action travels as the last argument, with the middle one empty. Without a session the
// request is dropped silently.
void ItemPreviewWindow::Send(std::string_view action) const {
    if (auto session = party::Session()) session->SendTextCommand(std::string(CommandWord), "", std::string(action));
}

// Reads the first two bits as a number from 0 to 3. Bit 0 set and bit 1 clear gives 2, the
// attribute record; both clear gives 0, the plain record.
int32_t ItemPreviewWindow::FlagsCode(std::string_view flagsField) {
    return GameGlobals::BitsToInt(GameGlobals::HexToBits(flagsField), 0, 2);
}

// Takes a text of parts split by '?', each made of pieces split by '_'. The first part is the
// record; the first piece of the second part holds the flags. Without flags only recordText
// changes, and the old flagParts and totals stay.
void ItemPreviewWindow::ApplyFlagsText(std::string text) {
    const std::vector<std::string> parts = party::Split(text, '?');
    recordText = parts.front();
    if (parts.size() < 2) return;
    const std::string flags = party::Split(parts[1], '_').front();
    if (flags.empty()) return;
    const int32_t code = FlagsCode(flags);
    // Codes 1 and 3 switch no view, yet the pieces and totals below are still renewed.
    if (code == 0) ApplyPlainRecord();
    if (code == 2) ApplyAttributeRecord();
    flagParts.clear();
    // Takes the pieces of the first part that is not empty, then stops. Empty pieces are dropped,
    // so indexes count only filled ones: "5__7" gives 5 at index 0 and 7 at index 1. RefreshTotals
    // reads by these indexes.
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        for (std::string& piece : party::Split(part, '_'))
            if (!piece.empty()) flagParts.push_back(std::move(piece));
        break;
    }
    // Has to follow the refill, as the totals read flagParts.
    RefreshTotals();
}

void ItemPreviewWindow::ShowAttributeView() {
    // A plain record from the server also lands here through ApplyPlainRecord. Returning early
    // keeps such a record from sending the request again while the view is already open.
    if (viewMode == 1) return;
    Send(ActionAttributeView);
    viewMode = 1;
    LayoutByMode();
    CloseSubPanels();
    PlaceHint();
}

// The list and slots are built from the records at hand, without waiting for an answer to the
// request. The totals are not recomputed here; ApplyFlagsText, RefreshPosition and
// OnBagPositionChanged do that.
void ItemPreviewWindow::ShowItemView() {
    if (viewMode == 2) return;
    viewMode = 2;
    LayoutByMode();
    CloseSubPanels();
    Send(ActionItemView);
    RebuildItemView();
}

void ItemPreviewWindow::LayoutByMode() {
    // Before a view is chosen neither tab nor root is touched.
    if (viewMode != 1 && viewMode != 2) return;
    const bool first = viewMode == 1;
    auto tab = [](const engine::Ref<UISprite>& sprite, bool active) {
        if (!sprite) return;
        sprite->SetSpriteName(std::string(active ? ActiveTabSprite : InactiveTabSprite));
        // The scale serves as the tab's size: the active one is 50 high, the other 39, both 170
        // wide.
        sprite->transform()->SetLocalScale(active ? engine::Vector3{170, 50, 1} : engine::Vector3{170, 39, 1});
    };
    tab(attributeTabSprite, first);
    tab(itemTabSprite, !first);
    party::SetShown(attributeViewRoot, first);
    party::SetShown(itemViewRoot, !first);
}

void ItemPreviewWindow::CloseSubPanels() {
    party::SetShown(choicePanel, false);
    // The panel and its flag change together, since ToggleSidePanel trusts the flag and does not
    // look at the panel itself.
    if (viewMode == 1 || viewMode == 2) {
        party::SetShown(sidePanel, false);
        sidePanelShown = 0;
    }
    // Posted on every call, even when nothing was open, with this window's object as the data.
    party::Post(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject())));
}

// Opening leaves the other panels alone, while closing goes through CloseSubPanels and so also
// hides the choice panel and posts its message.
void ItemPreviewWindow::ToggleSidePanel() {
    if (sidePanelShown == 0) {
        party::SetShown(sidePanel, true);
        sidePanelShown = 1;
        return;
    }
    CloseSubPanels();
}

void ItemPreviewWindow::HideExtraPanels() {
    party::SetShown(extraPanelA, false);
    party::SetShown(extraPanelB, false);
}

void ItemPreviewWindow::RequestClose() { party::Post(0x0E01); }

void ItemPreviewWindow::OnClickSound() { GameGlobals::PlayClickSound(); }

// Steps both sprites through frames 1 to 4 and back to 1. animFrame starts at 1, so the first
// change shows frame 2.
void ItemPreviewWindow::AnimateFrames() {
    animTimer += engine::Time::deltaTime();
    if (animTimer < FrameStep) return;
    // The excess time is dropped, not carried over, so a long frame advances the picture by one
    // step at most.
    animTimer = 0;
    if (++animFrame > 4) animFrame = 1;
    const std::string name = std::string(FrameSpritePrefix) + std::to_string(animFrame);
    if (frameSpriteA) frameSpriteA->SetSpriteName(name);
    if (frameSpriteB) frameSpriteB->SetSpriteName(name);
}

// Asks popupAway only while the pop-up is active, passing whether the left button was released in
// this frame.
void ItemPreviewWindow::CheckPopupClose() {
    if (!detailPopup || !detailPopup->gameObject()->activeSelf()) return;
    if (popupAway.Due(engine::Input::GetMouseButtonUp(0))) ClosePopup();
}

void ItemPreviewWindow::ClosePopup() {
    // A keep request holds for one close only: this call uses it up and the next one closes. The
    // pop-up then stays exactly as it is, popupAway included.
    if (keepPopupOnce) {
        keepPopupOnce = false;
        return;
    }
    if (detailPopup) {
        // Parts are hidden as well as the object, so the next opening starts unseen until it is
        // laid out. selectedRecord is kept.
        detailPopup->SetPartsVisible(false);
        detailPopup->gameObject()->SetActive(false);
    }
    popupAway.Disarm();
}

// Must run before the ClosePopup it is meant to cancel; calling it twice still cancels just one.
void ItemPreviewWindow::KeepPopupOpen() { keepPopupOnce = true; }
