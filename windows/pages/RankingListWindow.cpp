/*
 * Builds the ranking list page by page from server answers. OnRankingPage keeps an answer and
 * ShowRows, run a moment later, checks its category and page before adding rows below those
 * already there. Update watches the scroll bar and asks for the next page, held back by
 * MayRequestMore until a full page has been shown. SelectTab empties the list and asks for page 0
 * of the new category. A tap on a row comes back as OnNameClicked, which opens the name menu whose
 * actions are posted to the interface manager with the selected name.
 */
#include "windows/pages/RankingListWindow.h"

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/ValueList.h"
#include "protocol/records/InterPlayer.h"
#include "windows/widgets/LabelClickInfo.h"
#include "windows/widgets/Templates.h"
#include "windows/pages/RankingRow.h"
#include "windows/widgets/OrdinalText.h"

namespace {

// An empty reference is skipped, so a part the layout leaves unbound does no harm.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Scales 0 to 255 channels to the engine's 0 to 1 with full opacity: 181 becomes about 0.71.
engine::Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

}  // namespace

void RankingListWindow::DescribeMessages(engine::MessageTable& table) {
    // The text names are what other code calls by: the queue route uses OnRankingPage, Invoke uses
    // ShowRows, and RankingRow sends OnNameClicked. A rename has to reach those callers too.
    MonoBehaviour::DescribeMessages(table);
    table.Add("HideOverlays", &RankingListWindow::HideOverlays);
    table.Add("OnRankingPage", &RankingListWindow::OnRankingPage);
    table.Add("ShowRows", &RankingListWindow::ShowRows);
    table.Add("ClearRows", &RankingListWindow::ClearRows);
    table.Add("OnNameClicked", &RankingListWindow::OnNameClicked);
    table.Add("ChatWithSelected", &RankingListWindow::ChatWithSelected);
    table.Add("InspectSelected", &RankingListWindow::InspectSelected);
    table.Add("NameActionSelected", &RankingListWindow::NameActionSelected);
    table.Add("HideMenu", &RankingListWindow::HideMenu);
    table.Add("Close", &RankingListWindow::Close);
    table.Add("PlayClick", &RankingListWindow::PlayClick);
    table.Add("SelectTab", &RankingListWindow::SelectTab);
}

void RankingListWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<RankingListWindow>("RankingListWindow")
        .Field("rowPrefab", &RankingListWindow::RowPrefab)
        .Field("listRoot", &RankingListWindow::ListRoot)
        .Field("loadingMark", &RankingListWindow::LoadingMark)
        .Field("nameMenu", &RankingListWindow::NameMenu)
        .Field("menuFrame", &RankingListWindow::MenuFrame)
        .Field("scrollPreset", &RankingListWindow::ScrollPreset)
        .Field("tabSprites", &RankingListWindow::TabSprites)
        .Field("headerSprite", &RankingListWindow::HeaderSprite)
        .Field("myRankLabel", &RankingListWindow::MyRankLabel);
}

// Only hides the objects; unlike HideMenu it neither resets MenuOpen nor posts a message, which is
// enough at Start, when MenuOpen is still 0.
void RankingListWindow::HideOverlays() {
    Show(LoadingMark, false);
    Show(NameMenu, false);
}

void RankingListWindow::Update() {
    CheckScrollEnd();
    TurnLoadingMark();
}

void RankingListWindow::CheckScrollEnd() {
    auto bar = ScrollPreset ? ScrollPreset->GetComponent<UIScrollBar>() : engine::Ref<UIScrollBar>();
    // The end counts as reached from 0.99, so rounding in the bar's value cannot keep the last
    // step from being seen.
    if (!bar || bar->value() < 0.99f || !MayRequestMore) return;
    // Cleared before the request because Update runs every frame while the bar still stands at the
    // end; otherwise each frame would ask again. ShowRows sets it after a page of ten rows.
    MayRequestMore = false;
    if (auto session = GameGlobals::Session.Get()) session->SendPanelChoiceRequest(PageCategory, Page + 1);
}

void RankingListWindow::TurnLoadingMark() {
    MarkTimer += engine::Time::deltaTime();
    if (MarkTimer < 0.04f) return;
    // The timer restarts at zero and drops the excess, so there is at most one 25 degree step a
    // frame. At 60 frames a second the 0.04 s are passed on every third frame.
    MarkTimer = 0;
    if (LoadingMark) LoadingMark->transform()->Rotate({0, 0, 25}, engine::Space::Self);
}

void RankingListWindow::OnRankingPage(std::shared_ptr<ValueList> rows) {
    Rows = std::move(rows);
    // The rows are built from a delayed call, not inside the message. If another page comes in
    // before it runs, Rows already holds the newer one.
    Invoke("ShowRows", 0.01f);
}

// Empty when there is no session or player, so a caller must not take an empty result for a real
// name.
std::string RankingListWindow::OwnName() {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->Player.Get() : nullptr;
    return player ? player->Name.Get() : std::string();
}

void RankingListWindow::ShowRows() {
    if (Rows) {
        // The rows are held in a local vector because ClearRows, called below, lets go of Rows
        // while the loop still needs them.
        const std::vector<Value> rows = Rows->Items();
        // An empty answer keeps these values, adds no rows and goes on to hide the loading mark.
        Page = -1;
        PageCategory = 0;
        if (!rows.empty()) {
            auto first = rows.front().AsTable();
            if (!first) {
                engine::Debug::LogWarning("ranking list: a page whose rows are not tables; ignored");
                return;
            }
            // Category and page are read from the first row alone and taken to hold for the whole
            // answer.
            PageCategory = first->GetInt32(PayloadKey::List3B51A);
            if (PageCategory != Category) {
                ClearRows();  // an answer for the tab left behind
                return;
            }
            Page = first->GetInt32(PayloadKey::List3B51B);
            // The page shown last is not added a second time on top of itself.
            if (Page == LastFullPage) return;
            // Page 0 or a page before the last full one starts the list afresh. With LastFullPage
            // 2, an answer for page 1 empties the list and then places rows 11 to 20.
            if (Page == 0 || Page < LastFullPage) ClearRows();
        }
        const std::string ownName = OwnName();
        for (size_t i = 0; i < rows.size(); ++i) {
            auto row = rows[i].AsTable();
            if (!row) continue;
            // Places count from 1 across pages of ten: page 2, i = 3 gives place 24, whose row
            // stands at y = 218 - 60 * 23 = -1162. A skipped row still uses up its place, so later
            // ones keep their number.
            const int32_t place = Page * 10 + static_cast<int32_t>(i) + 1;
            const std::string name = row->GetText(PayloadKey::List3B51Text1);
            auto object = templates::Place(RowPrefab, ListRoot ? ListRoot->transform() : nullptr,
                                           {0, FirstRowY - RowStep * static_cast<float>(place - 1), -1});
            if (!object) break;
            object->SetName(std::to_string(place) + std::string(NameSeparator) + name);
            auto ranking = object->GetComponent<RankingRow>();
            if (!ranking) continue;
            // The row sends its tap to this object; without a target a tap would go nowhere.
            ranking->Target = engine::Ref<engine::GameObject>(gameObject());
            // The first three places show a medal in place of the number. Both branches set every
            // part they switch, so the prefab's own state does not matter.
            if (place <= 3) {
                const auto k = static_cast<size_t>(place - 1);
                if (ranking->MedalSprite) ranking->MedalSprite->SetSpriteName(std::string(MedalSprites[k]));
                for (auto* bg : {ranking->BackgroundSpriteA.get(), ranking->BackgroundSpriteB.get()})
                    if (bg) bg->SetSpriteName(std::string(MedalBackgrounds[k]));
                if (ranking->NumberLabel) ranking->NumberLabel->gameObject()->SetActive(false);
                if (ranking->MedalSprite) ranking->MedalSprite->gameObject()->SetActive(true);
                Show(ranking->MedalWidget, true);
            } else {
                for (auto* bg : {ranking->BackgroundSpriteA.get(), ranking->BackgroundSpriteB.get()})
                    if (bg) bg->SetSpriteName(std::string(RowBackground));
                if (ranking->NumberLabel) {
                    ranking->NumberLabel->gameObject()->SetActive(true);
                    ranking->NumberLabel->SetText(OrdinalText(place));
                }
                if (ranking->MedalSprite) ranking->MedalSprite->gameObject()->SetActive(false);
                Show(ranking->MedalWidget, false);
            }
            if (ranking->NameLabel) ranking->NameLabel->SetText(name);
            // While the player's place is unknown, each row first writes the not-ranked text and a
            // matching name then replaces it. Clearing MyRankPending at the match keeps later rows
            // and pages from overwriting the place; without a match the search goes on with the
            // next page.
            if (MyRankPending && MyRankLabel) {
                MyRankLabel->SetFont(GameGlobals::Font2);
                MyRankLabel->transform()->SetLocalScale({28, 28, 1});
                MyRankLabel->SetColor(Rgb(181, 154, 82));
                MyRankLabel->SetText(std::string(NotRankedText));
                // The test for an empty name keeps a row without a name from passing as the
                // player's when no player is known.
                if (!ownName.empty() && name == ownName) {
                    MyRankLabel->SetFont(GameGlobals::Font1);
                    MyRankLabel->transform()->SetLocalScale({40, 40, 1});
                    MyRankLabel->SetColor({1, 1, 1, 1});
                    MyRankLabel->SetText(OrdinalText(place));
                    MyRankPending = false;
                }
            }
            const int32_t kind = row->GetInt32(PayloadKey::List3B51Value1);
            // The range guards both table lookups: kind 101 gives index 1, the caption Mage in
            // light blue. Any other kind leaves the label as the prefab has it.
            if (ranking->KindLabel && kind >= 100 && kind <= 102) {
                static const engine::Color colours[] = {Rgb(255, 0, 0), Rgb(99, 202, 247), Rgb(247, 190, 0)};
                ranking->KindLabel->SetColor(colours[kind - 100]);
                ranking->KindLabel->SetText(std::string(KindCaptions[static_cast<size_t>(kind - 100)]));
            }
            const int32_t extra = row->GetInt32(PayloadKey::List3B51Value2);
            std::string suffix;
            // Categories 104 and 106 show the bare value, as does an extra of 0. Elsewhere a value
            // of 5000 with an extra of 3 reads "5000 (extra 3)".
            if (Category != 104 && Category != 106 && extra != 0)
                suffix = std::string(ExtraOpen) + std::to_string(extra) + std::string(ExtraClose);
            if (ranking->ValueLabel) ranking->ValueLabel->SetText(std::to_string(row->GetInt32(PayloadKey::List3B51Value3)) + suffix);
        }
        // Only a page of exactly ten rows can have another after it. A shorter one leaves
        // MayRequestMore as it is, which ends the paging once the flag was used up by the request
        // for that page.
        if (rows.size() == 10) {
            LastFullPage = Page;
            MayRequestMore = true;
        }
    }
    if (LoadingMark && LoadingMark->activeSelf()) LoadingMark->SetActive(false);
}

// Setting LastFullPage to -1 lets page 0 be accepted again, and MyRankPending restarts the search
// for the player's place. Category and the loading mark are left to the caller.
void RankingListWindow::ClearRows() {
    if (ListRoot) templates::DestroyChildren(ListRoot->transform());
    Rows = nullptr;
    LastFullPage = -1;
    MyRankPending = true;
}

void RankingListWindow::SelectTab(int32_t category) {
    if (Category == category) return;
    // Set before the calls below: ShowTab draws from it, and ShowRows compares the answer with it,
    // so a late page of the old tab is thrown away.
    Category = category;
    ShowTab();
    HideMenu();
    ClearRows();
    Show(LoadingMark, true);
    if (auto session = GameGlobals::Session.Get()) session->SendPanelChoiceRequest(category, 0);
}

void RankingListWindow::ShowTab() {
    if (ScrollPreset) ScrollPreset->SendMessage("ResetScroll");
    // The size of Categories serves as "not found"; an unknown category then leaves tabs and
    // header as they are. The search is needed because 105 is absent: category 106 is tab 5, not
    // 6.
    size_t tab = Categories.size();
    for (size_t i = 0; i < Categories.size(); ++i)
        if (Categories[i] == Category) tab = i;
    if (tab == Categories.size()) return;
    for (size_t i = 0; i < TabSprites.size() && i < Categories.size(); ++i)
        if (TabSprites[i]) TabSprites[i]->SetSpriteName(std::string(i == tab ? SelectedTab : NormalTab));
    if (!HeaderSprite) return;
    // Categories 100 to 103 share the first header picture, while 104 and 106 have their own, each
    // with a matching width below.
    const size_t header = Category == 104 ? 1 : Category == 106 ? 2 : 0;
    HeaderSprite->SetSpriteName(std::string(HeaderSprites[header]));
    HeaderSprite->transform()->SetLocalScale(header == 1 ? engine::Vector3{65, 40, 1} : header == 2 ? engine::Vector3{98, 40, 1}
                                                                                                     : engine::Vector3{70, 40, 1});
}

// Acts as a toggle. With the menu closed, a tap on another player's name opens it; with it open, a
// tap on the same name only closes it and a tap on a different name moves it there. The player's
// own name never opens it and gives a notice instead.
void RankingListWindow::OnNameClicked(std::shared_ptr<LabelClickInfo> info) {
    if (!info) return;
    const bool own = info->Text == OwnName();
    if (MenuOpen == 0) {
        if (own) {
            GameGlobals::ShowNotice(OwnNameNotice);
            return;
        }
        MenuOpen = 1;
        OpenMenuAt(info->X, info->Y);
        SelectedName = info->Text;
        return;
    }
    // Has to come before the reopening below, since it hides the menu and sets MenuOpen to 0.
    // SelectedName survives it and is still there to compare.
    HideMenu();
    if (own) {
        GameGlobals::ShowNotice(OwnNameNotice);
        return;
    }
    if (info->Text != SelectedName) {
        OpenMenuAt(info->X, info->Y);
        MenuOpen = 1;
        SelectedName = info->Text;
    }
}

void RankingListWindow::OpenMenuAt(float x, float y) {
    if (!NameMenu) return;
    engine::Transform* t = NameMenu->transform();
    // The tap is a world position, so it is set first and read back as a local one, in which the
    // frame's size can be added. A 200 by 100 frame at local (10, 20) moves to (110, -30), right
    // of and below the tap. Without a frame the size is zero and only the depth changes.
    t->SetPosition({x, y, 0});
    const engine::Vector3 size = MenuFrame ? MenuFrame->transform()->localScale() : engine::Vector3{};
    const engine::Vector3 local = t->localPosition();
    t->SetLocalPosition({local.x + size.x / 2, local.y - size.y / 2, -10});
    NameMenu->SetActive(true);
}

// Closing the menu first means the manager gets HideMenu's 0x3000 before the action itself. The
// name is still in SelectedName, which HideMenu does not clear.
void RankingListWindow::PostWithName(int32_t kind, int32_t param) {
    HideMenu();
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(kind, Value::Text(SelectedName), param));
}

void RankingListWindow::ChatWithSelected() { PostWithName(0x0C04, -1); }
void RankingListWindow::InspectSelected() { PostWithName(0x0F03, 1); }
void RankingListWindow::NameActionSelected() { PostWithName(0x0202, -1); }

void RankingListWindow::HideMenu() {
    Show(NameMenu, false);
    MenuOpen = 0;
    // The manager takes no action on it; it carries nothing.
    GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x3000, EnvelopeData()));
}

// Does not hide the window itself: it posts the kind that window 8's request entry names, and the
// manager acts on it.
void RankingListWindow::Close() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x0801, EnvelopeData())); }

void RankingListWindow::PlayClick() { GameGlobals::PlayClickSound(); }
