/*
 * Cuts the tagged sections out of one text and fills the amount and pair labels, the item cells
 * and the note from them. Show makes the whole pass: it keeps the text, splits the values, ties
 * goods ids to icon widgets and places the cells. Goods whose definition is already in the
 * session's template table are drawn at once by OnIconReady; the others are requested and wait in
 * PendingItems until WaitForItemsRoutine finds them. Both ways reach the widgets through
 * ItemIcons, so an id has to be entered there before OnIconReady runs for it.
 */
#include "tasks/TaskRewardWindow.h"

#include <algorithm>
#include <charconv>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/base/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "scene/ActorObject.h"
#include "tasks/TaskManager.h"
#include "ui/GoodsIcons.h"
#include "core/loading/CachedIcon.h"

namespace {

using base::Split;

// Spaces are skipped by hand because from_chars does not skip them. Reading stops at the first
// character that is no digit, so " 12ab" gives 12; text without a leading number, or with one too
// large for 32 bits, leaves the 0.
int32_t ToInt(std::string_view text) {
    int32_t value = 0;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void TaskRewardWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &TaskRewardWindow::Show);
    table.Add("OnIconReady", &TaskRewardWindow::OnIconReady);
    table.Add("RefreshLabels", &TaskRewardWindow::RefreshLabels);
    table.Add("Close", &TaskRewardWindow::Close);
    table.Add("ToggleNote", &TaskRewardWindow::ToggleNote);
    table.Add("HideNote", &TaskRewardWindow::HideNote);
    table.Add("Confirm", &TaskRewardWindow::Confirm);
    // Show starts this coroutine by the same string, so the two spellings must stay equal.
    table.Add("WaitForItemsRoutine", &TaskRewardWindow::WaitForItemsRoutine);
}

void TaskRewardWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<TaskRewardWindow>("TaskRewardWindow")
        .Field("amountLabel", &TaskRewardWindow::AmountLabel)
        .Field("pairBLabel", &TaskRewardWindow::PairBLabel)
        .Field("pairALabel", &TaskRewardWindow::PairALabel)
        .Field("noteLabel", &TaskRewardWindow::NoteLabel)
        .Field("noteObject", &TaskRewardWindow::NoteObject)
        .Field("formattedPart", &TaskRewardWindow::FormattedPart)
        .Field("plainLabel", &TaskRewardWindow::PlainLabel)
        .Field("iconWidgets", &TaskRewardWindow::IconWidgets)
        .Field("scrollBar", &TaskRewardWindow::ScrollBar);
}

// An empty section yields an empty string, not nullopt, so callers can tell "[item][/item]" from a
// missing section.
std::optional<std::string> TaskRewardWindow::Section(const std::string& text, std::string_view open, std::string_view close) {
    const size_t start = text.find(open);
    if (start == std::string::npos) return std::nullopt;
    // The search begins behind the opening tag, so a closing tag that stands earlier in the text
    // is passed over.
    const size_t end = text.find(close, start + open.size());
    if (end == std::string::npos) return std::nullopt;
    return text.substr(start + open.size(), end - start - open.size());
}

std::string TaskRewardWindow::AmountText(int32_t amount) {
    // What lies below ten thousand is dropped from a larger amount; a smaller one shows whole.
    return std::string(AmountPrefix) + count_units::Text(amount, AmountUnits) + std::string(MarkupEnd);
}

// Equal numbers count as enough. The separator ends the first colour and opens white for the
// second number: 3 of 5 becomes "[ff0000]3[-] / [ffffff]5[-]".
std::string TaskRewardWindow::PairText(int32_t current, int32_t required) {
    return std::string(current >= required ? EnoughColour : LackColour) + std::to_string(current) + std::string(PairSeparator) +
           std::to_string(required) + std::string(MarkupEnd);
}

int32_t TaskRewardWindow::Value(int index) const {
    // Indexes count from 1. An index of 0 wraps to the largest size_t, fails the bound below and
    // so reads as 0 instead of reaching outside the vector.
    const size_t i = static_cast<size_t>(index - 1);
    return i < Values.size() ? ToInt(Values[i]) : 0;
}

void TaskRewardWindow::Start() {
    // Opened without a conversation handed over: show the task manager's current one.
    if (!Manager)
        if (auto manager = engine::GameObject::FindObjectOfType<TaskManager>()) Show(manager.get());
}

void TaskRewardWindow::Update() {
    if (!ScrollBar) return;
    // The thumb size is set again on each update while FixedSize holds, so a size given to the bar
    // elsewhere does not last.
    if (FixedSize) {
        ScrollBar->SetBarSize(0.19f);
        ScrollBar->ForceUpdate();
    }
    // The bar stands only beside content that moves: a thumb that scrolls nothing tells a person
    // there is more to see.
    const bool scrolls = UIScrollPanel::BarScrolls(*ScrollBar, *gameObject());
    if (ScrollBar->gameObject()->activeSelf() != scrolls) ScrollBar->gameObject()->SetActive(scrolls);
}

// The goods' name under its icon, once its definition is known.
void TaskRewardWindow::ShowName(int32_t id, UITexture& widget) {
    engine::Transform* cell = widget.transform()->parentPointer();
    auto found = cell ? cell->Find("Name") : engine::Ref<engine::Transform>();
    auto label = found ? found->gameObject()->GetComponent<UILabel>() : engine::Ref<UILabel>();
    if (!label) return;
    auto session = GameGlobals::Session.Get();
    auto templates = session ? session->GoodsTemplates.Get() : nullptr;
    if (!templates) return;
    // Held until the name has been read, because the pointer from Find leads into the shared
    // table.
    std::lock_guard lock(templates->Monitor());
    const auto* goods = templates->Find(id);
    if (goods && *goods) label->SetText((*goods)->Name.Get());
}

// Also serves as the test whether a definition has arrived. The file name is copied out under the
// lock and written only when the result is true; pass null to ask without it.
bool TaskRewardWindow::IconKnown(int32_t id, std::string* fileName) const {
    auto session = GameGlobals::Session.Get();
    auto templates = session ? session->GoodsTemplates.Get() : nullptr;
    if (!templates) return false;
    std::lock_guard lock(templates->Monitor());
    const auto* goods = templates->Find(id);
    if (!goods || !*goods) return false;
    if (fileName) *fileName = goods_icons::FileName(**goods);
    return true;
}

void TaskRewardWindow::Show(TaskManager* manager) {
    if (!manager) return;
    Manager = engine::Ref<TaskManager>(manager);
    Text = manager->DialogueText;
    auto values = Section(Text, ValuesOpenTag, ValuesCloseTag);
    // Without a complete value section the whole text goes to the plain label, and the items and
    // the note are not read.
    if (!values) {
        if (PlainLabel) {
            PlainLabel->SetText(Text);
            PlainLabel->gameObject()->SetActive(true);
        }
        if (FormattedPart) FormattedPart->SetActive(false);
        return;
    }
    // A section with fewer than six values leaves the missing ones empty.
    Values = Split(*values, ',');
    // The resize also cuts off a seventh value and those after it, so Values keeps exactly six
    // entries.
    Values.resize(6);
    RefreshLabels();
    // Emptied before the new items are read, or OnIconReady would still draw goods of the previous
    // conversation.
    ItemIcons.clear();
    PendingItems.clear();
    auto session = GameGlobals::Session.Get();
    std::vector<bool> used(IconWidgets.size(), false);
    if (auto items = Section(Text, ItemsOpenTag, ItemsCloseTag); items && !items->empty()) {
        const auto entries = Split(*items, ',');
        for (size_t k = 0; k < entries.size(); ++k) {
            // Only the part behind the underscore is used: "2_1021" gives id 1021. An entry
            // without one is skipped but keeps its position k, so its widget stays unused and
            // PlaceCells hides that cell.
            const size_t underscore = entries[k].find('_');
            if (underscore == std::string::npos) continue;
            const int32_t id = ToInt(std::string_view(entries[k]).substr(underscore + 1));
            // Items beyond the window's icon widgets are not shown.
            if (k >= IconWidgets.size()) break;
            // Entered before OnIconReady is called below, which finds its widgets only through
            // this map.
            ItemIcons[id] = IconWidgets[k];
            used[k] = true;
            std::string fileName;
            if (IconKnown(id, &fileName)) {
                OnIconReady(fileName);
            } else {
                // The definition is requested now, and the id is queued so that the coroutine
                // looks for it later.
                if (session) session->SendGoodsCommand(id, "");
                PendingItems.push_back(id);
            }
        }
    }
    PlaceCells(used);
    if (!PendingItems.empty() && gameObject()->activeInHierarchy()) StartCoroutine("WaitForItemsRoutine");
    NoteText = Section(Text, NoteOpenTag, NoteCloseTag).value_or(std::string());
}

// Looks for the waiting definitions every half second and requests those still missing again,
// until PendingItems is empty. The session is fetched anew in each round; while there is none, the
// ids simply stay queued.
engine::Coroutine TaskRewardWindow::WaitForItemsRoutine() {
    while (!PendingItems.empty()) {
        auto session = GameGlobals::Session.Get();
        // Runs from the back, so that erasing an entry does not shift those still to be visited.
        for (size_t i = PendingItems.size(); i-- > 0;) {
            std::string fileName;
            if (IconKnown(PendingItems[i], &fileName)) {
                PendingItems.erase(PendingItems.begin() + static_cast<std::ptrdiff_t>(i));
                OnIconReady(fileName);
            } else if (session) {
                session->SendGoodsCommand(PendingItems[i], "");
            }
        }
        co_await engine::WaitForSeconds{0.5f};
    }
}

// Only the cells of the items named stand, side by side in the middle of their row: empty frames
// beside a reward read as rewards not yet shown.
void TaskRewardWindow::PlaceCells(const std::vector<bool>& used) {
    const int shown = static_cast<int>(std::count(used.begin(), used.end(), true));
    int place = 0;
    for (size_t k = 0; k < IconWidgets.size(); ++k) {
        if (!IconWidgets[k]) continue;
        engine::Transform* cell = IconWidgets[k]->transform()->parentPointer();
        if (!cell) continue;
        const bool stands = k < used.size() && used[k];
        cell->gameObject()->SetActive(stands);
        if (!stands) continue;
        const engine::Vector3 at = cell->localPosition();
        // Places are numbered over the standing cells only and centred on 0: three cells stand at
        // -100, 0 and 100, two at -50 and 50. The conversion to float before halving keeps that
        // half step. Height and depth stay as laid out.
        cell->SetLocalPosition({CellStep * (static_cast<float>(place++) - static_cast<float>(shown - 1) / 2), at.y, at.z});
    }
}

// Widgets are matched by file name, not by id, so different goods that share one picture are all
// drawn by a single call.
void TaskRewardWindow::OnIconReady(std::string fileName) {
    for (auto& [id, widget] : ItemIcons) {
        std::string name;
        if (!widget || !IconKnown(id, &name) || name != fileName) continue;
        // The name is set before the picture is asked for, so it appears even when no texture is
        // at hand.
        ShowName(id, *widget);
        auto texture = cached_icon::Texture(fileName, IconRequester);
        if (!texture) continue;
        auto material = std::make_shared<engine::Material>(IconShader);
        material->SetMainTexture(texture);
        widget->SetMaterial(material);
        widget->SetMainTexture(texture);
    }
}

// Value 1 has no label here. For "1,500,3,5,8,8" the amount is 500, pair A is 3 of 5 in the
// lacking colour and pair B is 8 of 8 in the sufficient one.
void TaskRewardWindow::RefreshLabels() {
    if (AmountLabel) AmountLabel->SetText(AmountText(Value(2)));
    if (PairALabel) PairALabel->SetText(PairText(Value(3), Value(4)));
    if (PairBLabel) PairBLabel->SetText(PairText(Value(5), Value(6)));
}

// The window does not hide itself; it only posts the close event to the interface.
void TaskRewardWindow::Close() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(CloseEvent, EnvelopeData())); }

void TaskRewardWindow::ToggleNote() {
    if (NoteObject) NoteObject->SetActive(!NoteObject->activeSelf());
    if (NoteLabel) NoteLabel->SetText(NoteText);
}

void TaskRewardWindow::HideNote() {
    if (NoteObject) NoteObject->SetActive(false);
}

void TaskRewardWindow::SetNote(std::string text) { NoteText = std::move(text); }

void TaskRewardWindow::Confirm() {
    const int32_t npcId = Manager ? Manager->talkId : 0;
    DisplayPixesObject* entity = WorldState::Registry ? WorldState::Registry->FindById(static_cast<uint32_t>(npcId)) : nullptr;
    auto* npc = dynamic_cast<ActorObject*>(entity);
    DisplayPixesObject* hero = WorldState::Hero.get();
    // Each axis is measured by itself, so the reach is a square: an offset of 5 and 5 cells
    // passes, 6 and 0 does not. A missing hero, registry or character ends in the same notice.
    if (!npc || !hero || std::abs(hero->GetCellX() - npc->GetCellX()) > NearCells || std::abs(hero->GetCellY() - npc->GetCellY()) > NearCells) {
        GameGlobals::ShowNotice(TooFarText);
        Close();
        return;
    }
    // The window is not closed on this path; only the answer is sent.
    if (auto session = GameGlobals::Session.Get()) session->SendIdTextRequest(static_cast<uint32_t>(npcId), AnswerText);
}
