/*
 * Shows the task manager's current talk: its text with links, and on top of it one of several
 * prepared button layouts. Open resets the window and lays out the text, and Arrange collects the
 * links from the laid-out children, picks a layout by link count, title and text, and hands texts
 * and links to the rows by position. Update repeats Arrange about once a second, so Arrange has to
 * stay repeatable. Rows and buttons keep their link in an HtmlLinkText component; clicks read it
 * there and pass it to the task manager, or first open the purchase panel.
 */
#include "windows/pops/TaskListWindow.h"

#include <charconv>
#include <cmath>
#include <map>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "platform/base/Pattern.h"
#include "platform/ui/UICamera.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIInput.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "scene/ActorObject.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "ui/html/HtmlLinkRelay.h"
#include "ui/html/HtmlTextDevice.h"
#include "ui/html/HtmlTextLabel.h"
#include "windows/widgets/PopupCommon.h"

namespace {

// The whole text has to be a number in range, otherwise the fallback is returned: "12" gives 12,
// while "", "12a", " 12" and "99999999999" give the fallback. A minus sign is accepted, so callers
// that need a range clamp the result themselves.
int32_t ParseInt(std::string_view text, int32_t fallback) {
    int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The object's own label wins over those of its children; inactive children are searched too,
// since rows are often filled before they are switched on.
engine::Ref<UILabel> FirstLabel(const engine::Ref<engine::GameObject>& object) {
    if (!object) return {};
    if (auto own = object->GetComponent<UILabel>()) return own;
    return object->GetComponentInChildren<UILabel>(true);
}

// Empty parts are kept and the result has at least one part: "a_b" gives "a" and "b", "a_" gives
// "a" and "", and "" gives one empty part. Callers that want a pair therefore test for two parts.
std::vector<std::string> SplitTaskParts(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t at = text.find('_', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

void Activate(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

// Button messages, the link relay and Invoke reach these methods by name, so a name changed here
// must also change where it is sent, such as "CheckLinks" in Open.
void TaskListWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &TaskListWindow::Open);
    table.Add("CheckLinks", &TaskListWindow::CheckLinks);
    table.Add("Arrange", &TaskListWindow::Arrange);
    table.Add("ShowPurchase", &TaskListWindow::ShowPurchase);
    table.Add(HtmlLinkRelay::LinkMessageName, &TaskListWindow::OnLinkClick);
    table.Add("OnRowClick", &TaskListWindow::OnRowClick);
    table.Add("OnCostButtonClick", &TaskListWindow::OnCostButtonClick);
    table.Add("OnSpriteTabClick", &TaskListWindow::OnSpriteTabClick);
    table.Add("OnOptionClick", &TaskListWindow::OnOptionClick);
    table.Add("OnTabClick", &TaskListWindow::OnTabClick);
    table.Add("OnCloseClick", &TaskListWindow::OnCloseClick);
    table.Add("OnDismiss", &TaskListWindow::OnDismiss);
    table.Add("ResetPanel", &TaskListWindow::ResetPanel);
    table.Add("ResetText", &TaskListWindow::ResetText);
    table.Add("OnGoClick", &TaskListWindow::OnGoClick);
    table.Add("OnQuantityPlus", &TaskListWindow::OnQuantityPlus);
    table.Add("OnQuantityMinus", &TaskListWindow::OnQuantityMinus);
    table.Add("OnQuantitySlider", &TaskListWindow::OnQuantitySlider);
    table.Add("OnPurchaseConfirm", &TaskListWindow::OnPurchaseConfirm);
    table.Add("OnPurchaseCancel", &TaskListWindow::OnPurchaseCancel);
    table.Add("HideCostNoticeA", &TaskListWindow::HideCostNoticeA);
    table.Add("HideCostNoticeB", &TaskListWindow::HideCostNoticeB);
    table.Add("OnNoticeButtonClick", &TaskListWindow::OnNoticeButtonClick);
    table.Add("OnViewClick", &TaskListWindow::OnViewClick);
    table.Add("OnClickSound", &TaskListWindow::OnClickSound);
}

void TaskListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TaskListWindow>("TaskListWindow")
        .Field("panelObject", &TaskListWindow::PanelObject)
        .Field("panel", &TaskListWindow::Panel)
        .Field("listRoot", &TaskListWindow::ListRoot)
        .Field("titleLabel", &TaskListWindow::TitleLabel)
        .Field("purchasePanel", &TaskListWindow::PurchasePanel)
        .Field("quantitySlider", &TaskListWindow::QuantitySlider)
        .Field("purchaseLabels", &TaskListWindow::PurchaseLabels)
        .Field("scroll", &TaskListWindow::Scroll)
        .Field("scrollBar", &TaskListWindow::ScrollBar)
        .Field("bottom", &TaskListWindow::Bottom)
        .Field("headerRows", &TaskListWindow::HeaderRows)
        .Field("costPanel", &TaskListWindow::CostPanel)
        .Field("costButtons", &TaskListWindow::CostButtons)
        .Field("costLinkHolder", &TaskListWindow::CostLinkHolder)
        .Field("costNotices", &TaskListWindow::CostNotices)
        .Field("listPanel", &TaskListWindow::ListPanel)
        .Field("listRows", &TaskListWindow::ListRows)
        .Field("overlayPanel", &TaskListWindow::OverlayPanel)
        .Field("options", &TaskListWindow::Options)
        .Field("fivePanel", &TaskListWindow::FivePanel)
        .Field("fiveLabels", &TaskListWindow::FiveLabels)
        .Field("fiveButtons", &TaskListWindow::FiveButtons)
        .Field("sixPanel", &TaskListWindow::SixPanel)
        .Field("sixLabels", &TaskListWindow::SixLabels)
        .Field("tabPanel", &TaskListWindow::TabPanel)
        .Field("tabs", &TaskListWindow::Tabs)
        .Field("spritePanel", &TaskListWindow::SpritePanel)
        .Field("spriteLabels", &TaskListWindow::SpriteLabels)
        .Field("spriteButtons", &TaskListWindow::SpriteButtons)
        .Field("counterPanel", &TaskListWindow::CounterPanel)
        .Field("pairLabels", &TaskListWindow::PairLabels)
        .Field("valueLabels", &TaskListWindow::ValueLabels)
        .Field("countLabels", &TaskListWindow::CountLabels)
        .Field("fourPanel", &TaskListWindow::FourPanel)
        .Field("fourLabels", &TaskListWindow::FourLabels)
        .Field("markedValueLabels", &TaskListWindow::MarkedValueLabels)
        .Field("markedPairLabels", &TaskListWindow::MarkedPairLabels);
}

// ---------------------------------------------------------------- helpers

std::string TaskListWindow::LinkOf(const engine::Ref<engine::GameObject>& object) {
    // An object without a link component and an object with an empty link both read as "". SetLink
    // likewise does nothing when the component is missing, so a row has to carry HtmlLinkText in
    // its prefab to be clickable.
    auto tag = object ? object->GetComponent<HtmlLinkText>() : engine::Ref<HtmlLinkText>();
    return tag ? tag->Link : std::string();
}

void TaskListWindow::SetLink(const engine::Ref<engine::GameObject>& object, const std::string& link) {
    if (auto tag = object ? object->GetComponent<HtmlLinkText>() : engine::Ref<HtmlLinkText>()) tag->Link = link;
}

// A null text or link means "leave as it is", which differs from an empty string, which
// overwrites. Arrange relies on this both for positions past the collected links and for rows
// whose link SelectTab supplies.
void TaskListWindow::Bind(const engine::Ref<engine::GameObject>& row, const std::string* text, const std::string* link) {
    if (!row) return;
    if (text)
        if (auto label = FirstLabel(row)) label->SetText(*text);
    if (link) SetLink(row, *link);
}

// The label form puts the link on the label's parent, not on the label itself.
void TaskListWindow::Bind(const engine::Ref<UILabel>& label, const std::string* text, const std::string* link) {
    if (!label) return;
    if (text) label->SetText(*text);
    if (link && label->transform()->parent()) SetLink(engine::Ref<engine::GameObject>(label->transform()->parent()->gameObject()), *link);
}

void TaskListWindow::Post(int32_t kind) { pops::PostLocalEvent(kind); }

// The manager is looked up once and then kept. The UI root's own reference is tried first and the
// search by object name is the fallback; when both fail, Tasks stays empty and the next caller
// tries again.
void TaskListWindow::FindTasks() {
    if (Tasks) return;
    if (auto root = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>())
        if (root->TaskManagerObject) Tasks = root->TaskManagerObject->GetComponent<TaskManager>();
    if (!Tasks)
        if (auto object = engine::GameObject::Find(TaskObjectName)) Tasks = object->GetComponent<TaskManager>();
}

// Header rows and the purchase panel are not covered, so callers hide those themselves. Open
// passes true to start with no layout at all; the rebuild in CheckLinks passes false and leaves
// the four-link panel as it is.
void TaskListWindow::HideLayoutPanels(bool withFourLinks) {
    for (const auto& notice : CostNotices) Activate(notice, false);
    for (const auto* panel : {&ListPanel, &CostPanel, &OverlayPanel, &FivePanel, &TabPanel, &SixPanel, &SpritePanel, &CounterPanel})
        Activate(*panel, false);
    if (withFourLinks) Activate(FourPanel, false);
}

// The order of the tests matters. The title and marker pair comes first and wins whatever the link
// count is, so a cost layout may have fewer links than buttons. After that the count decides, with
// the title as tie-breaker: five links give FiveLinks when the title equals one of TitlesCF, else
// Options when it contains TitlePartH. The six and eight link cases accept a title that merely
// contains one of TitlesCF. Nine links match nothing and give None.
TaskListWindow::Layout TaskListWindow::ChooseLayout(size_t n, std::string_view title, std::string_view text) {
    const bool titleCF = std::find(TitlesCF.begin(), TitlesCF.end(), title) != TitlesCF.end();
    const bool containsCF =
        std::any_of(TitlesCF.begin(), TitlesCF.end(), [&](std::string_view t) { return Contains(title, t); });
    if ((title == TitleA && Contains(text, MarkerA)) || (title == TitleB && Contains(text, MarkerB))) return Layout::Cost;
    if (n == 1) return Layout::Single;
    if (n == 0 || n == 2 || n == 3) return Layout::Headers;
    if (n == 4) return title == TitleG ? Layout::FourLinks : Layout::List;
    if (n == 5 && titleCF) return Layout::FiveLinks;
    if (n == 5 && Contains(title, TitlePartH)) return Layout::Options;
    if (n == 6 && containsCF) return Layout::SixLinks;
    if (n == 6 && Contains(title, TitlePartH)) return Layout::Options;
    if (n == 7 && Contains(title, TitlePartI)) return Layout::Counter;
    if (n == 8 && containsCF) return Layout::Tabs;
    if (n == 17 && titleCF) return Layout::Sprites;
    return Layout::None;
}

// A slider position stored as n/99 may come back a hair below n, so a fraction above 0.9 is taken
// as the next whole number: 6.99999 gives 7, while 0.5 gives 49.5 and so 49. The clamp keeps the
// left end at 1, not 0.
int32_t TaskListWindow::SliderQuantity(float slider) {
    const float scaled = slider * 99;
    auto value = static_cast<int32_t>(scaled);
    if (scaled - static_cast<float>(value) > 0.9f) ++value;
    return std::clamp(value, 1, 99);
}

// ---------------------------------------------------------------- opening

std::string TaskListWindow::PrepareText() {
    // Works on a copy of the dialogue: marked values are moved into labels and cut from the copy,
    // and DialogueText keeps them. It needs FindTasks to have run, and gives an empty text without
    // a manager.
    if (!Tasks) return {};
    const std::string& title = Tasks->TalkCode;
    std::string text = Tasks->DialogueText;
    static const base::Pattern marked(ValueExpression);
    std::vector<std::string> matches;
    // The matches are kept as strings of their own because drop edits the text while they are
    // still in use.
    for (const std::string_view match : marked.FindAll(text)) matches.emplace_back(match);
    auto value = [](std::string m) {
        pops::ReplaceAll(m, ValueMarker, "");
        return m;
    };
    auto drop = [&text](const std::string& m) {
        const size_t at = text.find(m);
        if (at != std::string::npos) text.erase(at, m.size());
    };
    if ((title == TitleA && Contains(text, MarkerA)) || (title == TitleB && Contains(text, MarkerB))) {
        for (size_t i = 0; i < matches.size() && i < 3; ++i) {
            if (i < MarkedValueLabels.size() && MarkedValueLabels[i]) MarkedValueLabels[i]->SetText(value(matches[i]));
            drop(matches[i]);
        }
        return text;
    }
    if (std::find(TitlesCF.begin(), TitlesCF.end(), title) != TitlesCF.end()) {
        // One marked value is a number that Arrange uses to choose the highlighted sprite button;
        // if it does not parse, the previous index stays.
        if (matches.size() == 1) {
            MarkedIndex = ParseInt(value(matches[0]), MarkedIndex);
            drop(matches[0]);
        } else if (matches.size() >= 2) {
            // With several values each is a pair "a_b" for two neighbouring labels: the third
            // match (k = 2) fills labels 4 and 5. A value without an underscore fills nothing but
            // is still cut from the text. Matches past the fifth stay in the text.
            for (size_t k = 0; k < matches.size() && k < 5; ++k) {
                const auto parts = SplitTaskParts(value(matches[k]));
                if (parts.size() >= 2) {
                    if (2 * k < MarkedPairLabels.size() && MarkedPairLabels[2 * k]) MarkedPairLabels[2 * k]->SetText(parts[0]);
                    if (2 * k + 1 < MarkedPairLabels.size() && MarkedPairLabels[2 * k + 1]) MarkedPairLabels[2 * k + 1]->SetText(parts[1]);
                }
                drop(matches[k]);
            }
        }
        return text;
    }
    return text;
}

void TaskListWindow::Open() {
    // The four-link layout lifts Bottom to -43, so every opening puts it back to -164.
    if (Bottom) {
        auto p = Bottom->transform()->localPosition();
        Bottom->transform()->SetLocalPosition({p.x, -164, p.z});
    }
    if (ListRoot) {
        // The children are gathered first because destroying one changes the list being walked.
        // They go at once, so the old talk's links are not there when the new text is laid out.
        std::vector<engine::GameObject*> old;
        for (engine::Transform* child : ListRoot->transform()->children()) old.push_back(child->gameObject());
        for (engine::GameObject* child : old) engine::Object::DestroyImmediate(child);
    }
    Activate(PurchasePanel, false);
    if (Scroll) Scroll->SetEnabled(true);
    if (ScrollBar) ScrollBar->gameObject()->SetActive(false);  // until the new text is laid out
    for (const auto& row : HeaderRows) Activate(row, false);
    HideLayoutPanels(true);
    // Arrange selects this tab again on every pass, so without the reset a new talk would open on
    // the tab chosen in the last one.
    SelectedTab = 0;
    WorldState::TalkOptionCount = 0;
    FindTasks();
    const std::string title = Tasks ? Tasks->TalkCode : std::string();
    if (TitleLabel) TitleLabel->SetText(title);
    ResetPanel();
    if (PanelObject) PanelObject->transform()->SetLocalPosition({-386, 183, -2});
    if (ListRoot) ListRoot->transform()->SetLocalPosition({8, -15, -2});
    if (ListRoot) {
        auto label = ListRoot->GetComponent<HtmlTextLabel>();
        if (!label) label = ListRoot->AddComponent<HtmlTextLabel>();
        // The lines end inside the window, clear of the scroll bar beside them.
        label->LayoutWidth = 760;
        label->LayoutValueC = 28;
        HtmlTextDevice::Install(false);
        label->SetText(PrepareText());
        // The relay sends link clicks to this object, where they arrive as OnLinkClick. Label and
        // relay are added on the first opening and reused on later ones.
        auto relay = ListRoot->GetComponent<HtmlLinkRelay>();
        if (!relay) relay = ListRoot->AddComponent<HtmlLinkRelay>();
        relay->LinkTarget = engine::Ref<engine::GameObject>(gameObject());
    }
    if (TitleLabel) TitleLabel->SetText(title);
    for (const auto& row : HeaderRows) Activate(row, false);
    // Reopening within 0.3 s would otherwise leave two checks waiting.
    CancelInvoke("CheckLinks");
    Invoke("CheckLinks", 0.3f);
}

void TaskListWindow::CheckLinks() {
    if (!ListRoot) return;
    // Links holds what the last Arrange collected. A laid-out link that is not in it means the
    // rows do not yet belong to this text, and the text is then set again and arranged. Children
    // without a link component are passed over.
    bool known = true;
    for (engine::Transform* child : ListRoot->transform()->children()) {
        auto tag = child->gameObject()->GetComponent<HtmlLinkText>();
        if (!tag) continue;
        if (std::find(Links.begin(), Links.end(), tag->Link) == Links.end()) {
            known = false;
            break;
        }
    }
    if (known) return;
    // Limits the rebuilds. The count is not cleared when the links match, so it runs on over
    // several openings: six rebuilds pass, with the count going from 0 to 6, and the next mismatch
    // resets it and leaves the window as it is.
    if (RebuildCount > 5) {
        RebuildCount = 0;
        return;
    }
    ++RebuildCount;
    Activate(PurchasePanel, false);
    HideLayoutPanels(false);
    if (auto label = ListRoot->GetComponent<HtmlTextLabel>(); label && Tasks) label->SetText(Tasks->DialogueText);
    if (TitleLabel && Tasks) TitleLabel->SetText(Tasks->TalkCode);
    if (PanelObject) PanelObject->transform()->SetLocalPosition({-390, 183, -2});
    ListRoot->transform()->SetLocalPosition({2, -15, -2});
    if (Panel) Panel->SetClipRange({400, -171, 810, 325});
    for (const auto& row : HeaderRows) Activate(row, false);
    Arrange();
}

// ---------------------------------------------------------------- arranging

void TaskListWindow::ShowScrollBar() {
    if (!Scroll || !ScrollBar) return;
    // The text scrolls up and down only: the view is as wide as its lines.
    Scroll->scale = {0, 1, 0};
    Scroll->SetVerticalScrollBar(ScrollBar);
    // Two conditions have to hold: Arrange enabled the scrolling by the height of the text, and
    // the scroll panel itself reports that it can scroll. For that reason Arrange sets the enabled
    // state before calling here.
    const bool scrolls = Scroll->enabled() && Scroll->ScrollsAlong(false);
    ScrollBar->gameObject()->SetActive(scrolls);
    if (scrolls) Scroll->UpdateScrollbars();
}

std::string TaskListWindow::CleanValueText(std::string text) {
    if (text.empty()) return text;
    pops::ReplaceAll(text, "<br>", " ");
    pops::ReplaceAll(text, "&nbsp;", " ");
    // The ampersand comes last on purpose: "&amp;nbsp;" becomes the visible text "&nbsp;", whereas
    // replacing it first would produce a new entity to be turned into a space.
    pops::ReplaceAll(text, "&amp;", "&");
    return text;
}

void TaskListWindow::Arrange() {
    Links.clear();
    if (!ListRoot || !Tasks) return;
    const auto& children = ListRoot->transform()->children();
    // The last child's position stands for the length of the text: at -300 scrolling is on, at
    // -285 or higher it is off.
    if (!children.empty() && Scroll) Scroll->SetEnabled(children.back()->localPosition().y < -285);
    ShowScrollBar();
    std::vector<std::string> texts, links;
    for (engine::Transform* child : children) {
        auto tag = child->gameObject()->GetComponent<HtmlLinkText>();
        auto label = child->gameObject()->GetComponent<UILabel>();
        // A child counts as a link when it has both a link component and a label. Texts, links and
        // Links are filled together, so index k means the same link in all three.
        if (!tag || !label) continue;
        texts.push_back(label->text());
        links.push_back(tag->Link);
        Links.push_back(tag->Link);
    }
    const size_t n = links.size();
    // Texts and links are read by position; a position past the collected ones reads as nothing.
    auto T = [&](size_t i) { return i < texts.size() ? &texts[i] : nullptr; };
    auto L = [&](size_t i) { return i < links.size() ? &links[i] : nullptr; };
    auto header = [&](size_t k) { return k < HeaderRows.size() ? HeaderRows[k] : engine::Ref<engine::GameObject>(); };
    auto listRow = [&](size_t k) { return k < ListRows.size() ? ListRows[k] : engine::Ref<engine::GameObject>(); };
    switch (ChooseLayout(n, Tasks->TalkCode, Tasks->DialogueText)) {
        // This layout is chosen without regard to the link count, hence the tests on n before
        // links is indexed. The first three links go to the cost buttons, the first one also to
        // the holder, and a fourth fills the middle header row.
        case Layout::Cost:
            Activate(CostPanel, true);
            if (n >= 3)
                for (size_t k = 0; k < 3 && k < CostButtons.size(); ++k) SetLink(CostButtons[k], links[k]);
            if (n >= 1) SetLink(CostLinkHolder, links[0]);
            Activate(header(0), false);
            Activate(header(2), false);
            Activate(header(1), true);
            if (texts.size() > 3) Bind(header(1), T(3), L(3));
            break;
        case Layout::Single:
            Activate(header(0), false);
            Activate(header(1), false);
            Activate(header(2), true);
            SetLink(header(2), links[0]);
            if (!links[0].empty()) Bind(header(2), T(0), nullptr);
            break;
        // Reached with 0, 2 or 3 links: two links fill rows 0 and 1 and hide row 2, none hides all
        // three. A link that is empty hides its row as well.
        case Layout::Headers:
            for (size_t k = 0; k < 3; ++k) {
                const bool shown = k < n && !links[k].empty();
                if (shown) Bind(header(k), T(k), L(k));
                Activate(header(k), shown);
            }
            break;
        case Layout::FourLinks:
            if (Bottom) {
                auto p = Bottom->transform()->localPosition();
                Bottom->transform()->SetLocalPosition({p.x, -43, p.z});
            }
            Activate(FourPanel, true);
            for (size_t k = 0; k < FourLabels.size(); ++k) Bind(FourLabels[k], T(k), L(k));
            break;
        case Layout::List:
            for (size_t k = 0; k < 3; ++k) Activate(header(k), false);
            Activate(ListPanel, true);
            for (size_t k = 0; k < 4; ++k) {
                Bind(listRow(k), T(k), L(k));
                Activate(listRow(k), true);
            }
            break;
        // The first three links belong to the buttons, with their texts on separate labels; the
        // fourth and fifth go to header rows 0 and 1.
        case Layout::FiveLinks:
            Activate(FivePanel, true);
            for (size_t k = 0; k < 3; ++k) {
                if (k < FiveLabels.size()) Bind(FiveLabels[k], T(k), nullptr);
                if (k < FiveButtons.size()) SetLink(FiveButtons[k], links[k]);
            }
            Activate(header(0), true);
            Bind(header(0), T(3), L(3));
            Activate(header(1), true);
            Bind(header(1), T(4), L(4));
            break;
        case Layout::Options: {
            // Option 0 is for text P, 1 and 2 for Q, 3 and 4 for R, and the last link's text
            // becomes the confirm row. With six links that makes five options and the confirm text
            // at index 5; with five links there is a single R, so option 4 is hidden and the
            // confirm text is at index 4. Option indices thus stay below n, and links[k] is in
            // range.
            Activate(OverlayPanel, true);
            auto option = [&](size_t k) { return k < Options.size() ? Options[k] : engine::Ref<engine::GameObject>(); };
            const float z = option(0) ? option(0)->transform()->localPosition().z : 0;
            auto place = [&](size_t k, engine::Transform* child) {
                if (!option(k)) return;
                const auto at = child->localPosition();
                option(k)->transform()->SetLocalPosition({at.x, at.y, z});
                SetLink(option(k), links[k]);
            };
            int q = 0, r = 0;
            for (engine::Transform* child : children) {
                auto label = child->gameObject()->GetComponent<UILabel>();
                if (!label) continue;
                const std::string& text = label->text();
                if (Contains(text, OptionP)) {
                    place(0, child);
                } else if (Contains(text, OptionQ)) {
                    if (q < 2) place(static_cast<size_t>(1 + q), child);
                    ++q;
                } else if (Contains(text, OptionR)) {
                    if (n == 5) {
                        place(3, child);
                        Activate(option(4), false);
                    } else if (r < 2) {
                        if (r == 1) Activate(option(4), true);
                        place(static_cast<size_t>(3 + r), child);
                    }
                    ++r;
                }
            }
            Activate(header(2), true);
            Bind(header(2), T(n - 1), nullptr);
            const std::string key(OptionPrefKey);
            // The choice is kept in PlayerPrefs, so it outlasts the window; 0 is used when none
            // was stored. The confirm row was bound without a link because its link is that of the
            // chosen option.
            const int32_t saved = engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetInt(key) : 0;
            SelectOption(saved);
            if (L(static_cast<size_t>(std::max(saved, 0)))) SetLink(header(2), links[static_cast<size_t>(std::max(saved, 0))]);
            break;
        }
        case Layout::SixLinks:
            Activate(SixPanel, true);
            for (size_t k = 0; k < SixLabels.size(); ++k) Bind(SixLabels[k], T(k), L(k));
            Activate(header(1), true);
            Bind(header(1), T(5), L(5));
            break;
        case Layout::Counter: {
            Activate(CounterPanel, true);
            const auto& values = Tasks->talkValues;
            // Values past the last value label have no place and are left out.
            for (size_t k = 0; k < values.size() && k < ValueLabels.size(); ++k)
                if (ValueLabels[k]) ValueLabels[k]->SetText(CleanValueText(values[k]));
            for (size_t k = 0; k < PairLabels.size() && k < texts.size(); ++k) {
                // A text "a_b" is shown as a, joiner, b, ending; a text without an underscore
                // leaves its label alone.
                const auto parts = SplitTaskParts(texts[k]);
                if (parts.size() < 2) continue;
                const std::string shown = parts[0] + std::string(PairJoiner) + parts[1] + std::string(PairEnding);
                Bind(PairLabels[k], &shown, L(k));
            }
            Activate(ListPanel, true);
            // The list panel is shared with the List layout. Here just its last row is used, for
            // the seventh link, so the first three are switched off.
            for (size_t k = 0; k < 3; ++k) Activate(listRow(k), false);
            Activate(listRow(3), true);
            Bind(listRow(3), T(6), L(6));
            // Adds up the stacks of each counted goods id over the whole bag: stacks of 3 and 5 of
            // the same id give 8. The player's monitor is held for the walk and released before
            // the labels are written.
            std::array<int64_t, 6> sums{};
            if (auto player = pops::Player()) {
                std::lock_guard lock(player->Monitor());
                for (const auto& [position, record] : player->BagItems) {
                    if (!record) continue;
                    for (size_t g = 0; g < CountGoods.size(); ++g)
                        if (record->GoodsId.Get() == CountGoods[g]) sums[g] += record->StackCount.Get();
                }
            }
            const std::string first = std::string(CountTexts[0]) + std::to_string(sums[0]) + std::string(CountTexts[1]) +
                                      std::to_string(sums[1]) + std::string(CountTexts[2]) + std::to_string(sums[2]) + std::string(CountEnding);
            const std::string second = std::string(CountTexts[3]) + std::to_string(sums[3]) + std::string(CountTexts[4]) +
                                       std::to_string(sums[4]) + std::string(CountTexts[5]) + std::to_string(sums[5]) + std::string(CountEnding);
            if (CountLabels.size() > 0 && CountLabels[0]) CountLabels[0]->SetText(first);
            if (CountLabels.size() > 1 && CountLabels[1]) CountLabels[1]->SetText(second);
            break;
        }
        case Layout::Tabs: {
            Activate(TabPanel, true);
            const float z = !Tabs.empty() && Tabs[0] ? Tabs[0]->transform()->localPosition().z : 0;
            for (engine::Transform* child : children) {
                auto label = child->gameObject()->GetComponent<UILabel>();
                if (!label || label->text().empty() || !child->gameObject()->GetComponent<HtmlLinkText>()) continue;
                for (size_t k = 0; k < 5 && k < Tabs.size(); ++k) {
                    // Tabs are matched to the laid-out children by their text and moved to where
                    // that child stands, 20 to the right, keeping the depth of the first tab.
                    if (label->text() != TabKeys[k] || !Tabs[k]) continue;
                    const auto at = child->localPosition();
                    Tabs[k]->transform()->SetLocalPosition({at.x + 20, at.y, z});
                    SetLink(Tabs[k], links[k]);
                }
            }
            for (size_t k = 5; k < Tabs.size(); ++k) Activate(Tabs[k], false);
            Activate(header(0), true);
            Bind(header(0), T(5), L(5));
            Activate(header(1), true);
            Bind(header(1), T(6), L(6));
            Activate(header(2), true);
            Bind(header(2), T(7), nullptr);
            // Has to follow the loop that gives the tabs their links, since it copies the selected
            // tab's link to header row 2, which was bound without one.
            SelectTab(SelectedTab, 0);
            break;
        }
        case Layout::Sprites: {
            Activate(ListPanel, true);
            Activate(TabPanel, true);
            Activate(SpritePanel, true);
            for (size_t k = 0; k < 3 && k < SpriteLabels.size(); ++k) Bind(SpriteLabels[k], T(k), nullptr);
            // MarkedIndex comes from the marked value that PrepareText found: 1 selects button 0,
            // 2 selects button 1, and anything else selects button 2.
            const size_t selected = MarkedIndex == 1 ? 0 : MarkedIndex == 2 ? 1 : 2;
            for (size_t k = 0; k < 3 && k < SpriteButtons.size(); ++k) {
                if (!SpriteButtons[k]) continue;
                if (auto sprite = SpriteButtons[k]->GetComponentInChildren<UISprite>(true)) {
                    sprite->SetSpriteName(std::string(k == selected ? SpriteSelected : SpriteNormal));
                    sprite->MakePixelPerfect();
                }
                SetLink(SpriteButtons[k], links[k]);
            }
            for (engine::Transform* child : children) {
                auto label = child->gameObject()->GetComponent<UILabel>();
                auto tag = child->gameObject()->GetComponent<HtmlLinkText>();
                if (!label || !tag) continue;
                for (size_t k = 0; k < TabKeys.size() && k < Tabs.size(); ++k) {
                    if (label->text() != TabKeys[k] || !Tabs[k]) continue;
                    Activate(Tabs[k], true);
                    const auto at = child->localPosition();
                    engine::Ref<engine::Transform> mark = Tabs[k]->transform()->childCount() > 0 ? Tabs[k]->transform()->GetChild(0) : engine::Ref<engine::Transform>();
                    Tabs[k]->transform()->SetLocalPosition({at.x + 80, at.y, mark ? mark->localPosition().z : 0});
                    SetLink(Tabs[k], tag->Link);
                }
            }
            // Mode 1 sends the selected tab's link to list row 2, so that row is bound below with
            // its text alone. The tabs must already have their links at this point.
            SelectTab(SelectedTab, 1);
            Bind(listRow(0), T(13), L(13));
            Bind(listRow(1), T(14), L(14));
            Bind(listRow(2), T(15), nullptr);
            Bind(listRow(3), T(16), L(16));
            for (size_t k = 0; k < 4; ++k) Activate(listRow(k), true);
            break;
        }
        case Layout::None: break;
    }
}

void TaskListWindow::SelectOption(int32_t index) {
    engine::PlayerPrefs::SetInt(OptionPrefKey, index);
    for (size_t k = 0; k < Options.size(); ++k) {
        if (!Options[k]) continue;
        // An option's first child is its selection mark. An index that fits no option turns all
        // the marks off.
        if (auto mark = Options[k]->transform()->childCount() > 0 ? Options[k]->transform()->GetChild(0) : engine::Ref<engine::Transform>())
            mark->gameObject()->SetActive(static_cast<int32_t>(k) == index);
    }
}

void TaskListWindow::SelectTab(int32_t index, int32_t mode) {
    for (size_t k = 0; k < Tabs.size(); ++k) {
        if (!Tabs[k]) continue;
        if (auto mark = Tabs[k]->transform()->childCount() > 0 ? Tabs[k]->transform()->GetChild(0) : engine::Ref<engine::Transform>())
            mark->gameObject()->SetActive(static_cast<int32_t>(k) == index);
    }
    // An index outside the tabs clears the marks above but leaves the third row's link as it was.
    if (index < 0 || static_cast<size_t>(index) >= Tabs.size()) return;
    const std::string link = LinkOf(Tabs[static_cast<size_t>(index)]);
    const auto& rows = mode == 0 ? HeaderRows : ListRows;
    if (rows.size() > 2) SetLink(rows[2], link);
}

// ---------------------------------------------------------------- clicks

void TaskListWindow::OnLinkClick(std::string link) {
    FindTasks();
    if (!Tasks || link.empty()) return;
    std::string text;
    // The relay delivers just the link, so the clicked part's text is read from the object under
    // the pointer. With a text the manager's HandleLink gets both; without one OpenLink gets the
    // link alone.
    if (auto part = UICamera::hoveredObject())
        if (auto label = part->GetComponent<UILabel>()) text = label->text();
    if (!text.empty())
        Tasks->HandleLink(link, text, false, 0);
    else
        Tasks->OpenLink(link);
}

void TaskListWindow::OnRowClick(engine::Ref<engine::GameObject> row) {
    if (!row || !row->GetComponent<HtmlLinkText>()) return;
    // Remembered because a purchase sends it later, in OnPurchaseConfirm, with the quantity added.
    // A row whose link belongs to one of the goods opens the purchase panel and sends nothing yet;
    // empty entries in a goods' links are skipped, so an empty link cannot match them.
    ClickedLink = LinkOf(row);
    for (const Goods& goods : PurchaseGoods)
        for (std::string_view link : goods.links)
            if (!link.empty() && ClickedLink == link) {
                ShowPurchase(std::string(goods.key));
                return;
            }
    FindTasks();
    auto label = FirstLabel(row);
    if (Tasks) Tasks->HandleLink(ClickedLink, label ? label->text() : std::string(), false, 0);
}

void TaskListWindow::OnCostButtonClick(engine::Ref<engine::GameObject> button) {
    if (!button) return;
    auto player = pops::Player();
    // The second button needs 500000 of CurrencyA and the third 158 of CurrencyB: with 499999 the
    // first notice appears and nothing is sent, with 500000 the link goes out. The first button
    // has no such test, and without a player both tests are skipped.
    if (CostButtons.size() > 1 && button == CostButtons[1] && player && player->CurrencyA.Get() < 500000) {
        if (!CostNotices.empty()) Activate(CostNotices[0], true);
        return;
    }
    if (CostButtons.size() > 2 && button == CostButtons[2] && player && player->CurrencyB.Get() < 158) {
        if (CostNotices.size() > 1) Activate(CostNotices[1], true);
        return;
    }
    FindTasks();
    if (Tasks) Tasks->HandleLink(LinkOf(button), {}, false, 0);
}

void TaskListWindow::OnSpriteTabClick(engine::Ref<engine::GameObject> button) {
    if (!button) return;
    // The button's object name is its index, so the prefab has to name the buttons by number; a
    // name that is not a number counts as 0.
    const int32_t index = ParseInt(button->name(), 0);
    for (size_t k = 0; k < SpriteButtons.size(); ++k) {
        if (!SpriteButtons[k]) continue;
        if (auto sprite = SpriteButtons[k]->GetComponentInChildren<UISprite>(true)) {
            sprite->SetSpriteName(std::string(static_cast<int32_t>(k) == index ? SpriteSelected : SpriteNormal));
            sprite->MakePixelPerfect();
        }
    }
    FindTasks();
    if (Tasks) Tasks->HandleLink(LinkOf(button), {}, false, 0);
}

void TaskListWindow::OnOptionClick(engine::Ref<engine::GameObject> option) {
    if (!option) return;
    SelectOption(ParseInt(option->name(), 0));
    if (HeaderRows.size() > 2) SetLink(HeaderRows[2], LinkOf(option));
}

void TaskListWindow::OnTabClick(engine::Ref<engine::GameObject> tab) {
    if (!tab) return;
    SelectedTab = ParseInt(tab->name(), 0);
    // Both tabbed layouts share these tabs. Whether the sprite panel is showing tells which row
    // set takes the link: the list rows for Sprites, the header rows for Tabs.
    SelectTab(SelectedTab, SpritePanel && SpritePanel->activeSelf() ? 1 : 0);
}

void TaskListWindow::OnCloseClick() {
    // This is what separates closing from OnDismiss: both post 0x1905, but only closing also calls
    // off the pending automatic task.
    WorldState::AutoTaskPending = false;
    Post(0x1905);
}

void TaskListWindow::OnDismiss() { Post(0x1905); }

void TaskListWindow::ResetPanel() {
    if (PanelObject) PanelObject->transform()->SetLocalPosition({-390, 183, -2});
    if (Panel) Panel->SetClipRange({400, -171, 810, 325});
}

void TaskListWindow::ResetText() {
    if (!ListRoot || !Tasks) return;
    if (auto label = ListRoot->GetComponent<HtmlTextLabel>()) label->SetText(Tasks->DialogueText);
}

void TaskListWindow::OnGoClick() {
    Post(0x1905);
    FindTasks();
    auto* actor = Tasks && WorldState::Registry ? dynamic_cast<ActorObject*>(WorldState::Registry->FindById(static_cast<uint32_t>(Tasks->talkId))) : nullptr;
    auto* hero = WorldState::Hero.get();
    // Near means at most 5 cells along each axis, so the reach is a square: from (10, 10) an actor
    // at (15, 5) is near and one at (16, 10) is not. A missing manager, actor or hero ends in the
    // same notice as being too far.
    if (actor && hero && std::abs(actor->GetCellX() - hero->GetCellX()) <= 5 && std::abs(actor->GetCellY() - hero->GetCellY()) <= 5)
        WorldState::AutoTaskPending = true;
    else
        GameGlobals::ShowNotice(TooFarNotice);
}

// ---------------------------------------------------------------- purchase

// The quantity label belongs to a text field: the field's text is what the player typed (its label may
// show a caret), and writing goes through the field so that it keeps the same text.
std::string TaskListWindow::QuantityText() const {
    if (PurchaseLabels.size() < 2 || !PurchaseLabels[1]) return {};
    auto parent = PurchaseLabels[1]->transform()->parent();
    if (auto input = parent ? parent->gameObject()->GetComponent<UIInput>() : engine::Ref<UIInput>()) return input->text();
    return PurchaseLabels[1]->text();
}

void TaskListWindow::SetQuantityText(const std::string& text) {
    if (PurchaseLabels.size() < 2 || !PurchaseLabels[1]) return;
    auto parent = PurchaseLabels[1]->transform()->parent();
    if (auto input = parent ? parent->gameObject()->GetComponent<UIInput>() : engine::Ref<UIInput>())
        input->SetText(text);
    else
        PurchaseLabels[1]->SetText(text);
}

void TaskListWindow::ShowPurchase(std::string key) {
    Activate(PurchasePanel, true);
    for (const Goods& goods : PurchaseGoods) {
        if (key.empty() || goods.key != key) continue;
        // Kept for Update, which works out the total from it. At quantity 1 the total in label 2
        // and the unit price in label 3 are the same number.
        UnitPrice = goods.price;
        auto label = [this](size_t i) { return i < PurchaseLabels.size() ? PurchaseLabels[i] : engine::Ref<UILabel>(); };
        SetQuantityText("1");
        if (label(0)) label(0)->SetText(std::string(goods.title));
        if (label(2)) label(2)->SetText(std::to_string(goods.price));
        if (label(3)) label(3)->SetText(std::to_string(goods.price));
    }
    // The slider runs in steps of 1/99, so this is quantity 1, in line with the text set above.
    if (QuantitySlider) QuantitySlider->SetValue(1.0f / 99);
}

void TaskListWindow::OnQuantityPlus() {
    // Text that is not a number counts as 0, so plus turns it into 1; at 99 the value stays.
    // Slider and text are written together to keep them in step.
    int32_t value = ParseInt(QuantityText(), 0);
    if (value < 99) ++value;
    if (QuantitySlider) QuantitySlider->SetValue(static_cast<float>(value) / 99);
    SetQuantityText(std::to_string(value));
}

void TaskListWindow::OnQuantityMinus() {
    int32_t value = ParseInt(QuantityText(), 0);
    if (value > 1) --value;
    if (QuantitySlider) QuantitySlider->SetValue(static_cast<float>(value) / 99);
    SetQuantityText(std::to_string(value));
}

void TaskListWindow::OnQuantitySlider() {
    if (!QuantitySlider) return;
    const int32_t value = SliderQuantity(QuantitySlider->value());
    // Snaps the slider to a whole quantity. SliderQuantity maps the snapped position back to the
    // same number, so a repeated call changes nothing.
    QuantitySlider->SetValue(static_cast<float>(value) / 99);
    SetQuantityText(std::to_string(value));
}

void TaskListWindow::OnPurchaseConfirm() {
    Activate(PurchasePanel, false);
    FindTasks();
    const std::string quantity = QuantityText();
    // The link sent is the row's link, the separator and the quantity text. Update holds that text
    // within 1 to 99 while the panel is showing.
    if (Tasks) Tasks->HandleLink(ClickedLink + std::string(QuantitySeparator) + quantity, {}, false, 0);
}

void TaskListWindow::OnPurchaseCancel() { Activate(PurchasePanel, false); }
void TaskListWindow::HideCostNoticeA() {
    if (!CostNotices.empty()) Activate(CostNotices[0], false);
}
void TaskListWindow::HideCostNoticeB() {
    if (CostNotices.size() > 1) Activate(CostNotices[1], false);
}
void TaskListWindow::OnNoticeButtonClick() { Post(0x1702); }
void TaskListWindow::OnViewClick() {
    if (auto session = pops::Session()) session->SendViewCharacterRequest(0, 0);
}
void TaskListWindow::OnClickSound() { GameGlobals::PlayClickSound(); }

void TaskListWindow::Update() {
    if (PurchasePanel && PurchasePanel->activeSelf() && PurchaseLabels.size() >= 4) {
        if (PurchaseLabels[3]) PurchaseLabels[3]->SetText(std::to_string(UnitPrice));
        // Turns typed text into a usable quantity: empty or not a number gives 0 and so 1, 150
        // gives 99. The field is rewritten just when its text differs, so a valid entry is left
        // alone from frame to frame.
        Quantity = std::clamp(ParseInt(QuantityText(), 0), 1, 99);
        if (QuantityText() != std::to_string(Quantity)) SetQuantityText(std::to_string(Quantity));
        if (QuantitySlider) QuantitySlider->SetValue(static_cast<float>(Quantity) / 99);
        // The product is taken in 64 bits, since a price above about 21.6 million times 99 would
        // not fit in 32.
        if (PurchaseLabels[2]) PurchaseLabels[2]->SetText(std::to_string(static_cast<int64_t>(UnitPrice) * Quantity));
    }
    // Unscaled time, so a paused game still re-arranges the window.
    if (ArrangeTimer >= 1) {
        ArrangeTimer = 0;
        // This regular pass is also what first fills the rows after Open, which does not call
        // Arrange itself, and it picks up a text that changed in the meantime.
        Arrange();
    } else {
        ArrangeTimer += engine::Time::unscaledDeltaTime();
    }
}
