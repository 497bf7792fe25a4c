/*
 * Switches the settings window between its tabs and passes its buttons' work on to the pages, the
 * interface queue and the platform bridge. The four tab openers go through SelectTab, which
 * repaints the tab row, swaps the visible page and keeps CurrentTab in step with it.
 * HideCurrentPage and RestoreDefaults read CurrentTab, so it must name the page that is showing.
 */
#include "windows/shortcut/SystemMenuWindow.h"

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "startup/Recieve.h"
#include "windows/shortcut/DisplaySettingsPanel.h"
#include "windows/shortcut/SoundSettingsPanel.h"

void SystemMenuWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &SystemMenuWindow::Open);
    table.Add("ShowAutoPlayTab", &SystemMenuWindow::ShowAutoPlayTab);
    table.Add("ShowDisplayTab", &SystemMenuWindow::ShowDisplayTab);
    table.Add("ShowSoundTab", &SystemMenuWindow::ShowSoundTab);
    table.Add("HideCurrentPage", &SystemMenuWindow::HideCurrentPage);
    // The interface manager hides the page under this name when it closes the window.
    table.Add("HidePage", &SystemMenuWindow::HideCurrentPage);
    table.Add("RestoreDefaults", &SystemMenuWindow::RestoreDefaults);
    table.Add("PostEvent1600", &SystemMenuWindow::PostEvent1600);
    table.Add("PostEvent1601", &SystemMenuWindow::PostEvent1601);
    table.Add("ShowBridgeNotice", &SystemMenuWindow::ShowBridgeNotice);
}

void SystemMenuWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<SystemMenuWindow>("SystemMenuWindow")
        .Field("tabSprites", &SystemMenuWindow::TabSprites)
        .Field("tabExtras", &SystemMenuWindow::TabExtras)
        .Field("extraObject", &SystemMenuWindow::ExtraObject)
        .Field("pages", &SystemMenuWindow::Pages);
}

// Gives null for a tab out of range or an empty entry, so callers test the pointer and a layout
// with fewer pages still works.
engine::GameObject* SystemMenuWindow::PageObject(int32_t tab) const {
    if (tab < 0 || static_cast<size_t>(tab) >= Pages.size() || !Pages[static_cast<size_t>(tab)]) return nullptr;
    return Pages[static_cast<size_t>(tab)].get();
}

void SystemMenuWindow::Start() {
    // Page 1 alone is left active, to match CurrentTab below; the tab sprites and extras stay as
    // the layout has them until SelectTab runs.
    for (int32_t tab = 0; tab < 4; ++tab)
        if (auto* page = PageObject(tab)) page->SetActive(tab == 1);
    CurrentTab = 1;
    Bridge = engine::GameObject::Find(std::string(Recieve::ObjectName));
}

void SystemMenuWindow::SelectTab(int32_t tab, bool closeAutoPlay) {
    for (size_t i = 0; i < TabSprites.size(); ++i) {
        if (!TabSprites[i]) continue;
        TabSprites[i]->SetSpriteName(std::string(static_cast<int32_t>(i) == tab ? SelectedTabSprite : UnselectedTabSprite));
    }
    // The automatic-play page applies its values when it closes (when it is there).
    if (closeAutoPlay)
        if (auto* page = PageObject(0)) page->SendMessage("Close");
    // Tab 1 shows every extra, tabs 2 and 3 only those from entry 2 on, tab 0 none. For tab 2,
    // entry 1 fails i >= 2 and is hidden.
    const bool extras = tab != 0;
    for (size_t i = 0; i < TabExtras.size(); ++i)
        if (TabExtras[i]) TabExtras[i]->SetActive(tab == 1 ? true : extras && i >= 2);
    if (ExtraObject) ExtraObject->SetActive(extras);
    // The old page is hidden while CurrentTab still names it; after the assignment its number
    // would be lost and two pages could show at once. Picking the open tab again hides and shows
    // the same page.
    HideCurrentPage();
    CurrentTab = tab;
    if (auto* page = PageObject(tab)) page->SetActive(true);
}

void SystemMenuWindow::Open() { SelectTab(1, true); }
// Passes false because this page is the one about to be shown, so it is not told to close.
void SystemMenuWindow::ShowAutoPlayTab() { SelectTab(0, false); }
void SystemMenuWindow::ShowDisplayTab() { SelectTab(2, true); }
void SystemMenuWindow::ShowSoundTab() { SelectTab(3, true); }

void SystemMenuWindow::HideCurrentPage() {
    if (auto* page = PageObject(CurrentTab)) page->SetActive(false);
}

// Works on the visible page only, each kind by its own road. Tab 0 has no case, so nothing happens
// there.
void SystemMenuWindow::RestoreDefaults() {
    engine::GameObject* page = PageObject(CurrentTab);
    if (!page || !page->activeSelf()) return;
    switch (CurrentTab) {
        case 1: page->SendMessage("ApplyScreenScale"); break;
        case 2:
            if (auto panel = page->GetComponent<DisplaySettingsPanel>()) panel->RestoreDefaults();
            break;
        case 3:
            if (auto panel = page->GetComponent<SoundSettingsPanel>()) panel->RestoreDefaults();
            break;
        default: break;
    }
}

void SystemMenuWindow::PostEvent1600() {
    auto envelope = std::make_shared<MessageEnvelope>();
    envelope->Kind = 0x1600;
    // The handler takes the relogin flag from the data and ignores the event without it; switching
    // the account is a return to login that asks the platform for a new sign-in.
    envelope->Data = Value::Bool(true);
    GameGlobals::SendToUi(envelope);
}

void SystemMenuWindow::PostEvent1601() {
    auto envelope = std::make_shared<MessageEnvelope>();
    envelope->Kind = 0x1601;
    GameGlobals::SendToUi(envelope);
}

void SystemMenuWindow::ShowBridgeNotice() {
    if (Bridge) Bridge->SendMessage("ShowFixedNotice");
}
