// The window's tabs and pages, and the second equipment page's sums (worn items plus the server's
// values of feature 5).
#include <array>
#include <mutex>
#include <string>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "protocol/GameSession.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/widgets/CharacterValues.h"
#include "windows/character/CharacterWindow.h"
#include "windows/widgets/ServerText.h"

namespace ct = character_texts;
namespace cv = character_values;
namespace st = server_text;

namespace {

// Switches the widget's whole game object, children included. A widget that is not set is skipped,
// so the page handlers need no checks of their own.
template <class W>
void Show(const engine::Ref<W>& w, bool shown) {
    if (w) w->gameObject()->SetActive(shown);
}
void Show(const engine::Ref<engine::GameObject>& g, bool shown) {
    if (g) g->SetActive(shown);
}

void Tab(const engine::Ref<UISprite>& sprite, bool selected) {
    if (!sprite) return;
    sprite->SetSpriteName(std::string(selected ? ct::TabSelected : ct::TabUnselected));
    // Has to follow the name change, since the size is taken from the sprite now selected.
    sprite->MakePixelPerfect();
}

}  // namespace

// Compares by reference, so exactly the tab passed in is drawn as selected. SpecialStatsAnchor
// serves as the third tab's sprite.
void CharacterWindow::SetTabs(const engine::Ref<UISprite>& selected) {
    for (auto* tab : {&TabSpriteA, &TabSpriteB, &SpecialStatsAnchor}) Tab(*tab, *tab == selected);
}

// HudHidden is recorded even when there is no display object to switch. OnDestroy relies on it to
// know whether the display has to be brought back.
void CharacterWindow::ShowHud(bool shown) {
    HudHidden = !shown;
    if (AtlasOwner && AtlasOwner->HudObject) AtlasOwner->HudObject->SetActive(shown);
}

// The frame's close and Escape take the window down without a page's close button: the heads-up
// display a tab hid comes back with the map (not after the map is left).
void CharacterWindow::OnDestroy() {
    if (HudHidden && WorldState::SceneReady) ShowHud(true);
}

// The counterpart of OnSecondEquipPage: both keep PageRootA open and switch the title, grade and
// page widgets the opposite way. Something added to one page usually needs its opposite in the
// other.
void CharacterWindow::OnEquipTab() {
    SetTabs(TabSpriteA);
    Show(TitleLabel, false);
    Show(ValueELabel, true);
    Show(PageAWidgetA, true);
    Show(TitleGradeLabel, true);
    Show(PageAWidgetB, true);
    EquipPageA = true;
    Show(PageRootA, true);
    Show(PageRootB, true);
    // The second page's sums stand in their own root: coming back from it, they go.
    Show(PageRootC, false);
    BuildEquipIcons();
    ShowSlotLevels();
    ShowHud(false);
}

// A page inside the equipment tab, not a tab of its own. Both tab sprites therefore go to
// unselected at a fixed size, and the heads-up display is left as the tab set it.
void CharacterWindow::OnSecondEquipPage() {
    for (auto* tab : {&TabSpriteA, &TabSpriteB})
        if (*tab) {
            (*tab)->SetSpriteName(std::string(ct::TabUnselected));
            (*tab)->transform()->SetLocalScale({170, 39, 1});
        }
    EquipPageA = false;
    // The sums are worked out again on every opening, so changed equipment shows up here.
    // SetSecondPageValues only stores the server's values and does not touch the labels.
    ShowSecondPageValues();
    Show(TitleLabel, true);
    Show(ValueELabel, false);
    Show(PageAWidgetA, false);
    Show(TitleGradeLabel, false);
    Show(PageAWidgetB, false);
    Show(PageRootA, true);
    Show(PageRootB, false);
    Show(PageRootD, false);
    Show(PageRootC, true);
    BuildEquipIcons();
}

void CharacterWindow::OnSecondTab() {
    SetTabs(TabSpriteB);
    EquipPageA = true;
    Show(PageRootD, true);
    ShowHud(false);
}

void CharacterWindow::OnThirdTab() {
    SetTabs(SpecialStatsAnchor);
    SendSectionCommand(ct::OpenArgument);
    EquipPageA = false;
    Show(CountdownPanel, true);
    ShowHud(false);
}

void CharacterWindow::OnCloseSubPages() {
    Show(PageRootC, false);
    Show(PageRootD, false);
    Show(CountdownPanel, false);
    // Also clears HudHidden, so OnDestroy has nothing left to restore.
    ShowHud(true);
}

// Unlike OnCloseSubPages, this takes down the equipment roots A and B and leaves PageRootD alone.
void CharacterWindow::OnCloseEquipPages() {
    Show(PageRootA, false);
    Show(PageRootB, false);
    Show(PageRootC, false);
    Show(CountdownPanel, false);
    ShowHud(true);
}

void CharacterWindow::OnCloseAllPages() {
    Show(PageRootA, false);
    Show(PageRootB, false);
    Show(PageRootC, false);
    Show(PageRootD, false);
    ShowHud(true);
}

// Keeps the first non-empty part before a '?' and splits it at '_': "?10_20?30" stores 10 and 20.
// Empty fields are dropped, so the fixed indexes in ShowSecondPageValues count non-empty fields. A
// text without content leaves the list empty, and the page then shows the worn items alone.
void CharacterWindow::SetSecondPageValues(std::string text) {
    SecondPageValues.clear();
    std::string head;
    for (auto& part : st::Split(text, '?'))
        if (!part.empty()) {
            head = part;
            break;
        }
    for (auto& value : st::Split(head, '_'))
        if (!value.empty()) SecondPageValues.push_back(value);
}

// Adds up five value pairs and the single value f over the worn items, then adds the server's
// values on top. Without a player the item part stays zero.
void CharacterWindow::ShowSecondPageValues() {
    std::array<int64_t, 5> first{};
    std::array<int64_t, 5> second{};
    int64_t f = 0;
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->GetPlayer() : nullptr;
    if (player) {
        auto templates = session->GetGoodsTemplates();
        // The worn records first, then their templates: the two locks are never held together.
        std::vector<std::shared_ptr<InterStatRecord>> worn;
        {
            std::lock_guard lock(player->Monitor());
            for (int32_t position : {-48, -46, -44, -42, -41, -40, -39, -38, -36, -32, -30})
                if (auto record = player->BagItems.Get(position)) worn.push_back(std::move(record));
        }
        for (const auto& record : worn) {
            if (!templates) break;
            std::shared_ptr<InterGoodsTemplate> goods;
            {
                std::lock_guard templateLock(templates->Monitor());
                goods = templates->Get(record->GoodsId);
            }
            // An item whose template is not known adds nothing, and the others still count.
            if (!goods) continue;
            const auto pairs = cv::PairsOf(*goods);
            for (size_t i = 0; i < 5; ++i) {
                first[i] += pairs.first[i];
                second[i] += pairs.second[i];
            }
            f += pairs.f;
        }
    }
    if (!SecondPageValues.empty()) {
        // A shorter list than the server's full one adds what it holds and skips the rest.
        auto entry = [this](size_t i, int64_t& value) {
            // On a missing index the target variable is not written, so its value may only be used
            // when this returns true.
            if (i >= SecondPageValues.size()) return false;
            value = st::ToInt(SecondPageValues[i]);
            return true;
        };
        int64_t v = 0;
        // One server value raises both sides of a pair by the same amount.
        if (entry(38, v)) first[1] += v, second[1] += v;
        if (entry(34, v)) f += v;
        if (entry(42, v)) first[0] += v, second[0] += v;
        int64_t a = 0;
        int64_t b = 0;
        // Both entries must be present, or neither is added.
        if (entry(52, a) && entry(46, b) && player) {
            const int32_t profession = cv::Profession(*player);
            if (profession >= 100 && profession <= 102) {
                // Professions 100, 101 and 102 map to pairs 2, 3 and 4. For profession 101 with
                // entries 30 and 12, both sides of pair 3 grow by 42.
                const auto k = static_cast<size_t>(2 + profession - 100);
                first[k] += a + b;
                second[k] += a + b;
            }
        }
    }
    constexpr size_t kOrder[5] = {2, 3, 4, 0, 1};  // C, D, E, A, B
    // The labels stand in a different order from the sums: label 0 shows pair 2 and label 3 shows
    // pair 0.
    for (size_t i = 0; i < 5 && i < SecondPageLabels.size(); ++i)
        if (SecondPageLabels[i])
            SecondPageLabels[i]->SetText(std::to_string(first[kOrder[i]]) + std::string(ct::PairSeparator) + std::to_string(second[kOrder[i]]));
    // The sixth label holds f, a single number, behind the same StepMark text that ChainOf looks
    // for in goods names.
    if (SecondPageLabels.size() > 5 && SecondPageLabels[5]) SecondPageLabels[5]->SetText(std::string(ct::StepMark) + std::to_string(f));
}
