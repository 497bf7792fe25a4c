/*
 * Runs a window of eight tabs whose content is built from text answers. Choosing a tab clears the
 * old content and sends that tab's command; the answers come in later through the handlers bound
 * by name in the message table, and each one parses its text and fills its part of the window.
 * Ready is the gate between the two halves: a request lowers it and the list builders raise it
 * again when their rows stand. CurrentTab decides which countdown labels are written, while
 * Countdown and Counting are set by the answers and run down in Update. A list builder also leaves
 * a scroll target, which is applied a moment later by a delayed call.
 */
#include "windows/hud/CommandTabWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/base/Pattern.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "tween/TweenEngine.h"
#include "ui/MainUiManager.h"
#include "ui/WindowCommand.h"
#include "windows/hud/CommandRewards.h"
#include "windows/hud/CommandTabItem.h"
#include "windows/hud/CommandTextPanel.h"
#include "windows/widgets/DrawnBoxes.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/ItemSlotCell.h"

namespace ct = command_tab;
namespace st = server_text;

namespace {

// Sprite names of the two header bars, by layout first and by bar second.
constexpr std::string_view kHeaderNames[2][2] = {{"row", "row"}, {"row_selected", "row_selected"}};
// Column marks drawn before the column captions; the second stands first in the second layout.
constexpr std::string_view kColumnNames[3] = {"column_a", "column_b", "column_c"};
// The captions of the two columns by layout: the first lists goals, the second places.
constexpr std::string_view kColumnCaptions[2][2] = {{"Goal", "Reward"}, {"Place", "Reward"}};

// How the mode header looks in one mode. ApplyModeText copies it out by position: columns to
// ColumnLabels, first to fourth to ModeSprites 0 to 3, singles to SingleSprites, and title to the
// index of the one title label left active.
struct ModeLook {
    bool columns[3];
    std::string_view first;
    std::string_view second;  // empty: sprites 2 and 3 hidden
    std::string_view third;
    std::string_view fourth;
    std::string_view singles[2];
    int title;  // 0 first, 1 second
    bool modeObject;
};
// Indexed by mode minus 1. Mode 1 shows the first two column labels under title label 0; mode 2
// shows the third column label under title label 1 and hides ModeObject.
constexpr ModeLook kModes[4] = {
    {{true, true, false}, "ev_lead_0", "", "", "ev_flag_0", {"ev_title_l0", "ev_title_r0"}, 0, true},
    {{false, false, true}, "ev_lead_1", "ev_gem_a", "ev_gem_b", "ev_flag_1", {"ev_title_l1", "ev_title_r1"}, 1, false},
    {{false, false, true}, "ev_lead_1", "ev_gem_c", "ev_gem_d", "ev_flag_1", {"ev_title_l2", "ev_title_r2"}, 0, true},
    {{false, false, true}, "ev_lead_1", "ev_gem_e", "ev_gem_d", "ev_flag_1", {"ev_title_l3", "ev_title_r3"}, 0, true},
};

// Switches an object on or off and passes over a reference the layout left unset.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// Binds message names to handlers, the base class's first. RetryRewardCells and ApplyScrollTarget
// are also the strings given to Invoke in this class, so a rename has to reach both places. Three
// entries go to Command wrappers because their message carries a WindowCommand with text and mode
// rather than a bare string.
void CommandTabWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnTab0Clicked", &CommandTabWindow::OnTab0Clicked);
    table.Add("OnTab1Clicked", &CommandTabWindow::OnTab1Clicked);
    table.Add("OnTab2Clicked", &CommandTabWindow::OnTab2Clicked);
    table.Add("OnTab3Clicked", &CommandTabWindow::OnTab3Clicked);
    table.Add("OnTab4Clicked", &CommandTabWindow::OnTab4Clicked);
    table.Add("OnTab5Clicked", &CommandTabWindow::OnTab5Clicked);
    table.Add("OnTab6Clicked", &CommandTabWindow::OnTab6Clicked);
    table.Add("OnTab7Clicked", &CommandTabWindow::OnTab7Clicked);
    table.Add("OnClaimClicked", &CommandTabWindow::OnClaimClicked);
    table.Add("OnRewardCellClicked", &CommandTabWindow::OnRewardCellClicked);
    table.Add("OnCloseClicked", &CommandTabWindow::OnCloseClicked);
    table.Add("RetryRewardCells", &CommandTabWindow::RetryRewardCells);
    table.Add("ApplyScrollTarget", &CommandTabWindow::ApplyScrollTarget);
    table.Add("BuildItemRows", &CommandTabWindow::BuildItemRowsCommand);
    table.Add("BuildTextRows", &CommandTabWindow::BuildTextRowsCommand);
    table.Add("ApplyModeText", &CommandTabWindow::ApplyModeTextCommand);
    table.Add("PlayOpenTween", &CommandTabWindow::PlayOpenTween);
    table.Add("OpenTab", &CommandTabWindow::OpenTab);
    table.Add("OpenTabIfText", &CommandTabWindow::OpenTabIfText);
    table.Add("BuildTabItems", &CommandTabWindow::BuildTabItems);
    table.Add("SelectItemByName", &CommandTabWindow::SelectItemByName);
    table.Add("SetTitle", &CommandTabWindow::SetTitle);
}

// Binds layout keys to members. The lists are used by position, so their order in the layout
// matters: HeaderSprites 0 and 1 are the bars and 2 is the claim button, and each countdown list
// runs days, hours, minutes, seconds.
void CommandTabWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandTabWindow>("CommandTabWindow")
        .Field("tabSprites", &CommandTabWindow::TabSprites)
        .Field("selectionMarker", &CommandTabWindow::SelectionMarker)
        .Field("pages", &CommandTabWindow::Pages)
        .Field("listRoot", &CommandTabWindow::ListRoot)
        .Field("listPanel", &CommandTabWindow::ListPanel)
        .Field("scrollBar", &CommandTabWindow::ScrollBar)
        .Field("rewardCell", &CommandTabWindow::RewardCellTemplate)
        .Field("textRow", &CommandTabWindow::TextRowTemplate)
        .Field("itemRow", &CommandTabWindow::ItemRowTemplate)
        .Field("rewardGrid", &CommandTabWindow::RewardGrid)
        .Field("claimArea", &CommandTabWindow::ClaimArea)
        .Field("tab7Area", &CommandTabWindow::Tab7Area)
        .Field("headerSprites", &CommandTabWindow::HeaderSprites)
        .Field("columnSprites", &CommandTabWindow::ColumnSprites)
        .Field("rangeLabels", &CommandTabWindow::RangeLabels)
        .Field("countdownA", &CommandTabWindow::CountdownA)
        .Field("countdownB", &CommandTabWindow::CountdownB)
        .Field("countdownC", &CommandTabWindow::CountdownC)
        .Field("columnLabels", &CommandTabWindow::ColumnLabels)
        .Field("modeSprites", &CommandTabWindow::ModeSprites)
        .Field("modeObject", &CommandTabWindow::ModeObject)
        .Field("singleSprites", &CommandTabWindow::SingleSprites)
        .Field("titleLabels", &CommandTabWindow::TitleLabels)
        .Field("titleLabel", &CommandTabWindow::TitleLabel);
}

// Command and argument tell the tabs apart together, not singly: tabs 2 and 3 share CommandB and
// differ in the argument, while tabs 0 and 3 share ArgumentA and differ in the command.
std::string_view CommandTabWindow::TabCommand(int tab) {
    switch (tab) {
        case 2:
        case 3: return ct::CommandB;
        case 6: return ct::CommandC;
        default: return ct::CommandA;
    }
}

// The second half of a tab's request, to be changed together with TabCommand. The default serves
// tab 7; SelectTab turns away numbers outside 0 to 7 before it asks.
std::string_view CommandTabWindow::TabArgument(int tab) {
    switch (tab) {
        case 0:
        case 3:
        case 6: return ct::ArgumentA;
        case 1:
        case 2: return ct::ArgumentB;
        case 4: return ct::ArgumentC;
        case 5: return ct::ArgumentD;
        default: return ct::ArgumentE;
    }
}

// Up to four cells stand at full size, 110 apart. Five to eight shrink to half size in one row, so
// cell 7 is at x 385. More than eight wrap after every eighth: cell 10 falls in column 2 of the
// second row, at x 110, y -55.
void CommandTabWindow::CellPlace(int i, int n, float& x, float& y, float& scale) {
    if (n <= 4) {
        x = 110.0f * static_cast<float>(i), y = 0, scale = 1;
    } else if (n <= 8) {
        x = 55.0f * static_cast<float>(i), y = -25, scale = 0.5f;
    } else {
        x = 55.0f * static_cast<float>(i % 8), y = -55.0f * static_cast<float>(i / 8), scale = 0.5f;
    }
}

// Each unit is what the larger ones leave over: 93784 seconds give 1 day, 2 hours, 3 minutes and 4
// seconds. Days have no upper limit.
std::array<int32_t, 4> CommandTabWindow::SplitCountdown(int32_t seconds) {
    const int32_t s = std::max(seconds, 0);
    return {s / 86400, s % 86400 / 3600, s % 3600 / 60, s % 60};
}

void CommandTabWindow::Start() {
    // A Manager set beforehand is kept; otherwise it is looked up on the UI root.
    if (!Manager && GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // SelectTab turns a request away when Ready is false or the tab is already current, so both
    // are set here to let the opening request through.
    Ready = true;
    CurrentTab = -1;
    if (ListPanel) {
        // Taken before the first SelectTab, because ClearRows moves the panel back to this place.
        ListHome = ListPanel->transform()->localPosition();
        // Rows scroll up and down only.
        if (auto scroll = ListPanel->gameObject()->GetComponent<UIScrollPanel>()) scroll->scale = {0, 1, 0};
    }
    // The window opens on tab 2 by the same path as a click, request included.
    OnTab2Clicked();
}

// Gathers frame time until a second is full, then takes one step and redraws the labels. Nothing
// runs until an answer has set Counting.
void CommandTabWindow::Update() {
    if (!Counting) return;
    if (Elapsed < 1) {
        // Real time: the countdown runs on while the game's time is scaled or stopped.
        Elapsed += engine::Time::unscaledDeltaTime();
        return;
    }
    // The comparison keeps the countdown from going below zero: with Elapsed at 1.02, 5 becomes 4,
    // while 1 and 0 both give 0.
    Countdown = Elapsed >= static_cast<float>(Countdown) ? 0 : Countdown - 1;
    Elapsed = 0;
    ShowCountdown();
}

// Writes Countdown into the labels of the current tab's list. It reads CurrentTab, so SelectTab
// must have set that before an answer calls here.
void CommandTabWindow::ShowCountdown() {
    int list = -1;
    if (CurrentTab == 0 || CurrentTab == 1 || CurrentTab == 4 || CurrentTab == 5) list = 0;
    if (CurrentTab == 2 || CurrentTab == 3) list = 1;
    if (CurrentTab == 6) list = 2;
    // Tab 7, and the state before any tab is chosen, have no countdown: the labels are left
    // untouched.
    if (list < 0) return;
    // The three lists stand in one place: only the current tab's may show numbers.
    for (int other = 0; other < 3; ++other)
        if (other != list)
            for (auto& label : CountdownLabels(other))
                if (label) label->SetText("");
    // A label list shorter than four shows just the leading units, days first.
    const auto parts = SplitCountdown(Countdown);
    const auto& labels = CountdownLabels(list);
    for (size_t i = 0; i < 4 && i < labels.size(); ++i)
        if (labels[i]) labels[i]->SetText(std::to_string(parts[i]));
}

// The indicator belongs to the manager, not to this window. SelectTab raises it for a request, and
// the three list builders lower it.
void CommandTabWindow::ShowBusy(bool shown) {
    if (Manager && Manager->LoadingIndicator) Manager->LoadingIndicator->SetActive(shown);
}

// Leaves the old tab and asks for the new one's content. The state is reset before the command
// goes out, so an answer meets an empty window with CurrentTab already set.
void CommandTabWindow::SelectTab(int tab) {
    if (tab < 0 || tab >= TabCount) return;
    // A click on the tab already open neither clears its rows nor sends its command again.
    if (CurrentTab == tab) return;
    // While an answer is awaited, clicks on the other tabs are dropped. Tab 7 is let through at
    // any time.
    if (tab != 7 && !Ready) return;
    Ready = false;
    ClearRows();
    Show(ClaimArea, false);
    if (tab != 7) Show(Tab7Area, false);
    // The heading and the window's own claim belong to the answer: each shows once a list or a claim
    // state comes for it, and About shows its words alone.
    ShowHeading(false);
    ShowWindowClaim(false);
    // No page has index -1, so this hides them all. For the other tabs the page shown last stays
    // active, emptied of its rows, until the answer picks one.
    if (tab == 7) ShowPage(-1);
    CurrentTab = tab;
    if (tab != 7) ShowBusy(true);
    // CurrentTab has changed by now, so a running countdown would write the old tab's time into
    // the new tab's labels.
    Counting = false;
    ApplyTabVisuals(tab);
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(std::string(TabCommand(tab)), "", std::string(TabArgument(tab)));
}

// Shows which tab is chosen. Tab 7 also gets its own area and raises Ready at once, undoing what
// SelectTab lowered, so the other tabs can be clicked without waiting for a list.
void CommandTabWindow::ApplyTabVisuals(int tab) {
    if (tab == 7) {
        Show(ClaimArea, false);
        Show(Tab7Area, true);
        Ready = true;
    }
    for (size_t i = 0; i < TabSprites.size(); ++i) {
        if (!TabSprites[i]) continue;
        if (static_cast<int>(i) == tab) {
            if (SelectionMarker) {
                // The marker takes its height from the sprite's parent when there is one, since
                // the sprite's own position is relative to that parent. The marker's depth is
                // kept.
                engine::Transform* parent = TabSprites[i]->transform()->parentPointer();
                const float y = parent ? parent->localPosition().y : TabSprites[i]->transform()->localPosition().y;
                SelectionMarker->SetLocalPosition({-28, y, SelectionMarker->localPosition().z});
            }
            TabSprites[i]->SetSpriteName(std::string(SelectedTabSprite));
        } else {
            TabSprites[i]->SetSpriteName(std::string(NormalTabSprite));
        }
    }
}

// Empties the list and the reward grid and puts the list back at its starting place. Unloading
// comes after the removals, so that what the old rows alone used can count as unused.
void CommandTabWindow::ClearRows() {
    ClearList();
    templates::DestroyChildren(RewardGrid.get());
    engine::Resources::UnloadUnusedAssets();
    if (ListRoot) ListRoot->SetLocalPosition({-246, -54, 0});
    if (!ListPanel) return;
    // The next list starts at its first row, wherever the last one was scrolled to.
    if (auto scroll = ListPanel->gameObject()->GetComponent<UIScrollPanel>()) {
        // The spring is stopped first: one still running would pull the panel away from the place
        // set next.
        scroll->DisableSpring();
        ListPanel->transform()->SetLocalPosition(ListHome);
    }
    // The second number is the middle of the view and the fourth its height, as SettleOnRowEdge
    // reads them: this view reaches from y 58.5 down to -260.5.
    ListPanel->SetClipRange({373, -101, 800, 319});
}

// Activates the page with this index and hides the rest: 0 is used by ApplyModeText, 1 by
// BuildTextRows, 2 by BuildTabItems, and -1 hides them all.
void CommandTabWindow::ShowPage(int page) {
    for (size_t i = 0; i < Pages.size(); ++i) Show(Pages[i], static_cast<int>(i) == page);
    // The mode page heads its rows with its own captions; the other lists take the column bars.
    ShowHeading(page == 1 || page == 2);
}

// Covers header sprites 0 and 1 but not 2, the claim button, which ShowWindowClaim handles. The
// column marks are switched through their parent, which takes the captions beside them along.
void CommandTabWindow::ShowHeading(bool shown) {
    for (size_t i = 0; i < 2 && i < HeaderSprites.size(); ++i)
        if (HeaderSprites[i]) HeaderSprites[i]->gameObject()->SetActive(shown);
    if (!ColumnSprites.empty() && ColumnSprites[0])
        if (engine::Transform* columns = ColumnSprites[0]->transform()->parentPointer()) columns->gameObject()->SetActive(shown);
}

void CommandTabWindow::ShowWindowClaim(bool shown) {
    if (HeaderSprites.size() < 3 || !HeaderSprites[2]) return;
    UISprite& claim = *HeaderSprites[2];
    claim.gameObject()->SetActive(shown);
    // Showing leaves the caption alone. Hiding has to look it up by name, because it hangs beside
    // the button under the same parent and would not vanish with it.
    if (shown) return;
    if (engine::Transform* parent = claim.transform()->parentPointer())
        if (auto caption = parent->Find(claim.gameObject()->name() + std::string(ct::ClaimCaptionSuffix))) caption->gameObject()->SetActive(false);
}

// Skips a missing entry, so callers need not check the list's length. The size is fitted after the
// name is set because it follows the new picture.
void CommandTabWindow::SetSprite(size_t index, std::vector<engine::Ref<UISprite>>& list, std::string_view name) {
    if (index >= list.size() || !list[index]) return;
    list[index]->SetSpriteName(std::string(name));
    list[index]->MakePixelPerfect();
}

// Callers pass 0 for claimable, 1 for a head without a range, 2 for claimed and -1 for a key that
// is neither.
void CommandTabWindow::SetClaimSprite(int state, bool stopTweens) {
    if (HeaderSprites.size() < 3 || !HeaderSprites[2]) return;
    UISprite& claim = *HeaderSprites[2];
    // A claim state given is a claim the server offers here: the button shows with it.
    claim.gameObject()->SetActive(true);
    // A tween still running, such as the one from PlayOpenTween, would go on changing the button
    // under its new state.
    if (stopTweens) TweenEngine::Stop(engine::Ref<engine::GameObject>(claim.gameObject()));
    ct::ShowClaimState(claim, state);
}

// ---- Server answers

void CommandTabWindow::BuildItemRowsCommand(std::shared_ptr<const WindowCommand> command) {
    // The command's mode is passed on as the layout: 1 picks the second layout, and here any other
    // value the first.
    if (command) BuildItemRows(command->text, command->mode);
}

void CommandTabWindow::BuildTextRowsCommand(std::shared_ptr<const WindowCommand> command) {
    if (command) BuildTextRows(command->text, command->mode);
}

void CommandTabWindow::ApplyModeTextCommand(std::shared_ptr<const WindowCommand> command) {
    if (command) ApplyModeText(command->text, command->mode);
}

// Looks for "Caption1" beside column sprite 0, "Caption2" beside sprite 1 and so on, and sets each
// 26 to the right of its sprite. A third sprite's caption would be moved too, but keeps its words,
// as the table holds two.
void CommandTabWindow::PlaceColumnCaptions(bool second) {
    // Each header's word follows its column picture: a picture alone on a bar reads as a slider's thumb.
    for (size_t i = 0; i < ColumnSprites.size(); ++i) {
        if (!ColumnSprites[i]) continue;
        engine::Transform* columns = ColumnSprites[i]->transform()->parentPointer();
        auto caption = columns ? columns->Find("Caption" + std::to_string(i + 1)) : nullptr;
        if (!caption) continue;
        const engine::Vector3 chip = ColumnSprites[i]->transform()->localPosition();
        caption->SetLocalPosition({chip.x + ColumnCaptionGap, chip.y, caption->localPosition().z});
        if (auto words = caption->gameObject()->GetComponent<UILabel>(); words && i < 2) words->SetText(std::string(kColumnCaptions[second ? 1 : 0][i]));
    }
}

// Dresses the header for one layout. The first has its marks at x 215 and 555 and so its captions
// at 241 and 581; the second has marks at 284 and 608, captions at 310 and 634.
void CommandTabWindow::ApplyColumnLayout(bool second) {
    SetSprite(0, HeaderSprites, kHeaderNames[second ? 1 : 0][0]);
    SetSprite(1, HeaderSprites, kHeaderNames[second ? 1 : 0][1]);
    if (!ColumnSprites.empty() && ColumnSprites[0]) {
        const engine::Vector3 at = ColumnSprites[0]->transform()->localPosition();
        ColumnSprites[0]->transform()->SetLocalPosition({second ? 284.0f : 215.0f, at.y, at.z});
        // The second mark takes the first one's height and depth, which keeps the two in line.
        if (ColumnSprites.size() > 1 && ColumnSprites[1]) ColumnSprites[1]->transform()->SetLocalPosition({second ? 608.0f : 555.0f, at.y, at.z});
    }
    SetSprite(0, ColumnSprites, kColumnNames[second ? 1 : 0]);
    SetSprite(1, ColumnSprites, kColumnNames[second ? 2 : 1]);
    // Comes last because the captions are placed from where the sprites now stand.
    PlaceColumnCaptions(second);
}

// Despite its name it places no list rows: it fills the countdown, range labels, reward cells and
// claim button. The text is a head, then optionally ':' and a claim part. Ready and the busy
// indicator are left to the list answer.
void CommandTabWindow::BuildItemRows(const std::string& text, int layout) {
    Show(Tab7Area, false);
    ApplyColumnLayout(layout == 1);

    const std::vector<std::string> parts = st::Split(text, ':');
    const std::string head = parts.size() >= 2 ? parts[0] : text;
    if (parts.size() >= 2) {
        RewardText = ct::Normalise(parts[0]);
        // A head sent again replaces the cells of the last one.
        templates::DestroyChildren(RewardGrid.get());
        MakeRewardCells();
    }
    const std::vector<std::string> h = st::Split(head, '_');
    Countdown = st::ToInt(st::Field(h, 0));
    // Drawn at once, so the numbers need not wait for Update's next step.
    ShowCountdown();
    Counting = true;
    auto range = [this](size_t i, const std::string& value) {
        if (i < RangeLabels.size() && RangeLabels[i]) RangeLabels[i]->SetText(value);
    };
    // A head of at least five fields carries a range. Fields 10, 20 and 30 after the countdown put
    // "10" in the first label and 20 and 30, joined by the separator, in the second; with 20 and
    // 20 the second shows "20" once.
    if (h.size() >= 5) {
        if (st::ToInt(h[1]) == 0) {
            range(0, std::string(ct::NoLimitText));
            range(1, std::string(ct::NoLimitText));
        } else {
            range(0, h[1]);
            range(1, h[2] == h[3] ? h[2] : h[2] + std::string(ct::RangeSeparator) + h[3]);
        }
    } else {
        range(0, std::string(ct::OpenRangeText));
        range(1, std::string(ct::OpenRangeText));
        // This state is provisional: a claim part handled below replaces it.
        SetClaimSprite(1, true);
    }
    if (parts.size() >= 2) {
        const std::vector<std::string> q = st::Split(st::Head(parts[1], '?'), '_');
        if (q.size() >= 2) {
            // Kept for OnClaimClicked, which sends it back as the argument of the claim.
            ClaimArgument = q[0];
            int state = -1;
            if (q[1] == ct::ClaimableKey) state = 0;
            if (q[1] == ct::ClaimedKey) state = 2;
            SetClaimSprite(state, true);
        }
    }
    Show(ClaimArea, true);
}

void CommandTabWindow::MakeRewardCells() {
    // The callback drops a retry still waiting before it books another, so several calls in a row
    // leave one retry, half a second after the last.
    ct::MakeRewardCells(RewardText, MaxCells, &CellPlace, RewardCellTemplate,
                        RewardGrid ? RewardGrid.get() : transform(), gameObject(), [this] {
                            CancelInvoke("RetryRewardCells");
                            Invoke("RetryRewardCells", 0.5f);
                        });
}

// Tries again to fill reward cells that are still blank, pairing cell k with the k-th complete
// entry of RewardText.
void CommandTabWindow::RetryRewardCells() {
    ++RetryCounter;
    if (RewardText.empty() || !RewardGrid) return;
    // Cells exist for the complete entries among the first sixteen, in order.
    std::vector<ct::RewardEntry> entries;
    for (auto& e : ct::MatchRewards(RewardText)) {
        // The cap counts complete entries, so an incomplete one takes up no place: if the second
        // of three is incomplete, cells 0 and 1 belong to the first and third.
        if (static_cast<int>(entries.size()) >= MaxCells) break;
        if (e.complete) entries.push_back(e);
    }
    std::vector<engine::GameObject*> cells;
    for (engine::Transform* child : RewardGrid->children()) cells.push_back(child->gameObject());
    bool again = false;
    for (size_t k = 0; k < cells.size() && k < entries.size(); ++k) {
        // A cell filled before is left alone: only a definition that arrived since counts as progress,
        // so a row that mixes present and missing goods stops asking after the same five passes.
        if (auto slot = cells[k]->GetComponent<ItemSlotCell>(); slot && !slot->IconKey.empty()) continue;
        if (ct::FillCell(*cells[k], entries[k])) {
            // Progress starts the count afresh, also for the cells after this one in the same
            // pass.
            RetryCounter = 0;
            continue;
        }
        // Counting from zero and without progress, passes 1 to 4 ask for the definition and book
        // another pass; the fifth does neither.
        if (RetryCounter < MaxRetries) {
            ct::RequestDefinition(entries[k]);
            again = true;
        }
    }
    if (again && !IsInvoking("RetryRewardCells")) Invoke("RetryRewardCells", 0.5f);
}

// Builds one text row for each ':' part of the answer. From each part the braced condition is cut
// first, then the reward texts are gathered, and what remains is split at '_' into fields.
void CommandTabWindow::BuildTextRows(const std::string& text, int layout) {
    // The last marker counts: text after it is dropped, and text without one is used whole.
    const size_t end = text.rfind(ct::EndMarker);
    const std::string body = end == std::string::npos ? text : text.substr(0, end);
    static const base::Pattern condition(ConditionPattern);
    const std::vector<std::string> rows = st::Split(body, ':');
    ClearList();
    for (size_t k = 0; k < rows.size(); ++k) {
        // Rows stand 130 apart going down, so the third is at y -260.
        auto row = templates::Place(TextRowTemplate, ListRoot ? ListRoot.get() : transform(), {0, -130.0f * static_cast<float>(k), -3});
        if (!row) break;
        std::string rest = rows[k];
        std::string conditionText;
        if (const auto match = condition.Find(rest); match && !match->empty()) {
            const std::string found(*match);
            conditionText = st::ReplaceAll(st::ReplaceAll(found, ConditionOpen, ""), ConditionClose, "");
            // The condition leaves the row before the split, so an underscore inside the braces
            // cannot shift the fields.
            rest = st::ReplaceAll(rest, found, "");
        }
        rest = ct::Normalise(rest);
        std::string rewardText;
        for (const std::string& token : ct::TakeRewardTexts(rest)) rewardText += token;
        const std::vector<std::string> f = st::Split(rest, '_');
        auto panel = row->GetComponent<CommandTextPanel>();
        if (!panel) continue;
        // Layout 0 needs two fields and passes the default text last; layout 1 needs three and
        // passes its third field there.
        if (layout == 0 && f.size() >= 2) panel->Setup(f[0], f[1], conditionText, rewardText, std::string(ct::DefaultText));
        if (layout == 1 && f.size() >= 3) panel->Setup(f[0], f[1], conditionText, rewardText, f[2]);
    }
    // The bars name the columns of the list shown, whether or not its head came first.
    ApplyColumnLayout(layout == 1);
    // The list opens at its top, its bar sized to it.
    ScrollTarget = 0;
    // The delayed call runs after ShowPage below has made the page active. ClearList has already
    // dropped ScrollRowY, so no row has to be kept in view.
    Invoke("ApplyScrollTarget", 0.1f);
    ShowPage(1);
    ShowBusy(false);
    Ready = true;
}

// Marks the claim as done and lets the button shrink back from ten times its size within half a
// second.
void CommandTabWindow::PlayOpenTween() {
    if (HeaderSprites.size() < 3 || !HeaderSprites[2]) return;
    SetClaimSprite(2, true);
    engine::GameObject* claim = HeaderSprites[2]->gameObject();
    // Read before the enlargement, since it is the size the tween returns to: 30 by 20 jumps to
    // 300 by 200 and ends at 30 by 20. The z scale stays as it is.
    const engine::Vector3 scale = claim->transform()->localScale();
    claim->transform()->SetLocalScale({scale.x * 10, scale.y * 10, scale.z});
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), scale, std::string(TweenKeys::DurationKey), 0.5f,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::ScaleTo(engine::Ref<engine::GameObject>(claim), std::move(*args));
}

// Starts the countdown from the number before '?' and swaps tab 7's area for the claim area. Rows,
// range labels and reward cells are left as they are.
void CommandTabWindow::OpenTab(const std::string& text) {
    Show(Tab7Area, false);
    Countdown = st::ToInt(st::Head(text, '?'));
    ShowCountdown();
    Counting = true;
    Show(ClaimArea, true);
}

void CommandTabWindow::OpenTabIfText(const std::string& text) {
    // Without text the areas are swapped all the same, but the countdown is not touched.
    if (text.empty()) {
        Show(Tab7Area, false);
        Show(ClaimArea, true);
        return;
    }
    OpenTab(text);
}

// The rows and the remembered place go together: a place left over would make SettleOnRowEdge look
// for a row of the old list.
void CommandTabWindow::ClearList() {
    templates::DestroyChildren(ListRoot.get());
    ScrollRowY.reset();
}

// Remembers the first claimable row; 0 stands for none yet, which is why rows count from 1. Row 3
// gives -260, the same formula by which the builders place their rows, so the two must change
// together.
void CommandTabWindow::NoteClaimable(const std::string& state, size_t row, int& firstClaimable) {
    if (state != ct::ClaimableKey || firstClaimable != 0) return;
    firstClaimable = static_cast<int>(row);
    ScrollRowY = -130.0f * static_cast<float>(row - 1);
}

// Builds the numbered item list. The first and last ':' parts are not rows: of five parts, 1 to 3
// become rows.
void CommandTabWindow::BuildTabItems(const std::string& text) {
    const std::vector<std::string> rows = st::Split(st::Head(ct::Normalise(text), '?'), ':');
    const size_t n = rows.size();
    int firstClaimable = 0;
    ClearList();
    if (n >= 2) {
        for (size_t k = 1; k + 1 < n; ++k) {
            std::string rest = rows[k];
            std::string rewardText;
            for (const std::string& token : ct::TakeRewardTexts(rest)) rewardText += token;
            const std::vector<std::string> f = st::Split(rest, '_');
            // A part with too few fields is skipped but its place stays free, since positions come
            // from k. That keeps them in step with NoteClaimable.
            if (f.size() < 4) continue;
            auto row = templates::Place(ItemRowTemplate, ListRoot ? ListRoot.get() : transform(), {0, -130.0f * static_cast<float>(k - 1), -2});
            if (!row) break;
            const int32_t state = ct::StateOf(f[3]);
            NoteClaimable(f[3], k, firstClaimable);
            if (auto item = row->GetComponent<CommandTabItem>())
                item->Setup(0, std::string(ct::DefaultText), static_cast<int32_t>(k), f[0], rewardText, state, f[2]);
        }
        // With five parts and row 3 the first claimable, the target is 2 / 4 = 0.5. With none it
        // is negative, which ApplyScrollTarget clamps to 0, the top.
        ScrollTarget = static_cast<float>(firstClaimable - 1) / static_cast<float>(n - 1);
        Invoke("ApplyScrollTarget", 0.1f);
    }
    ApplyColumnLayout(false);
    ShowPage(2);
    ShowBusy(false);
    Ready = true;
}

// Sets the mode header from kModes, writes the first ':' part as the title and builds the rows
// between the first and last part. A mode outside 1 to 4 is turned away before the table is
// indexed.
void CommandTabWindow::ApplyModeText(const std::string& text, int mode) {
    if (mode < 1 || mode > 4) return;
    const ModeLook& look = kModes[mode - 1];
    for (size_t i = 0; i < 3 && i < ColumnLabels.size(); ++i)
        if (ColumnLabels[i]) ColumnLabels[i]->gameObject()->SetActive(look.columns[i]);
    SetSprite(0, ModeSprites, look.first);
    for (size_t i = 1; i <= 2 && i < ModeSprites.size(); ++i) {
        if (!ModeSprites[i]) continue;
        ModeSprites[i]->gameObject()->SetActive(!look.second.empty());
        if (!look.second.empty()) SetSprite(i, ModeSprites, i == 1 ? look.second : look.third);
    }
    SetSprite(3, ModeSprites, look.fourth);
    SetSprite(0, SingleSprites, look.singles[0]);
    SetSprite(1, SingleSprites, look.singles[1]);
    for (size_t i = 0; i < 2 && i < TitleLabels.size(); ++i)
        if (TitleLabels[i]) TitleLabels[i]->gameObject()->SetActive(static_cast<int>(i) == look.title);
    Show(ModeObject, look.modeObject);

    const std::vector<std::string> rows = st::Split(st::Head(ct::Normalise(text), '?'), ':');
    const size_t n = rows.size();
    if (!rows.empty()) {
        UILabel* title = nullptr;
        // The title goes to whichever label the loop above left active, so this has to follow it.
        if (!TitleLabels.empty() && TitleLabels[0] && TitleLabels[0]->gameObject()->activeSelf()) title = TitleLabels[0].get();
        else if (TitleLabels.size() > 1 && TitleLabels[1]) title = TitleLabels[1].get();
        if (title) title->SetText(rows[0]);
    }
    ClearList();
    if (n >= 2) {
        int firstClaimable = 0;
        // Counts the parts that had enough fields; the scroll target is a share of these, not of
        // all parts.
        int made = 0;
        for (size_t k = 1; k + 1 < n; ++k) {
            std::string rest = rows[k];
            std::string rewardText;
            for (const std::string& token : ct::TakeRewardTexts(rest)) rewardText += token;
            const std::vector<std::string> f = st::Split(rest, '_');
            if (f.size() < 3) continue;
            ++made;
            auto row = templates::Place(ItemRowTemplate, ListRoot ? ListRoot.get() : transform(), {0, -130.0f * static_cast<float>(k - 1), -2});
            if (!row) break;
            const int32_t state = ct::StateOf(f[2]);
            NoteClaimable(f[2], k, firstClaimable);
            // The row's first field goes where BuildTabItems passes the default text, and the row
            // number is 0 here.
            if (auto item = row->GetComponent<CommandTabItem>()) item->Setup(mode, f[0], 0, "", rewardText, state, f[1]);
        }
        // With ten rows made, a first claimable row 2 opens at the top, row 5 gives 5 / 10 = 0.5,
        // and row 9 opens at the very end.
        if (firstClaimable == 1 || firstClaimable == 2) {
            ScrollTarget = 0;
        } else if (firstClaimable == made - 1) {
            ScrollTarget = 1;
        } else {
            ScrollTarget = made > 0 ? static_cast<float>(firstClaimable) / static_cast<float>(made) : 0;
        }
        Invoke("ApplyScrollTarget", 0.1f);
    }
    ShowPage(0);
    ShowBusy(false);
    Ready = true;
}

// Marks an item as claimed rather than selecting it: the first in the list whose ClaimArgument
// contains the text before '?'. The search stops there, so one answer changes one row.
void CommandTabWindow::SelectItemByName(const std::string& text) {
    const size_t cut = text.find('?');
    const std::string key = cut == std::string::npos ? std::string() : text.substr(0, cut);
    if (!ListRoot) return;
    for (engine::Transform* child : ListRoot->children()) {
        auto item = child->gameObject()->GetComponent<CommandTabItem>();
        if (!item || item->ClaimArgument.find(key) == std::string::npos) continue;
        item->MarkClaimed();
        return;
    }
}

// Shows the part before the open range text, with a prefix chosen by the marker: "Cup" becomes
// "Event: Cup", and "Cup*" becomes "Ranking: Cup*", the marker staying in the title.
void CommandTabWindow::SetTitle(const std::string& text) {
    if (text.empty() || !TitleLabel) return;
    const size_t cut = text.find(ct::OpenRangeText);
    if (cut == std::string::npos) return;  // a title always carries the open range: keep the old one
    const std::string part = text.substr(0, cut);
    const bool marked = part.find(TitleMarker) != std::string::npos;
    TitleLabel->SetText(std::string(marked ? TitlePrefix1 : TitlePrefix2) + part + std::string(TitleSuffix));
}

// ---- Buttons

void CommandTabWindow::OnClaimClicked() {
    // The button's picture serves as its state: a click counts while the first claim sprite is
    // showing, and otherwise sends nothing.
    if (HeaderSprites.size() < 3 || !HeaderSprites[2] || HeaderSprites[2]->spriteName() != ct::ClaimSprites[0]) return;
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(std::string(ct::CommandB), "", ClaimArgument);
}

void CommandTabWindow::OnRewardCellClicked(engine::Ref<engine::GameObject> cell) { ct::ShowCellTip(cell, Manager); }

void CommandTabWindow::OnCloseClicked() {
    // The window does not hide itself here; it sends an event to the UI root.
    if (GameGlobals::UiRoot)
        GameGlobals::UiRoot->SendMessage(GameGlobals::LocalEventEntry, std::make_shared<MessageEnvelope>(0x3801, EnvelopeData()));
}

// Runs a tenth of a second after a list is built. The target is used once and reset, so a later
// call without a new one goes to the top.
void CommandTabWindow::ApplyScrollTarget() {
    const float target = std::clamp(ScrollTarget, 0.0f, 1.0f);
    ScrollTarget = 0;
    // The list is put where the target says and the bar's thumb takes its length (it was sized for
    // the list before): a value the bar holds already would move nothing.
    if (ListPanel)
        if (auto scroll = ListPanel->gameObject()->GetComponent<UIScrollPanel>()) {
            scroll->UpdateScrollbars();
            // The sideways amount is 0 because the list scrolls up and down. Settling comes after
            // this, as it measures the rows where this call has put them.
            scroll->SetDragAmount(0, target);
            SettleOnRowEdge(*scroll);
            return;
        }
    // Reached when there is no scroll panel to move; the bar alone then takes the target.
    if (ScrollBar) ScrollBar->SetValue(target);
}

// Finds the row cut by the view's top edge and shifts the list so that a whole row stands there.
// Take a view from 58.5 to -260.5 and a cut row from 98.5 to -21.5: the choices are -40, showing
// it whole, or +80, moving it out. If the target row spans -161.5 to -281.5, -40 would push its
// foot out of the view, so +80 is taken.
void CommandTabWindow::SettleOnRowEdge(UIScrollPanel& scroll) {
    UIPanel* panel = scroll.panel();
    if (!panel || !ListRoot) return;
    // Each row's top and foot in the panel's space, by what it draws.
    struct Extent {
        float top, foot, y;
    };
    std::vector<Extent> rows;
    for (engine::Transform* child : ListRoot->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        // Joins the boxes of everything the row draws into one. A row that draws nothing yields no
        // box and is left out.
        std::optional<drawn::Box> box;
        for (const drawn::Box& b : drawn::OfSubtree(*child->gameObject(), drawn::Shown::All, scroll.transform()))
            box = box ? box->Joined(b) : b;
        if (box) rows.push_back({box->top, box->bottom, child->localPosition().y});
    }
    const auto clip = panel->clipRange();
    const float viewTop = clip.y + clip.w / 2, viewFoot = clip.y - clip.w / 2;
    for (const Extent& cut : rows) {
        // Half a unit of tolerance keeps a row that is already flush with the edge from counting
        // as cut.
        if (!(cut.top > viewTop + 0.5f && cut.foot < viewTop - 0.5f)) continue;
        // Back by the part above the view (the cut row whole at the top), else on by the rest of it (the
        // row out of the view): the first that keeps the target's row whole.
        for (const float move : {-(cut.top - viewTop), viewTop - cut.foot}) {
            bool whole = true;
            for (const Extent& row : rows)
                if (ScrollRowY && std::fabs(row.y - *ScrollRowY) < 0.5f)
                    whole = row.top + move <= viewTop + 0.5f && row.foot + move >= viewFoot - 0.5f;
            if (!whole) continue;
            scroll.MoveRelative({0, move, 0});
            return;
        }
        // If neither move keeps the target row whole, the list stays where it is.
        return;
    }
}
