// Links in chat lines: a click hands the link to the task manager, which leaves an item or a name
// behind; the window then opens the item tip or the player menu. Both close on the second release.
#include <charconv>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIWidget.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "windows/pops/ChatWindow.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/ItemTipPanel.h"
#include "windows/widgets/PopupCommon.h"


// The click point is stored before the task manager gets the link, because the tip and the menu
// that StepPendingLinks opens later are both placed from it. With nothing hovered, the point of
// the previous click stays in use.
void ChatWindow::OnLinkClick(std::string link) {
    if (link.empty()) return;
    if (auto part = UICamera::hoveredObject()) ClickPoint = part->transform()->position();
    // Only the forms chat writes itself are followed: a line of another player cannot send requests.
    if (Tasks) Tasks->HandleChatLink(link);
}

// Polls the two flags the task manager raises. If both are up in one call, the tip is built first
// and OpenPlayerMenu then destroys it, so the menu is what remains.
void ChatWindow::StepPendingLinks() {
    if (!Tasks) return;
    if (Tasks->itemLinkPending) {
        ShowItemLinkTip(Tasks->itemLinkText);
        // Cleared whether or not the tip could be shown, so a link that cannot be read is tried
        // once and not again on the next step.
        Tasks->itemLinkPending = false;
    }
    if (Tasks->nameLinkPending) {
        Tasks->nameLinkPending = false;
        SelectedName = Tasks->nameLinkText;
        OpenPlayerMenu();
    }
}

// The picture and panel references lead into the tip object, so they are dropped with it;
// OnIconReady relies on an empty TipPicture to know that no tip stands. PopupOpen and ReleaseAway
// are left to the caller.
void ChatWindow::DestroyTip() {
    if (Tip) engine::Object::Destroy(Tip);
    Tip.reset();
    TipPicture.reset();
    TipPanel.reset();
}

// The payload is resolved before anything on screen changes, so an unreadable link returns false
// and leaves an open tip or menu as it was. A tip that already stands is filled again instead of
// being instantiated anew.
bool ChatWindow::ShowItemLinkTip(const std::string& payload) {
    auto content = HudPopupController::ReadItemLink(payload, FetchAllowed);
    if (!content) return false;
    if (UiManager && UiManager->LoadingIndicator) UiManager->LoadingIndicator->SetActive(false);
    // Remembered for OnIconReady, which compares a late icon with the item now in the tip.
    TipItemId = content->GoodsId;
    auto material = pops::IconMaterial(IconShader, content->IconKey, IconRequester);
    // Tip and menu never stand together, so the menu goes first. Disarming makes the release count
    // start afresh for the new tip.
    if (PlayerMenu) engine::Object::Destroy(PlayerMenu);
    PlayerMenu.reset();
    ReleaseAway.Disarm();
    if (!Tip) {
        if (!TipPrefab) return false;
        Tip = engine::Object::Instantiate(*TipPrefab);
        if (!Tip) return false;
    }
    TipPanel = Tip->GetComponent<ItemTipPanel>();
    if (TipPanel) TipPanel->ShowAt(*content->Record, content->Name, *transform(), ClickPoint, TipAnchor.get(), -30);
    TipPicture = TipPanel ? TipPanel->Picture : engine::Ref<UIWidget>();
    if (TipPicture) ItemTipPanel::ShowIcon(*TipPicture, material);
    if (auto label = Tip->GetComponentInChildren<UILabel>(true)) label->SetText(content->Text);
    PopupOpen = true;
    FetchAllowed = true;
    return true;
}

// An icon can arrive after the tip has moved on to another item. The key is therefore rebuilt from
// the template of TipItemId, and an icon with a different key is ignored.
void ChatWindow::OnIconReady(std::string key) {
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    if (!goods || !TipPicture) return;
    // Held until the method ends, since found points at the table's entry and is still read after
    // the lookup.
    std::lock_guard lock(goods->Monitor());
    const auto* found = goods->Find(TipItemId);
    if (!found || !*found || key != pops::GoodsIconKey((*found)->IconId)) return;
    bool drawn = false;
    auto material = pops::IconMaterial(IconShader, key, IconRequester, &drawn);
    // Without a drawn icon the picture keeps the material it already has.
    if (drawn) ItemTipPanel::ShowIcon(*TipPicture, material);
}

std::string ChatWindow::FilterTipText(const std::string& text) { return HudPopupController::FilterText(text); }

void ChatWindow::OpenPlayerMenu() {
    if (PlayerMenu) engine::Object::Destroy(PlayerMenu);
    PlayerMenu.reset();
    if (Tip) {
        DestroyTip();
        ReleaseAway.Disarm();
    }
    if (!PlayerMenuPrefab) return;
    PlayerMenu = engine::Object::Instantiate(*PlayerMenuPrefab);
    if (!PlayerMenu) return;
    // The parent is set before the world position, so that the local position read next is in the
    // window's own coordinates and the offset of 200 is counted in them.
    PlayerMenu->transform()->SetParent(transform(), false);
    PlayerMenu->transform()->SetPosition(ClickPoint);
    auto at = PlayerMenu->transform()->localPosition();
    at = {at.x + 200, at.y + 200, -20};
    // Near the top of the screen the menu is pushed down to stay whole.
    const float top = VirtualHeight / 2 - 40;
    // For example, a VirtualHeight of 800 gives a top of 360: a click at local y 300 would put the
    // menu at 500, and it is set to 360 instead.
    if (at.y > top) at.y = top;
    PlayerMenu->transform()->SetLocalPosition(at);
    PlayerMenu->transform()->SetLocalScale({1, 1, 1});
    pops::KeepOnScreen(*PlayerMenu);
    // The buttons come from a prefab and must send their messages to this window's object, or the
    // OnPlayerMenu handlers are not reached. Inactive buttons are included.
    for (auto& button : PlayerMenu->GetComponentsInChildren<UIButtonMessage>(true))
        button->target = engine::Ref<engine::GameObject>(gameObject());
    PopupOpen = true;
}

// Also clears SelectedName, so the button handlers must use the name before they call this.
void ChatWindow::ClosePlayerMenu() {
    if (PlayerMenu) engine::Object::Destroy(PlayerMenu);
    PlayerMenu.reset();
    SelectedName.clear();
}

void ChatWindow::PostLocal(int32_t kind, std::string data, int32_t param) { pops::PostLocalEvent(kind, Value::Text(std::move(data)), param); }

void ChatWindow::OnPlayerMenuButtonA() {
    // Copied first, so the event carries the chosen name whatever Close does to SelectedName.
    const std::string name = SelectedName;
    Close();
    PostLocal(0x0F03, name, 1);
    ClosePlayerMenu();
}

void ChatWindow::OnPlayerMenuButtonB() {
    PostLocal(0x0202, SelectedName);
    ClosePlayerMenu();
}

void ChatWindow::OnPlayerMenuPrivate() {
    OpenPrivate(false, SelectedName);
    ClosePlayerMenu();
}

void ChatWindow::OnPlayerMenuButtonD() {
    // For the player's own name only a notice appears, and the menu stays open for another choice.
    if (SelectedName == OwnName()) {
        GameGlobals::ShowNotice(OwnNameNotice);
        return;
    }
    PostLocal(0x0102, SelectedName);
    ClosePlayerMenu();
}

// Returns true only in the call that closes the tip; closing the menu returns false. The release
// is read once and handed to whichever of the two is open.
bool ChatWindow::StepPopupClosing() {
    if (!PopupOpen) return false;
    const bool released = engine::Input::GetMouseButtonUp(0);
    // Both stand over the window's lines and buttons: a press beside them only puts them away.
    ReleaseAway.Guard(Tip ? Tip.get() : PlayerMenu.get());
    if (Tip && TipPanel) {
        // The tip can also ask for its own closing, and a press held on it counts against closing,
        // so its two flags go in with the release.
        if (!ReleaseAway.DueUnlessHeld(released, TipPanel->Pressed, TipPanel->CloseRequested)) return false;
        ReleaseAway.Disarm();
        DestroyTip();
        PopupOpen = false;
        return true;
    }
    if (ReleaseAway.Due(released)) {
        ReleaseAway.Disarm();
        if (PlayerMenu) engine::Object::Destroy(PlayerMenu);
        // SelectedName is kept here, unlike in ClosePlayerMenu; StepPendingLinks sets it again
        // before it opens the next menu.
        PlayerMenu.reset();
        PopupOpen = false;
    }
    return false;
}
