/*
 * Builds a selectable list from one server text and shows the chosen entry's detail from another.
 * Open takes both kinds: mode 0 creates the buttons and selects the first, mode 1 delivers a
 * detail. SelectEntry clears the old detail into pools, then uses the cached text or sends a
 * request, and BuildDetail fills lines and cells from the pools. Content stays hidden until the
 * layout coroutine has waited, and the window's spinner turns meanwhile. Cells lacking a
 * definition or an icon sit in two wait lists, served by a polling coroutine and by OnIconReady.
 */
#include "windows/mount/ItemCommandListWindow.h"

#include <algorithm>
#include <mutex>

#include "core/loading/CachedIcon.h"
#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/ImageCache.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIFont.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "ui/WindowCommand.h"
#include "windows/widgets/BagGoods.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerCellHost.h"
#include "windows/widgets/Templates.h"
#include "windows/mount/PanelText.h"

namespace {

constexpr engine::Vector3 kHighlightPosition{11, 0.3f, 0};
constexpr engine::Vector3 kHighlightScale{235, 70, 1};
// Centre x, centre y, width and height. The height of 185 holds the seven shown lines of 26 (182).
constexpr engine::Vector4 kDescriptionClip{113, 159, 808, 185};
// Also centre and size: the top edge is -30 + 239.7 / 2 = 89.85 above the table's origin. With the
// table at y -88 that is 1.85 above its parent's origin, so this clip and kContentPosition must
// change together.
constexpr engine::Vector4 kContentClip{90, -30, 772.8f, 239.7f};
constexpr engine::Vector3 kContentPosition{30, -88, 0};
// The gifts stand right under the description's last line: the detail's top (its clip's top, where
// the first gift's title starts) follows the description's top (240) down by its lines, up to seven
// (the description scrolls past that in its own clip).
constexpr float kDescriptionTop = 240, kDescriptionLineHeight = 26, kGiftsGap = 12;
// BuildDetail clamps to 1..7 lines. Three lines put Content at 240 - 78 - 12 - 1 = 149; seven or
// more put it at 45.
constexpr int kDescriptionLinesShown = 7;

// Null when the reference is empty or the object has no window component, so both click handlers
// test the result before they call it.
ItemCommandListWindow* WindowOf(const engine::Ref<engine::GameObject>& object) {
    return object ? object->GetComponent<ItemCommandListWindow>().get() : nullptr;
}

// The definition's icon id, read under the definitions table's lock; -1 without a definition.
int32_t IconOf(int32_t goodsId) {
    // The -1 covers three cases alike: no session, no table yet, no such goods. Callers take a
    // negative result as "definition still missing" and wait, while icon id 0 counts as present.
    auto session = session_view::Session();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return -1;
    std::lock_guard lock(table->Monitor());
    auto goods = table->Get(goodsId);
    return goods ? static_cast<int32_t>(goods->IconId) : -1;
}

// Hides the object but keeps it alive, so that SelectEntry can put it into a pool for the next
// detail.
void Park(engine::Ref<engine::GameObject>& object) {
    if (object) object->SetActive(false);
}

}  // namespace

// ---- CommandListEntry

void CommandListEntry::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &CommandListEntry::OnClick);
}

void CommandListEntry::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandListEntry>("CommandListEntry")
        .Field("name", &CommandListEntry::NameLabel)
        .Field("background", &CommandListEntry::Background);
}

void CommandListEntry::OnClick() {
    if (auto* window = WindowOf(Window)) window->SelectEntry(EntryId);
}

// ---- CommandGroupLine

void CommandGroupLine::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandGroupLine>("CommandGroupLine")
        .Field("title", &CommandGroupLine::Title)
        .Field("grid", &CommandGroupLine::Grid);
}

// ---- CommandRewardCell

void CommandRewardCell::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("OnClick", &CommandRewardCell::OnClick);
    table.Add("PlayClick", &CommandRewardCell::PlayClick);
}

void CommandRewardCell::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandRewardCell>("CommandRewardCell")
        .Field("icon", &CommandRewardCell::Icon)
        .Field("count", &CommandRewardCell::CountLabel)
        .Field("spinner", &CommandRewardCell::Spinner)
        .Field("decoration", &CommandRewardCell::Decoration);
}

void CommandRewardCell::Start() {
    if (!Decoration) return;
    // Hidden until Update finds the decoration switched on, an atlas and a sprite name. Without a
    // frame atlas here, the sprite keeps the atlas it already has.
    Decoration->gameObject()->SetActive(false);
    if (auto atlas = SpinnerCellHost::FrameAtlas()) Decoration->SetAtlas(atlas);
}

void CommandRewardCell::OnClick() {
    if (auto* window = WindowOf(Window)) window->ShowItemInfo(GoodsId);
}

void CommandRewardCell::PlayClick() { GameGlobals::PlayClickSound(); }

void CommandRewardCell::SetCount(std::string text) {
    if (text.empty() || !CountLabel) return;
    // "5" shows 5, "1" and negative numbers clear the label, and "abc" reads as 0 and so is shown
    // unchanged. An empty text returns earlier and leaves the old label standing.
    const int32_t n = server_text::ToInt(text);
    if (n >= 2) {
        CountLabel->SetText(std::to_string(n));
    } else if (n == 0) {
        CountLabel->SetText(text);  // not a number (or 0): as it stands
    } else {
        CountLabel->SetText(std::string());
    }
}

void CommandRewardCell::Update() {
    const float dt = engine::Time::deltaTime();
    if (Spinner) {
        // A missing material means the icon has not arrived: ApplyIcon sets one and SelectEntry
        // takes it away, which is what stops and restarts this spinner. It appears only at the
        // first full step, so an icon that comes within 0.04 seconds never shows it.
        if (Icon && !Icon->material()) {
            SpinnerTimer += dt;
            if (SpinnerTimer >= SpinStep) {
                SpinnerTimer = 0;
                Spinner->SetActive(true);
                Spinner->transform()->Rotate({0, 0, SpinDegrees});
            }
        } else if (Spinner->activeSelf()) {
            Spinner->SetActive(false);
        }
    }
    if (!Decoration) return;
    if (DecorationOn && Decoration->atlas() && !DecorationName.empty()) {
        Decoration->gameObject()->SetActive(true);
        DecorationTimer += dt;
        if (DecorationTimer >= DecorationFrameTime) {
            DecorationTimer = 0;
            // Frames run 0, 1, 2, 3 and back to 0, one each 0.25 seconds, so a cycle takes about a
            // second. The sprite name is the effect name, the separator and the frame, as in
            // "name_2".
            Decoration->SetSpriteName(DecorationName + std::string(FrameSeparator) + std::to_string(DecorationFrame));
            Decoration->SetColor({1, 1, 1, 0.5f});
            DecorationFrame = DecorationFrame >= 3 ? 0 : DecorationFrame + 1;
        }
    } else if (Decoration->gameObject()->activeSelf()) {
        Decoration->gameObject()->SetActive(false);
    }
}

// ---- ItemCommandListWindow

void ItemCommandListWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &ItemCommandListWindow::OpenArg);
    table.Add("SelectEntry", &ItemCommandListWindow::SelectEntry);
    table.Add("OnIconReady", &ItemCommandListWindow::OnIconReady);
    table.Add("ShowItemInfo", &ItemCommandListWindow::ShowItemInfo);
    table.Add("PostWindowEvent", &ItemCommandListWindow::PostWindowEvent);
    table.Add("SendViewRequest", &ItemCommandListWindow::SendViewRequest);
    table.Add("PlayClick", &ItemCommandListWindow::PlayClick);
    // The two coroutines are registered under the same constants that StartCoroutine and
    // StopCoroutine are given; they are started by name, so the entries must stay in step with
    // those calls.
    table.Add(LayoutRoutine, &ItemCommandListWindow::CommandLayoutRoutine);
    table.Add(DefinitionRoutine, &ItemCommandListWindow::DefinitionWaitRoutine);
}

void ItemCommandListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ItemCommandListWindow>("ItemCommandListWindow")
        .Field("entryTemplate", &ItemCommandListWindow::EntryTemplate)
        .Field("lineTemplate", &ItemCommandListWindow::LineTemplate)
        .Field("cellTemplate", &ItemCommandListWindow::CellTemplate)
        .Field("title", &ItemCommandListWindow::TitleLabel)
        .Field("description", &ItemCommandListWindow::DescriptionLabel)
        .Field("descriptionPanel", &ItemCommandListWindow::DescriptionPanel)
        .Field("contentScroll", &ItemCommandListWindow::ContentScroll)
        .Field("iconShader", &ItemCommandListWindow::IconShader)
        .Field("entryGrid", &ItemCommandListWindow::EntryGrid)
        .Field("contentTable", &ItemCommandListWindow::ContentTable)
        .Field("highlight", &ItemCommandListWindow::Highlight)
        .Field("content", &ItemCommandListWindow::Content)
        .Field("spinner", &ItemCommandListWindow::Spinner)
        .Field("dragArea", &ItemCommandListWindow::DragArea)
        .Requires({"Content/Templates/Entry", "Content/Templates/Line", "Content/Templates/Cell", "Content/Entries/Grid",
                   "Content/Detail/Table"});
}

std::string ItemCommandListWindow::IconKey(int32_t iconId) const {
    return std::string(IconPrefix) + NumberFormat::ZeroPad(iconId) + std::string(IconSuffix);
}

void ItemCommandListWindow::Start() {
    // The gift groups stand one under another: the list scrolls up and down only.
    if (ContentScroll) ContentScroll->scale = {0, 1, 0};
    if (DragArea) RelayDrags(*DragArea);
}

void ItemCommandListWindow::RelayDrags(engine::GameObject& object) {
    // Pooled cells pass through here at every reuse, so an existing relay is taken again; adding
    // one each time would pile up relays on the same object.
    auto relay = object.GetComponent<UIScrollPanelDragRelay>();
    if (!relay) relay = object.AddComponent<UIScrollPanelDragRelay>();
    relay->draggablePanel = ContentScroll;
}

void ItemCommandListWindow::OpenArg(engine::MessageArg arg) {
    // The argument may hold either of two types, both reduced to a mode and a text. An argument of
    // another type is ignored.
    if (auto command = arg.GetObject<WindowCommand>()) {
        Open(command->subCode, command->text);
    } else if (auto table = arg.GetObject<KeyedTable>()) {
        Open(table->GetInt32(PayloadKey::NoticeB), table->GetText(PayloadKey::Text));
    }
}

void ItemCommandListWindow::Open(int32_t mode, const std::string& text) {
    if (mode == 0) {
        if (ListBuilt) return;  // the list is built once; later lists are ignored
        // Set before the text is parsed, so even a list that turns out to hold no entries counts
        // as built.
        ListBuilt = true;
        const std::string head = server_text::Head(text, '?');
        const auto parts = panel_text::Pieces(head, '$');
        if (TitleLabel) TitleLabel->SetText(parts.empty() ? std::string() : parts[0]);
        // The form is title$name|id#name|id. "Gifts$Daily|3#Weekly|7" gives the title Gifts and
        // two buttons with ids 3 and 7. Without a '$' only the title is set and nothing is
        // selected.
        if (head.find('$') == std::string::npos) return;
        const auto entries = parts.size() > 1 ? panel_text::Pieces(parts[1], '#') : std::vector<std::string>{};
        int n = 0;
        for (const std::string& entry : entries) {
            auto object = templates::Place(EntryTemplate, EntryGrid ? EntryGrid->transform() : nullptr, {0, 0, 0});
            auto button = object ? object->GetComponent<CommandListEntry>() : engine::Ref<CommandListEntry>();
            if (!button) continue;
            // The number goes up only for objects that carry the entry component, so a skipped one
            // leaves no gap in the names.
            object->SetName(std::to_string(n++) + std::string(EntrySuffix));
            const auto fields = panel_text::Pieces(entry, '|');
            button->Window = engine::Ref<engine::GameObject>(gameObject());
            if (button->NameLabel) button->NameLabel->SetText(fields.empty() ? std::string() : fields[0]);
            button->EntryId = fields.size() > 1 ? server_text::ToInt(fields[1]) : 0;
            Entries.push_back(button);
        }
        if (EntryGrid) EntryGrid->Reposition();
        if (!Entries.empty()) {
            // The first entry is opened at once, so building the list also sends the first detail
            // request.
            CurrentId = Entries.front()->EntryId;
            SelectEntry(CurrentId);
        }
        return;
    }
    if (mode != 1) return;
    // SelectEntry adds one per request and each answer takes one off. After two quick requests the
    // first answer brings 2 down to 1 and is dropped; the second brings it to 0 and is stored and
    // shown.
    --PendingAnswers;
    if (PendingAnswers > 0) return;  // a newer request is outstanding
    // An answer that no request was counted for would leave -1 and upset the count for the next
    // one. It is set back to 0, and the text is still shown.
    if (PendingAnswers < 0) PendingAnswers = 0;
    DetailCache[CurrentId] = text;
    BuildDetail(text);
}

void ItemCommandListWindow::SelectEntry(int32_t id) {
    // Hidden while the rows are taken apart and refilled; CommandLayoutRoutine turns it on again.
    // Update reads this same state to run the window's spinner.
    if (Content) Content->SetActive(false);
    for (auto& line : Lines) {
        Park(line);
        if (line) LinePool.push_back(line);
    }
    for (auto& object : Cells) {
        if (!object) continue;
        if (auto cell = object->GetComponent<CommandRewardCell>()) {
            // A pooled cell must not carry its old goods into the next detail. Dropping the
            // material removes the old picture and lets the cell's own spinner start again.
            cell->GoodsId = 0;
            cell->IconId = 0;
            cell->SetCount("0");
            if (cell->Icon) cell->Icon->SetMaterial(nullptr);
            cell->DecorationOn = false;
            cell->DecorationName.clear();
            cell->DecorationFrame = 0;
        }
        Park(object);
        CellPool.push_back(object);
    }
    Lines.clear();
    Cells.clear();
    // These lists refer to cells that have just gone into the pool. Left in place, they would keep
    // working on cells that may by then belong to another detail.
    IconWait.clear();
    DefinitionWait.clear();
    // Must be set before MarkEntry, which compares each entry with it, and before an answer
    // arrives, since Open stores the text under this id.
    CurrentId = id;
    MarkEntry();
    // A cached detail is built straight away, with no request sent and PendingAnswers left as it
    // is.
    if (auto cached = DetailCache.find(id); cached != DetailCache.end()) {
        BuildDetail(cached->second);
        return;
    }
    ++PendingAnswers;
    if (auto session = session_view::Session()) session->SendTextCommand(CommandText, "", std::to_string(id));
}

void ItemCommandListWindow::MarkEntry() {
    for (auto& entry : Entries) {
        if (!entry) continue;
        const bool chosen = entry->EntryId == CurrentId;
        if (entry->Background) entry->Background->SetSpriteName(std::string(chosen ? SelectedSprite : NormalSprite));
        if (chosen && Highlight) {
            // One highlight object serves the whole list and is moved under the chosen entry. Its
            // position and scale are local to that entry, so they are set after the change of
            // parent.
            Highlight->transform()->SetParent(entry->transform(), false);
            Highlight->transform()->SetLocalPosition(kHighlightPosition);
            Highlight->transform()->SetLocalScale(kHighlightScale);
            Highlight->SetActive(true);
        }
    }
}

void ItemCommandListWindow::BuildDetail(const std::string& text) {
    const std::string head = server_text::Head(text, '?');
    const size_t dollar = head.find('$');
    // The form is description$title*id&count|id&count#title*id&count. "Hello$Day 1*501&2|502&3#Day
    // 2*503&5" gives two groups, with two cells and one. Without a '$' the whole head is the
    // description, since substr then runs to the end.
    const std::string description = head.substr(0, dollar);
    if (DescriptionLabel) {
        DescriptionLabel->SetText(description);
        // The wrapped line count: each line's printed width over the label's width, plus one.
        int lines = 0;
        auto font = DescriptionLabel->font();
        const float width = static_cast<float>(DescriptionLabel->lineWidth());
        for (const std::string& piece : server_text::Split(description, '\n')) {
            const float printed = font ? font->CalculatePrintedSize(piece).x * DescriptionLabel->transform()->localScale().x : 0.0f;
            // With a width of 700, a piece printed 1500 wide counts as 2 + 1 = 3 lines. An empty
            // piece counts as one, and so does each piece when there is no font or no width.
            lines += (width > 0 ? static_cast<int>(printed / width) : 0) + 1;
        }
        DescriptionLines = lines;
        if (auto box = DescriptionLabel->gameObject()->GetComponent<engine::BoxCollider>()) {
            // The collider is measured in lines: 12 lines give a height of 12 centred at -6. The
            // halving is a whole-number division, so 7 lines centre at -3. It is enabled from six
            // lines up.
            box->SetSize({25, static_cast<float>(lines), 0});
            box->SetCenter({12.5f, -static_cast<float>(lines / 2), 0});
            box->SetEnabled(lines > 5);
        }
    }
    if (Content) {
        const int shown = std::clamp(DescriptionLines, 1, kDescriptionLinesShown);
        const auto p = Content->transform()->localPosition();
        Content->transform()->SetLocalPosition({p.x, kDescriptionTop - kDescriptionLineHeight * static_cast<float>(shown) - kGiftsGap - 1, p.z});
    }
    if (DescriptionPanel) {
        // The spring is stopped before clip and position are reset, so that a scroll of the
        // previous description does not go on moving the new one.
        if (auto spring = DescriptionPanel->gameObject()->GetComponent<UIScrollPanel>()) spring->DisableSpring();
        DescriptionPanel->SetClipRange(kDescriptionClip);
        DescriptionPanel->transform()->SetLocalPosition({0, 0, 0});
    }
    const auto groups = dollar == std::string::npos ? std::vector<std::string>{} : panel_text::Pieces(head.substr(dollar + 1), '#');
    if (ContentScroll) ContentScroll->SetEnabled(groups.size() > 1);
    auto session = session_view::Session();
    int g = 0;
    for (const std::string& group : groups) {
        engine::Ref<engine::GameObject> line;
        if (!LinePool.empty()) {
            line = LinePool.back();
            LinePool.pop_back();
            if (line && ContentTable) line->transform()->SetParent(ContentTable->transform(), false);
        } else {
            line = templates::Place(LineTemplate, ContentTable ? ContentTable->transform() : nullptr, {0, 0, 0});
        }
        if (!line) continue;
        line->SetName(std::to_string(g++) + std::string(LineSuffix));
        line->transform()->SetLocalScale({1, 1, 1});
        line->transform()->SetLocalPosition({0, 0, 0});
        line->SetActive(true);
        Lines.push_back(line);
        auto row = line->GetComponent<CommandGroupLine>();
        const size_t star = group.find('*');
        if (row && row->Title) row->Title->SetText(group.substr(0, star));
        const auto items = star == std::string::npos ? std::vector<std::string>{} : panel_text::Pieces(group.substr(star + 1), '|');
        // Eight cells at 100 would need 800, more than the 772.8 width of kContentClip; at 92 they
        // need 736. Seven or fewer fit at 100.
        if (row && row->Grid) row->Grid->cellWidth = items.size() < 8 ? 100.0f : 92.0f;
        int i = 0;
        for (const std::string& item : items) {
            engine::Ref<engine::GameObject> object;
            if (!CellPool.empty()) {
                object = CellPool.back();
                CellPool.pop_back();
            } else {
                // Placed without a parent, because a new cell and a pooled one are both moved into
                // the row's grid below.
                object = templates::Place(CellTemplate, nullptr, {0, 0, 0});
            }
            auto cell = object ? object->GetComponent<CommandRewardCell>() : engine::Ref<CommandRewardCell>();
            if (!cell) continue;
            object->SetName(std::to_string(i++) + std::string(CellSuffix));
            if (row && row->Grid) object->transform()->SetParent(row->Grid->transform(), false);
            object->transform()->SetLocalScale({1, 1, 1});
            object->transform()->SetLocalPosition({0, 0, -2});
            object->SetActive(true);
            cell->Window = engine::Ref<engine::GameObject>(gameObject());
            RelayDrags(*object);
            Cells.push_back(object);
            const auto fields = panel_text::Pieces(item, '&');
            if (fields.size() > 1) cell->SetCount(fields[1]);
            // Must come before IconOf and ApplyDefinition, which both look the goods up by this
            // id.
            cell->GoodsId = fields.empty() ? 0 : server_text::ToInt(fields[0]);
            if (IconOf(cell->GoodsId) >= 0) {
                ApplyDefinition(*cell);
                if (!ApplyIcon(*cell)) IconWait.push_back(cell);
            } else {
                if (session) session->SendGoodsCommand(cell->GoodsId, "");
                DefinitionWait.push_back(cell);
                // Only the push that makes the list one long starts the routine. Further cells of
                // the same detail join the list and are served by the same loop.
                if (DefinitionWait.size() == 1) StartCoroutine(DefinitionRoutine);
            }
        }
    }
    // Restarting makes the 0.2 seconds count from the latest detail when two are built in quick
    // succession.
    StopCoroutine(LayoutRoutine);
    StartCoroutine(LayoutRoutine);
}

void ItemCommandListWindow::ApplyDefinition(CommandRewardCell& cell) {
    cell.DecorationOn = true;
    // The random start keeps cells that were filled together from all changing frame in step.
    cell.DecorationFrame = engine::Random::Range(0, 4);
    const int32_t quality = bag::Quality(cell.GoodsId);
    // Only qualities 1 to 5 have an effect name; for others the decoration is switched off and
    // Update hides it.
    if (quality >= 1 && quality <= 5)
        cell.DecorationName = bag::QualityEffectName(quality);
    else
        cell.DecorationOn = false;
    cell.IconId = IconOf(cell.GoodsId);
}

bool ItemCommandListWindow::ApplyIcon(CommandRewardCell& cell) {
    auto texture = cached_icon::Texture(IconKey(cell.IconId), IconNoticeCode);
    // False means "try again later": callers leave the cell in its wait list, or put it there,
    // until this returns true.
    if (!texture || !cell.Icon) return false;
    auto material = std::make_shared<engine::Material>(std::string_view(IconShader));
    material->SetMainTexture(texture);
    cell.Icon->SetMaterial(material);
    return true;
}

engine::Coroutine ItemCommandListWindow::CommandLayoutRoutine() {
    co_await engine::WaitForSeconds{0.2f};
    // Content is shown first, then each row's grid places its cells, and the table places the rows
    // last.
    if (Content) Content->SetActive(true);
    for (auto& line : Lines)
        if (line)
            if (auto row = line->GetComponent<CommandGroupLine>(); row && row->Grid) row->Grid->Reposition();
    if (!ContentTable) co_return;
    if (auto spring = ContentTable->gameObject()->GetComponent<UIScrollPanel>()) spring->DisableSpring();
    ContentTable->transform()->SetLocalPosition(kContentPosition);
    ContentPanel = ContentTable->gameObject()->GetComponent<UIPanel>();
    if (ContentPanel) ContentPanel->SetClipRange(kContentClip);
    ContentTable->Reposition();
}

engine::Coroutine ItemCommandListWindow::DefinitionWaitRoutine() {
    for (;;) {
        // Runs from the back so that erasing is harmless to the walk: removing index 1 of three
        // shifts only the former index 2, which has already been visited.
        for (size_t i = DefinitionWait.size(); i-- > 0;) {
            auto cell = DefinitionWait[i];
            if (!cell) {
                DefinitionWait.erase(DefinitionWait.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            if (IconOf(cell->GoodsId) < 0) continue;
            ApplyDefinition(*cell);
            // A cell whose definition has come but whose icon has not stays listed and is tried
            // again a second later. OnIconReady does not reach it, as that looks only through
            // IconWait.
            if (ApplyIcon(*cell)) DefinitionWait.erase(DefinitionWait.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (DefinitionWait.empty()) co_return;
        co_await engine::WaitForSeconds{1.0f};
    }
}

void ItemCommandListWindow::OnIconReady(std::string key) {
    for (size_t i = IconWait.size(); i-- > 0;) {
        auto cell = IconWait[i];
        // The walk goes on after a match, because several cells may show the same icon and wait
        // for the same key.
        if (!cell || IconKey(cell->IconId) != key) continue;
        if (ApplyIcon(*cell)) IconWait.erase(IconWait.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ItemCommandListWindow::ShowItemInfo(int32_t goodsId) {
    if (auto& handler = SpinnerCellHost::ItemInfoHandler()) handler(goodsId);
}

void ItemCommandListWindow::PostWindowEvent() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1702, EnvelopeData{})); }

void ItemCommandListWindow::SendViewRequest() {
    if (auto session = session_view::Session()) session->SendViewCharacterRequest(0, 0);
}

void ItemCommandListWindow::PlayClick() { GameGlobals::PlayClickSound(); }

void ItemCommandListWindow::Update() {
    if (!Spinner) return;
    // Content is active only once a detail has been laid out, so the spinner covers both the wait
    // for the server and the layout delay.
    if (Content && Content->activeSelf()) {
        Spinner->SetActive(false);
        return;
    }
    SpinnerTimer += engine::Time::deltaTime();
    if (SpinnerTimer >= 0.04f) {
        Spinner->SetActive(true);
        SpinnerTimer = 0;
        Spinner->transform()->Rotate({0, 0, 25});
    }
}
