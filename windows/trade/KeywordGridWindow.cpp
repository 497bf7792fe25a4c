/*
 * Drives a window of seven reward tabs from short delimited texts. Start selects tab 0 and sends
 * the opening command; AddRecord, ParseKeyword and BuildGrid are message handlers that turn texts
 * into Records, Flags and Entries. CategoryKey ties these together: it names the selected tab, and
 * Refresh uses it to choose the record and flag to draw. Tab changes therefore set the keys first
 * and refresh afterwards. The grid rows do not depend on the tab, and Update widens the point
 * strip step by step towards the width Refresh has set.
 */
#include "windows/trade/KeywordGridWindow.h"

#include <algorithm>

#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/base/Pattern.h"
#include "platform/base/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "tasks/TaskManager.h"
#include "tween/TweenArgs.h"
#include "tween/TweenEngine.h"
#include "ui/GoodsIcons.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/trade/KeywordGridRow.h"
#include "windows/trade/KeywordIconCell.h"
#include "windows/trade/TradeCommon.h"

namespace {

using base::Split;

// Keeps what stands before the first terminator: "a_b?c" gives "a_b", and a text without one comes
// back whole.
std::string CutAtTerminator(const std::string& text) {
    const size_t at = text.find(KeywordGridWindow::Terminator);
    return at == std::string::npos ? text : text.substr(0, at);
}

}  // namespace

// Overwrites the value of a known name in place and appends a new one. Both tables receive the
// same names in the same order, so index n means the same goods in each; Refresh and OnIconReady
// rely on that when they pair texts with icon numbers.
void KeywordRewardRecord::Set(const std::string& name, const std::string& text, const std::string& number) {
    auto put = [&name](std::vector<std::pair<std::string, std::string>>& table, const std::string& value) {
        for (auto& entry : table)
            if (entry.first == name) {
                entry.second = value;
                return;
            }
        table.emplace_back(name, value);
    };
    put(GoodsTexts, text);
    put(GoodsIcons, number);
}

void KeywordGridWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // Messages reach the handlers by these strings, so a renamed entry must be changed wherever
    // the message is sent as well.
    table.Add("SetCountLabel", &KeywordGridWindow::SetCountLabel);
    table.Add("SelectTab", &KeywordGridWindow::SelectTab);
    table.Add("SnapHighlight", &KeywordGridWindow::SnapHighlight);
    table.Add("NextTab", &KeywordGridWindow::NextTab);
    table.Add("SendTabCommand", &KeywordGridWindow::SendTabCommand);
    table.Add("AddRecord", &KeywordGridWindow::AddRecord);
    table.Add("ParseKeyword", &KeywordGridWindow::ParseKeyword);
    table.Add("BuildGrid", &KeywordGridWindow::BuildGrid);
    table.Add("Refresh", &KeywordGridWindow::Refresh);
    table.Add("OnIconReady", &KeywordGridWindow::OnIconReady);
    table.Add("ShowCellTip", &KeywordGridWindow::ShowCellTip);
    table.Add("PlayClick", &KeywordGridWindow::PlayClick);
}

void KeywordGridWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<KeywordGridWindow>("KeywordGridWindow")
        .Field("headerLabel", &KeywordGridWindow::HeaderLabel)
        .Field("tabHighlight", &KeywordGridWindow::TabHighlight)
        .Field("flagMark", &KeywordGridWindow::FlagMark)
        .Field("unflaggedMark", &KeywordGridWindow::UnflaggedMark)
        .Field("pointLabel", &KeywordGridWindow::PointLabel)
        .Field("progressPanel", &KeywordGridWindow::ProgressPanel)
        .Field("iconCellPrefab", &KeywordGridWindow::IconCellPrefab)
        .Field("iconRowRoot", &KeywordGridWindow::IconRowRoot)
        .Field("iconRowPanel", &KeywordGridWindow::IconRowPanel)
        .Field("rowPrefab", &KeywordGridWindow::RowPrefab)
        .Field("gridRoot", &KeywordGridWindow::GridRoot);
}

// Tests the thresholds from the highest down, so the first match is the highest step reached: 99
// points fail the test for 100, pass the one for 70 and give 708.
float KeywordGridWindow::TargetWidthFor(int32_t points) {
    if (points >= 220) return 1700;
    if (points >= 150) return 1280;
    if (points >= 100) return 1009;
    if (points >= 70) return 708;
    if (points >= 50) return 440;
    if (points >= 30) return 170;
    return 1;
}

void KeywordGridWindow::Start() {
    Tasks = FindTaskManager();
    // Sets the keys before the command goes out, so a text that arrives afterwards already finds a
    // selected category.
    TakeTabKeys(0);
    SetCountLabel();
    if (ProgressPanel) {
        auto clip = ProgressPanel->clipRange();
        // Narrows the strip to width 1, the starting point from which Update opens it.
        ProgressPanel->SetClipRange({clip.x, clip.y, 1, clip.w});
    }
    if (auto session = pops::Session()) session->SendTextCommand(CommandText, "", OpeningArgument);
}

void KeywordGridWindow::Update() {
    if (TabHighlight) {
        auto p = TabHighlight->transform()->localPosition();
        // Keeps the highlight between the first and last tab, x 0 to 810, and puts it back on its
        // fixed y and z whenever it has left that range.
        if (p.x < 0) TabHighlight->transform()->SetLocalPosition({0, -10, -1});
        if (p.x > TabX.back()) TabHighlight->transform()->SetLocalPosition({TabX.back(), -10, -1});
    }
    if (Revealing && ProgressPanel) {
        auto clip = ProgressPanel->clipRange();
        // Widens by a fixed step per call, independent of frame time, and stops at the first width
        // that reaches the target. With a target of 170 the strip goes 1, 31, 61 and so on to 151,
        // then 181, where it stops; the overshoot stays under one step.
        if (clip.z >= TargetWidth)
            Revealing = false;
        else
            ProgressPanel->SetClipRange({clip.x, clip.y, clip.z + RevealStep, clip.w});
    }
}

void KeywordGridWindow::SetCountLabel() {
    if (PointLabel) PointLabel->SetText(std::to_string(WorldState::CounterValue));
}

void KeywordGridWindow::TakeTabKeys(int tab) {
    // The index is not checked here, so callers must pass 0 to 6. Both keys change together, which
    // keeps the command and the displayed category on the same tab.
    CommandKey = CommandKeys[static_cast<size_t>(tab)];
    CategoryKey = CategoryKeys[static_cast<size_t>(tab)];
}

int KeywordGridWindow::SelectedTab() const {
    for (int t = 0; t < TabCount; ++t)
        if (CategoryKey == CategoryKeys[static_cast<size_t>(t)]) return t;
    return -1;
}

void KeywordGridWindow::SelectTab(int tab) {
    // An index outside the tabs leaves the header, keys and highlight as they are.
    if (tab < 0 || tab >= TabCount) return;
    if (HeaderLabel) HeaderLabel->SetText(std::string(tab == 6 ? PrivilegeTitleText : TitleText));
    // Refresh looks up the flag and record by CategoryKey, so the new keys must be in place before
    // it runs.
    TakeTabKeys(tab);
    Refresh();
    if (TabHighlight)
        TweenEngine::MoveTo(TabHighlight, TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey),
                                                                  engine::Vector3{TabX[static_cast<size_t>(tab)], -10, -1},
                                                                  std::string(TweenKeys::InLocalSpaceKey), true,
                                                                  std::string(TweenKeys::DurationKey), 0.5f,
                                                                  std::string(TweenKeys::EasingKey), static_cast<TweenEase>(27)}));
}

void KeywordGridWindow::SnapHighlight() {
    if (!TabHighlight) return;
    const float x = TabHighlight->transform()->localPosition().x;
    // Each band ends about halfway between two tab positions, so the highlight lands on the
    // nearest tab. At x 200 the test against 68 fails and the one against 203 succeeds, giving tab
    // 1 at x 135. From 743 upwards no band matches and the last tab, set here beforehand, stands.
    int tab = TabCount - 1;
    for (size_t i = 0; i < SnapBands.size(); ++i)
        if (x < SnapBands[i]) {
            tab = static_cast<int>(i);
            break;
        }
    TakeTabKeys(tab);
    TabHighlight->transform()->SetLocalPosition({TabX[static_cast<size_t>(tab)], -10, -1});
    Refresh();
}

void KeywordGridWindow::NextTab() {
    switch (SelectedTab()) {
        case 0: SelectTab(1); break;
        case 1: SelectTab(2); break;
        case 2: SelectTab(3); break;
        case 3: SelectTab(4); break;
        // Tab 6 comes between 4 and 5 while privilege time remains, so the order is 0 to 4, then
        // 6, then 5. Without it tab 6 is skipped.
        case 4: SelectTab(MainUiManager::PrivilegeSeconds > 0 ? 6 : 5); break;
        case 6: SelectTab(5); break;
        default: break;  // tab 5 is the last
    }
}

void KeywordGridWindow::SendTabCommand() {
    if (auto session = pops::Session()) session->SendTextCommand(CommandText, "", CommandKey);
}

void KeywordGridWindow::AddRecord(std::string text) {
    // Each text replaces the whole set of records. An empty text clears them and returns without
    // redrawing, so icons already shown stay until the next Refresh.
    Records.clear();
    if (text.empty()) return;
    // Items are separated by ':' and their fields by '_': an unused first field, the category,
    // then groups of name, text and icon number. "x_cat2_*Ore_5_12" becomes a record for cat2
    // holding the name Ore, the text 5 and the padded icon number 12.
    for (const std::string& item : Split(CutAtTerminator(text), ':')) {
        const auto parts = Split(item, '_');
        KeywordRewardRecord record;
        if (parts.size() > 1) record.CategoryKey = parts[1];
        // The bound needs all three fields of a group to exist, so an incomplete group at the end
        // is dropped.
        for (size_t i = 2; i + 2 < parts.size(); i += 3) {
            std::string name = parts[i];
            pops::ReplaceAll(name, NameMarker, "");
            const int64_t number = trade::ParseWhole(parts[i + 2]);
            // Clamps before narrowing to 32 bits, so an oversized number cannot wrap round to an
            // unrelated icon number.
            record.Set(name, parts[i + 1], NumberFormat::ZeroPad(static_cast<int32_t>(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX))));
        }
        Records.push_back(std::move(record));
    }
    Refresh();
}

// The pointer refers into Flags and is valid until an entry is added, since growth can move the
// vector's elements. Null means that no text has yet delivered a flag for the category.
bool* KeywordGridWindow::FlagOf(const std::string& category) {
    for (auto& [key, flag] : Flags)
        if (key == category) return &flag;
    return nullptr;
}

// Reads the second '_' field as a decimal number whose digits are the tab flags, the lowest digit
// for tab 0. For 101 tabs 0 and 2 are set, and cat1 is remembered as the first category without a
// flag.
void KeywordGridWindow::ParseKeyword(std::string text) {
    std::string first;
    if (!text.empty()) {
        const auto parts = Split(CutAtTerminator(text), '_');
        if (parts.size() >= 2) {
            const std::string& digits = parts[1];
            // Anything but plain digits becomes -1, which skips the loop and leaves the stored
            // flags untouched.
            const bool numeric = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
            const int64_t n = numeric ? trade::ParseWhole(digits) : -1;
            if (n >= 0) {
                int64_t weight = 1;
                for (int k = 0; k < TabCount; ++k, weight *= 10) {
                    // A digit counts as set when it is exactly 1. Tab 6 compares everything from
                    // the millions up, so 1000001 sets tabs 0 and 6, while 11000000 gives 11 there
                    // and leaves tab 6 unset.
                    const bool set = k == 6 ? n / 1000000 == 1 : (n / weight) % 10 == 1;
                    const std::string category(CategoryKeys[static_cast<size_t>(k)]);
                    if (!set && first.empty()) first = category;
                    if (bool* stored = FlagOf(category)) {
                        // The animation plays when the selected category goes from unset to set.
                        // The old value must be read before it is overwritten, and a category seen
                        // for the first time takes the other branch without animation.
                        if (category == CategoryKey && !*stored && set) PlayFlagMark();
                        *stored = set;
                    } else {
                        Flags.emplace_back(category, set);
                    }
                }
            }
        }
    }
    // Jumps once to the first category whose flag is unset, so later texts do not pull the player
    // away from a chosen tab. If every flag is set, first stays empty and the jump remains open
    // for a later text.
    if (!first.empty() && !FirstSelectionDone) {
        CategoryKey = first;
        int index = 0;
        for (int t = 0; t < TabCount; ++t)
            if (first == CategoryKeys[static_cast<size_t>(t)]) index = t;
        // SelectTab refreshes the window itself, which is why this path returns before the Refresh
        // below.
        if (index > 0) SelectTab(index);
        FirstSelectionDone = true;
        return;
    }
    Refresh();
}

void KeywordGridWindow::PlayFlagMark() {
    if (UnflaggedMark) UnflaggedMark->SetActive(false);
    if (!FlagMark) return;
    FlagMark->SetActive(true);
    // Starts the mark at ten times its size so that the half-second tween shrinks it into place.
    FlagMark->transform()->SetLocalScale({10, 10, 1});
    TweenEngine::ScaleTo(FlagMark, TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1},
                                                           std::string(TweenKeys::InLocalSpaceKey), true,
                                                           std::string(TweenKeys::DurationKey), 0.5f,
                                                           std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21)}));
}

void KeywordGridWindow::BuildGrid(std::string text) {
    if (text.empty()) return;
    Entries.clear();
    // A second grid text replaces the rows of the first.
    if (GridRoot) templates::DestroyChildren(GridRoot->transform());
    std::vector<std::string> links;
    static const base::Pattern pattern(LinkPattern);
    // Links are taken out before the text is split, because a link may itself contain ':', '_' or
    // the terminator and would break the fields apart.
    for (const std::string_view match : pattern.FindAll(text)) {
        std::string link(match);
        pops::ReplaceAll(link, LinkOpening, "");
        pops::ReplaceAll(link, LinkClosing, "");
        links.push_back(std::move(link));
    }
    std::string rest = pattern.ReplaceAll(text, "");
    pops::ReplaceAll(rest, ReplacedText, ReplacementText);
    size_t item = 0;
    for (const std::string& part : Split(CutAtTerminator(rest), ':')) {
        // Counts every part, including those skipped below for having too few fields, so part n
        // still gets link n. If part 1 is too short, part 2 takes links[2] all the same.
        const size_t index = item++;
        const auto fields = Split(part, '_');
        if (fields.size() < 5) continue;
        KeywordGridEntry entry;
        entry.FirstText = fields[0];
        entry.Name = fields[1];
        entry.Level = static_cast<int32_t>(std::clamp<int64_t>(trade::ParseWhole(fields[2]), INT32_MIN, INT32_MAX));
        entry.Progress = fields[3];
        entry.Multiplier = fields[4];
        if (index < links.size()) entry.Link = links[index];
        Entries.push_back(std::move(entry));
    }
    // The stable sort keeps rows of equal level in the order in which they arrived.
    std::stable_sort(Entries.begin(), Entries.end(), [](const KeywordGridEntry& a, const KeywordGridEntry& b) { return a.CompareTo(b) < 0; });
    for (size_t r = 0; r < Entries.size(); ++r) {
        const KeywordGridEntry& entry = Entries[r];
        // Scales both halves of the progress by the multiplier: "3/5" with 2 is shown as (3/5) and
        // (6/10). The row is highlighted when both products are equal, as with "5/5". Without a
        // '/' both stay 0, which also compares equal.
        const int64_t m = trade::ParseWhole(entry.Multiplier);
        const auto pieces = Split(entry.Progress, '/');
        int64_t a = 0, b = 0;
        if (pieces.size() >= 2) {
            a = trade::ParseWhole(pieces[0]) * m;
            b = trade::ParseWhole(pieces[1]) * m;
        }
        if (!RowPrefab || !GridRoot) continue;
        // Rows run downwards from y -57 in steps of 61, so the third one sits at -179.
        auto object = templates::Place(RowPrefab, GridRoot->transform(), {0, -RowPitch * static_cast<float>(r) + FirstRowY, -1});
        auto row = object ? object->GetComponent<KeywordGridRow>() : engine::Ref<KeywordGridRow>();
        if (!row) continue;
        const std::string opening(ProgressOpening), closing(ProgressClosing);
        row->Setup(entry.Name, std::to_string(entry.Level), opening + entry.Progress + closing,
                   opening + std::to_string(a) + std::string(ProgressSeparator) + std::to_string(b) + closing, entry.Link, a == b);
    }
}

void KeywordGridWindow::Refresh() {
    if (ProgressPanel) {
        const float target = TargetWidthFor(WorldState::CounterValue);
        // From 30 points on this just sets the goal and lets Update do the widening; below that
        // the strip closes at once and any running reveal ends.
        if (WorldState::CounterValue >= 30) {
            TargetWidth = target;
            Revealing = true;
        } else {
            auto clip = ProgressPanel->clipRange();
            ProgressPanel->SetClipRange({clip.x, clip.y, 1, clip.w});
            TargetWidth = 1;
            Revealing = false;
        }
    }
    // The two marks are opposites. A category without a stored flag leaves both as they were.
    if (bool* flag = FlagOf(CategoryKey)) {
        if (FlagMark) FlagMark->SetActive(*flag);
        if (UnflaggedMark) UnflaggedMark->SetActive(!*flag);
    }
    if (!IconRowRoot) return;
    templates::DestroyChildren(IconRowRoot->transform());
    auto p = IconRowRoot->transform()->localPosition();
    // Returns the icon row and its clip window to their starting place, so the icons of a new tab
    // do not appear at an offset left by the previous one.
    IconRowRoot->transform()->SetLocalPosition({-407, p.y, p.z});
    if (IconRowPanel) IconRowPanel->SetClipRange({400, 0, 898.4f, 200});
    const KeywordRewardRecord* record = nullptr;
    for (const auto& r : Records)
        if (r.CategoryKey == CategoryKey) {
            record = &r;
            break;
        }
    if (!record || !IconCellPrefab) return;
    for (size_t n = 0; n < record->GoodsTexts.size(); ++n) {
        const auto& [name, text] = record->GoodsTexts[n];
        // Cells stand 160 apart, the first at x 0 and the third at 320.
        auto object = templates::Place(IconCellPrefab, IconRowRoot->transform(), {IconSpacing * static_cast<float>(n), 0, -1});
        if (!object) continue;
        // Points the buttons inside the new cell at this window's object, so that their messages
        // arrive at its handlers.
        for (auto& button : object->GetComponentsInChildren<UIButtonMessage>(true))
            if (button) button->target = engine::Ref<engine::GameObject>(gameObject());
        auto cell = object->GetComponent<KeywordIconCell>();
        if (!cell) continue;
        const std::string number = n < record->GoodsIcons.size() ? record->GoodsIcons[n].second : std::string();
        cell->Fill(std::string(goods_icons::Prefix) + number + std::string(goods_icons::Suffix), text, name);
    }
}

// Fills the existing cells again instead of rebuilding the row, which leaves its position and clip
// window alone. Cells are matched to the selected category's goods by name, and one without a
// match keeps its content.
void KeywordGridWindow::OnIconReady() {
    if (!IconRowRoot) return;
    const KeywordRewardRecord* record = nullptr;
    for (const auto& r : Records)
        if (r.CategoryKey == CategoryKey) record = &r;
    if (!record) return;
    for (auto& cell : IconRowRoot->GetComponentsInChildren<KeywordIconCell>(true)) {
        if (!cell) continue;
        for (size_t n = 0; n < record->GoodsTexts.size(); ++n)
            if (record->GoodsTexts[n].first == cell->GoodsName) {
                const std::string number = n < record->GoodsIcons.size() ? record->GoodsIcons[n].second : std::string();
                cell->Fill(std::string(goods_icons::Prefix) + number + std::string(goods_icons::Suffix), record->GoodsTexts[n].second,
                           cell->GoodsName);
            }
    }
}

void KeywordGridWindow::ShowCellTip(engine::Ref<engine::GameObject> cell) {
    if (!cell) return;
    auto icon = cell->GetComponent<KeywordIconCell>();
    // The tip is looked up by the goods name the cell holds; without a cell component or task
    // manager the click has no effect.
    if (icon && Tasks) Tasks->ShowTip(icon->GoodsName);
}

void KeywordGridWindow::PlayClick() { GameGlobals::PlayClickSound(); }
