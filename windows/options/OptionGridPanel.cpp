/*
 * Drives a grid of upgradable options for the player's page. Refresh copies levels, values and
 * bonuses out of the session tables; SelectOption requests the terms of one option, and ShowDetail
 * shows the reply and keeps Cost and RequiredCount for the later checks. An upgrade button sends
 * nothing itself: it checks the stock, sets a pending flag and starts the effect, and Update sends
 * the request once the effect time is over. A stopped batch comes back through ApplyResult, which
 * lowers BatchCount and opens the confirm dialog for the remaining steps.
 */
#include "windows/options/OptionGridPanel.h"

#include <mutex>
#include <optional>

#include "core/GameGlobals.h"
#include "platform/base/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Shader.h"
#include "platform/ui/UICheckbox.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "windows/options/EffectFader.h"
#include "windows/widgets/OptionPanelCommon.h"
#include "windows/widgets/PopupCommon.h"
#include "core/loading/CachedIcon.h"

namespace {

// Which of the record's twelve values (numbered 1 to 12 in record order) the shown value takes, in
// the order they are tried: the last positive one wins.
constexpr std::array<int, 12> ValueOrder{9, 10, 12, 11, 1, 2, 6, 5, 3, 4, 7, 8};

// The terms reply: value A, the cost, value B, the percentage and the required count.
constexpr std::string_view TermsValueA = PayloadKey::Key3470;
constexpr std::string_view TermsCost = PayloadKey::Shared1;
constexpr std::string_view TermsValueB = PayloadKey::Equip34C2D;
constexpr std::string_view TermsCount = PayloadKey::Equip34C2E;
constexpr std::string_view TermsPercent = PayloadKey::Equip34C2F;
// The batch result: the option id, the result code and the steps done.
constexpr std::string_view ResultOption = PayloadKey::Goods3FD7A;
constexpr std::string_view ResultCode = PayloadKey::Goods3FD7B;
constexpr std::string_view ResultSteps = PayloadKey::Goods3FD7C;
// The one result code ApplyResult acts on; a reply with another code changes nothing in the panel.
constexpr int32_t ResultStopped = 4;

// A plain copy of one record, so that Refresh can let go of the record table's lock before it
// locks the bonus tables and sets labels.
struct OptionRecord {
    int32_t id = 0;
    int32_t level = 0;
    // Slot n - 1 holds the record's value n, which Refresh reads from Field(3 + n): slot 0 comes
    // from Field(4), slot 11 from Field(15).
    std::array<int32_t, 12> values{};
};

// The hundreds digit of the option id picks the table, so id 203 reads the second one. Other
// hundreds give null, which StepBonus turns into a bonus of 0.
std::shared_ptr<KeyedTable> BonusTableOf(GameSession& session, int32_t hundred) {
    switch (hundred) {
        case 1: return session.Values3FD8A.Get();
        case 2: return session.Values3FD8B.Get();
        case 3: return session.Values3FD8C.Get();
        default: return nullptr;
    }
}

// The bonus of one level step of an option, read under the bonus tables' locks; 0 when any is missing.
int32_t StepBonus(const std::shared_ptr<KeyedTable>& table, int32_t optionId, int32_t step) {
    if (!table) return 0;
    // The inner table is fetched in a scope of its own, so the outer lock is released before the
    // inner one is taken and the two are never held together. The shared pointer keeps the inner
    // table alive in between.
    std::shared_ptr<KeyedTable> steps;
    {
        std::lock_guard lock(table->Monitor());
        steps = table->Get(Value::Int32(optionId)).AsTable();
    }
    if (!steps) return 0;
    std::lock_guard lock(steps->Monitor());
    const Value bonus = steps->Get(Value::Int32(step));
    return bonus.IsInteger() ? static_cast<int32_t>(bonus.AsInteger()) : 0;
}

}  // namespace

// Binds message names to methods. The strings are what senders address, so a renamed method has to
// keep its string or its senders must change too.
void OptionGridPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SelectOption", &OptionGridPanel::SelectOption);
    table.Add("Upgrade", &OptionGridPanel::Upgrade);
    table.Add("UpgradeTen", &OptionGridPanel::UpgradeTen);
    table.Add("ConfirmFirst", &OptionGridPanel::ConfirmFirst);
    table.Add("ConfirmSecond", &OptionGridPanel::ConfirmSecond);
    table.Add("CloseConfirm", &OptionGridPanel::CloseConfirm);
    table.Add("OnAutoItemToggled", &OptionGridPanel::OnAutoItemToggled);
    table.Add("Refresh", &OptionGridPanel::Refresh);
    table.Add("ShowDetail", &OptionGridPanel::ShowDetail);
    table.Add("ApplyResult", &OptionGridPanel::ApplyResult);
    table.Add("OnIconReady", &OptionGridPanel::OnIconReady);
}

void OptionGridPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<OptionGridPanel>("OptionGridPanel")
        .Field("levelLabels", &OptionGridPanel::LevelLabels)
        .Field("optionIcons", &OptionGridPanel::OptionIcons)
        .Field("optionNames", &OptionGridPanel::OptionNames)
        .Field("detailLabels", &OptionGridPanel::DetailLabels)
        .Field("detailWidgets", &OptionGridPanel::DetailWidgets)
        .Field("itemIcon", &OptionGridPanel::ItemIcon)
        .Field("hintObject", &OptionGridPanel::HintObject)
        .Field("effectRoot", &OptionGridPanel::EffectRoot)
        .Field("effectPrefab", &OptionGridPanel::EffectPrefab)
        .Field("burstPrefab", &OptionGridPanel::BurstPrefab)
        .Field("growthBar", &OptionGridPanel::GrowthBar)
        .Field("selectionMarker", &OptionGridPanel::SelectionMarker)
        .Field("fader", &OptionGridPanel::Fader)
        .Field("guideTargetA", &OptionGridPanel::GuideTargetA)
        .Field("guideTargetB", &OptionGridPanel::GuideTargetB)
        .Field("bonusLabel", &OptionGridPanel::BonusLabel)
        .Field("autoItemCheckbox", &OptionGridPanel::AutoItemCheckbox)
        .Field("confirmDialog", &OptionGridPanel::ConfirmDialog);
}

// The hundreds come from the page, the rest from k. On page 1 option 3 is 203, but option 11 is
// 212 and not 211, because ids ending in 11 are skipped. Refresh reverses this mapping, so both
// must change together.
int32_t OptionGridPanel::OptionId(int k) const { return k == 11 ? Page * 100 + 112 : Page * 100 + 100 + k; }

// Options 0, 1, 3, 4, 8 and 11 take a text that depends on the page and yield an empty one off
// pages 0 to 2; the others have a fixed text. ShowDetail repeats the list of page-bound options
// and must agree with this switch.
std::string_view OptionGridPanel::PrefixOf(int32_t page, int k) {
    const bool onPage = page >= 0 && page < 3;
    switch (k) {
        case 0: case 1: case 3: case 4: case 11: return onPage ? PagePrefixP1[static_cast<size_t>(page)] : std::string_view();
        case 8: return onPage ? PagePrefixP2[static_cast<size_t>(page)] : std::string_view();
        case 2: case 7: case 9: case 10: return PrefixQ;
        case 5: return PrefixR;
        case 6: return PrefixS;
        default: return {};
    }
}

// Builds the name from the value prefix by cutting it at its last " +". Options that share a name
// on the page are told apart by a numeral counting the ones before them: if just 0, 1, 3, 4 and 11
// share one, option 3 has two before it and gets "III". A name that occurs once gets no numeral.
std::string OptionGridPanel::OptionName(int32_t page, int k) {
    if (page < 0 || page >= 3 || k < 0 || k >= OptionCount) return {};
    auto stat = [page](int j) {
        std::string_view prefix = PrefixOf(page, j);
        return prefix.substr(0, prefix.rfind(" +"));
    };
    static constexpr std::string_view Numerals[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    int before = 0, all = 0;
    for (int j = 0; j < OptionCount; ++j)
        if (stat(j) == stat(k)) ++all, before += j < k ? 1 : 0;
    std::string name(stat(k));
    if (all > 1) name += " " + std::string(Numerals[before]);
    return name;
}

void OptionGridPanel::Start() {
    if (!IconShader) IconShader = engine::Shader::Find("Sprites/Default");
    // With -1 as the current option, the SelectOption(0) call below is not taken for a repeated
    // selection and does request the terms.
    ItemPosition = ItemGoodsId = CurrentOption = -1;
    if (ItemIcon) ItemIcon->SetMaterial(nullptr);
    if (EffectRoot) EffectRoot->gameObject()->SetActive(false);
    options::SetShown(HintObject, false);
    options::SetShown(ConfirmDialog, false);
    options::SetShown(SelectionMarker, false);
    EffectRunning = EffectDone = RestoreButtons = false;
    // The full width has to be read here, before StartEffect first shrinks the bar. Update grows
    // the bar by half this width per second.
    BarFullWidth = GrowthBar ? GrowthBar->transform()->localScale().x : 0.0f;
    BarHalfWidth = BarFullWidth / 2;
    // Refresh goes before the selection because SelectOption sends the option's level along with
    // its id.
    Refresh();
    SelectOption(0);
    if (AutoItemCheckbox) AutoItemCheckbox->startsChecked = false;
}

void OptionGridPanel::Refresh() {
    auto session = GameGlobals::Session.Get();
    if (!session) return;
    // Class codes 100 to 102 become pages 0 to 2. Without a player the page keeps its former
    // value.
    if (auto player = session->GetPlayer()) Page = player->PlayerClassCode - 100;
    // The options go by what they raise on the player's page.
    if (Page >= 0 && Page < 3)
        for (int k = 0; k < OptionCount && static_cast<size_t>(k) < OptionNames.size(); ++k)
            if (OptionNames[static_cast<size_t>(k)]) OptionNames[static_cast<size_t>(k)]->SetText(OptionName(Page, k));
    // The records are copied out under their table's lock; the bonus tables are read after it.
    std::vector<OptionRecord> records;
    if (auto table = session->GetEquipWindows()) {
        std::lock_guard lock(table->Monitor());
        for (const auto& [key, record] : *table) {
            if (!record) continue;
            OptionRecord r;
            r.id = record->Key;
            r.level = record->Value3;
            for (int n = 1; n <= 12; ++n) r.values[static_cast<size_t>(n - 1)] = *record->Field(3 + n);
            records.push_back(r);
        }
    }
    for (const OptionRecord& r : records) {
        int index = -1;
        // Strips the hundreds: 203 gives index 3 and 212 gives index 12, which becomes option 11
        // below. An id outside these ranges leaves -1 and is skipped.
        for (int32_t base : {100, 200, 300})
            if (r.id - base >= 0 && r.id - base <= 12) index = r.id - base;
        if (index < 0 || index == 11) continue;  // ids ending in 11 are never used
        const int k = index == 12 ? 11 : index;
        std::array<int32_t, 12> values{};
        // Rearranges the values into trial order, so slot 0 gets value 9 and the last slot gets
        // value 8, the one that wins whenever it is positive.
        for (size_t i = 0; i < ValueOrder.size(); ++i) values[i] = r.values[static_cast<size_t>(ValueOrder[i] - 1)];
        Levels[static_cast<size_t>(k)] = r.level;
        if (static_cast<size_t>(k) < LevelLabels.size() && LevelLabels[static_cast<size_t>(k)])
            LevelLabels[static_cast<size_t>(k)]->SetText(std::string(LevelPrefix) + std::to_string(r.level) + std::string(LevelSuffix));
        PickLastPositive(k, values);
        int32_t bonus = 0;
        // Each full ten levels adds one step's bonus: level 34 sums the steps 10, 20 and 30, while
        // level 9 has none.
        if (r.level >= 10) {
            auto table = BonusTableOf(*session, r.id / 100);
            for (int32_t j = 1; j <= r.level / 10; ++j) bonus += StepBonus(table, r.id, 10 * j);
        }
        Bonuses[static_cast<size_t>(k)] = bonus;
    }
}

// Later positive values overwrite earlier ones. With 5 in the first slot, 3 in the last and zeros
// between, 3 is shown; if none is positive, the stored value stays as it was.
void OptionGridPanel::PickLastPositive(int k, const std::array<int32_t, 12>& values) {
    if (k < 0 || k >= OptionCount) return;
    for (int32_t v : values)
        if (v > 0) ShownValues[static_cast<size_t>(k)] = v;
}

// Picking the current option again does nothing, not even a new request. A real change drops the
// chosen item first, so that an item picked for the former option is not sent with an upgrade of
// the new one.
void OptionGridPanel::SelectOption(int k) {
    if (k < 0 || k >= OptionCount || CurrentOption == k) return;
    if (AutoItemCheckbox) AutoItemCheckbox->SetChecked(false);
    ClearSelection();
    CurrentOption = k;
    if (auto session = GameGlobals::Session.Get()) session->SendEquipWindowSlotRequest(OptionId(k), Levels[static_cast<size_t>(k)]);
    if (SelectionMarker && static_cast<size_t>(k) < OptionIcons.size() && OptionIcons[static_cast<size_t>(k)]) {
        // The marker copies the local position of the icon's parent, 5 units lower, so it lines up
        // only if both are placed in the same parent space.
        const auto parent = OptionIcons[static_cast<size_t>(k)]->transform()->parent();
        const auto at = parent ? parent->localPosition() : engine::Vector3{};
        SelectionMarker->SetActive(true);
        SelectionMarker->transform()->SetLocalPosition({at.x, at.y - 5, -2});
    }
}

// Takes the terms reply. All five values are checked before anything is stored or shown, so an
// incomplete reply leaves the labels and the stored cost untouched.
void OptionGridPanel::ShowDetail(std::shared_ptr<KeyedTable> table) {
    if (!table) return;
    for (std::string_view key : {TermsValueA, TermsCost, TermsValueB, TermsCount, TermsPercent}) {
        if (!table->Get(key).IsInteger()) {
            engine::Debug::LogWarning("option grid: the upgrade terms lack a value; ignored");
            return;
        }
    }
    // With the box still ticked the item is picked afresh from the present bag, since the position
    // held from before may no longer have it.
    if (AutoItemCheckbox && AutoItemCheckbox->isChecked()) AutoSelectItem();
    const int32_t valueA = table->GetInt32(TermsValueA);
    const int32_t valueB = table->GetInt32(TermsValueB);
    const int32_t percent = table->GetInt32(TermsPercent);
    // Cost and RequiredCount outlive this call: Upgrade and BatchChecksPass compare the player's
    // currency and materials with them.
    Cost = table->GetInt32(TermsCost);
    RequiredCount = table->GetInt32(TermsCount);
    if (CurrentOption < 0) return;
    const size_t k = static_cast<size_t>(CurrentOption);
    auto setLabel = [this](size_t i, const std::string& text) {
        if (i < DetailLabels.size() && DetailLabels[i]) DetailLabels[i]->SetText(text);
    };
    if (k < OptionNames.size() && OptionNames[k]) setLabel(0, OptionNames[k]->text());
    setLabel(1, std::to_string(valueA));
    const bool pageBound = CurrentOption == 0 || CurrentOption == 1 || CurrentOption == 3 || CurrentOption == 4 || CurrentOption == 8 || CurrentOption == 11;
    // A page-bound option without a valid page would show a bare number with no prefix, so its
    // label is left alone.
    if (!pageBound || (Page >= 0 && Page < 3)) setLabel(2, std::string(PrefixOf(Page, CurrentOption)) + std::to_string(ShownValues[k]));
    setLabel(3, std::string(ValueBPrefix) + std::to_string(valueB));
    setLabel(4, std::to_string(Cost) + std::string(CostSuffix));
    setLabel(5, std::to_string(percent) + std::string(PercentSuffix));
    setLabel(6, std::to_string(RequiredCount) + std::string(CountSuffix));
    if (BonusLabel) BonusLabel->SetText(std::to_string(Bonuses[k]));
    if (!DetailWidgets.empty() && DetailWidgets[0] && k < OptionIcons.size() && OptionIcons[k]) {
        DetailWidgets[0]->SetMaterial(OptionIcons[k]->material());
        // Sprite icons carry their picture in the sprite name as well.
        auto* from = dynamic_cast<UISprite*>(OptionIcons[k].get());
        auto* to = dynamic_cast<UISprite*>(DetailWidgets[0].get());
        if (from && to) {
            to->SetAtlas(from->atlas());
            to->SetSpriteName(from->spriteName());
        }
    }
    if (DetailWidgets.size() > 1 && DetailWidgets[1]) {
        auto* t = DetailWidgets[1]->transform();
        const auto s = t->localScale();
        // The percentage scales the bar's full width, so 25 percent gives a quarter of
        // DetailBarWidth.
        t->SetLocalScale({DetailBarWidth * static_cast<float>(percent) / 100.0f, s.y, s.z});
    }
}

// Goes through the bag once. Materials are matched by template name and added up over their
// stacks, so stacks of 30 and 15 count as 45; for the protective item it is enough that one entry
// has its class.
OptionGridPanel::Stock OptionGridPanel::CountStock() const {
    Stock stock;
    for (const auto& entry : options::BagSnapshot()) {
        if (entry.ItemClass == ProtectiveItemClass) stock.protectiveItem = true;
        auto goods = options::FindTemplate(entry.GoodsId);
        if (goods && goods->Name.Get() == MaterialName) stock.materials += entry.Count;
    }
    return stock;
}

// Upgrade reports through this local event, whereas the batch buttons call
// GameGlobals::ShowNotice.
void OptionGridPanel::PopupNotice(std::string_view text) { pops::PostLocalEvent(0x1308, Value::Text(std::string(text))); }

// Checks level, materials and currency in that order and reports just the first that fails. The
// option must be below the player's level, so an option at 20 is refused to a level 20 player,
// while materials or currency exactly equal to the need are enough.
void OptionGridPanel::Upgrade() {
    GameGlobals::PlayClickSound();
    if (CurrentOption < 0) return;
    const Stock stock = CountStock();
    auto player = pops::Player();
    const int32_t level = player ? static_cast<int32_t>(player->Level) : 0;
    const int32_t currency = player ? static_cast<int32_t>(player->CurrencyA) : 0;
    if (Levels[static_cast<size_t>(CurrentOption)] >= level) {
        PopupNotice(NoticeLevel);
    } else if (stock.materials < RequiredCount) {
        PopupNotice(NoticeMaterial);
    } else if (currency >= Cost) {
        PendingUpgrade = true;
        StartEffect();
    } else {
        PopupNotice(NoticeCurrency);
    }
}

// The common gate of the three batch buttons, with the same limits as Upgrade. It compares against
// the amounts of the last terms reply as they are, not multiplied by the number of steps.
bool OptionGridPanel::BatchChecksPass(const Stock& stock) {
    auto player = pops::Player();
    const int32_t level = player ? static_cast<int32_t>(player->Level) : 0;
    const int32_t currency = player ? static_cast<int32_t>(player->CurrencyA) : 0;
    if (CurrentOption < 0) return false;
    if (Levels[static_cast<size_t>(CurrentOption)] >= level) {
        GameGlobals::ShowNotice(NoticeLevel);
        return false;
    }
    if (stock.materials < RequiredCount) {
        GameGlobals::ShowNotice(NoticeMaterial);
        return false;
    }
    if (currency < Cost) {
        GameGlobals::ShowNotice(NoticeCurrency);
        return false;
    }
    return true;
}

void OptionGridPanel::UpgradeTen() {
    const Stock stock = CountStock();
    const bool checked = AutoItemCheckbox && AutoItemCheckbox->isChecked();
    if (checked && !stock.protectiveItem) {
        GameGlobals::ShowNotice(NoticeNoCharm);
        return;
    }
    if (!BatchChecksPass(stock)) return;
    const std::string valueText = DetailLabels.size() > 1 && DetailLabels[1] ? DetailLabels[1]->text() : std::string();
    // Reads value A back from the label ShowDetail filled, so that label has to stay a plain
    // number. Above 40 with the box unticked the player is asked first: 41 opens the dialog, 40
    // starts the batch at once.
    const int64_t v = base::ParseInt(valueText, 0);
    if (v > 40 && !checked) {
        options::SetShown(ConfirmDialog, true);
        return;
    }
    PendingTen = true;
    StartEffect();
}

// The checks run again because bag and currency may have changed while the dialog was open. If
// they fail, the dialog stays up.
void OptionGridPanel::ConfirmFirst() {
    if (!BatchChecksPass(CountStock())) return;
    options::SetShown(ConfirmDialog, false);
    PendingFirst = true;
    StartEffect();
}

// Differs from ConfirmFirst in the flag it sets, and thereby in the request: SendBatchSecond
// passes 0 where SendBatchFirst passes 100.
void OptionGridPanel::ConfirmSecond() {
    if (!BatchChecksPass(CountStock())) return;
    options::SetShown(ConfirmDialog, false);
    PendingSecond = true;
    StartEffect();
}

void OptionGridPanel::CloseConfirm() { options::SetShown(ConfirmDialog, false); }

// Restarts the effect from the beginning, even when one is still running. Callers set their
// pending flag beforehand, and clearing EffectDone at the end holds that request back until the
// effect time has passed.
void OptionGridPanel::StartEffect() {
    if (EffectRoot) {
        EffectRoot->gameObject()->SetActive(true);
        EffectRoot->SetAlpha(1);
    }
    if (Fader) {
        Fader->SetEnabled(true);
        Fader->Mode = 1;
        // Equal start and target keep the effect fully visible. Update later recognises the target
        // of 1 and changes it to 0 to begin the fade.
        Fader->StartAlpha = Fader->TargetAlpha = 1.0f;
    }
    EffectTime = 0;
    if (GrowthBar) {
        const auto s = GrowthBar->transform()->localScale();
        // Update lets the bar grow only while it is narrower than its full width, so a bar left
        // full by the last effect must be shrunk first.
        GrowthBar->transform()->SetLocalScale({0.1f, s.y, s.z});
    }
    // An effect still fading out gives way to the new one.
    if (EffectInstance) engine::Object::Destroy(EffectInstance);
    EffectInstance.reset();
    EffectSprite.reset();
    if (EffectPrefab && EffectRoot) {
        EffectInstance = UILayoutClone(*EffectPrefab, EffectRoot->transform());
        if (EffectInstance) {
            EffectInstance->SetActive(true);
            EffectInstance->transform()->SetLocalScale({1, 1, 1});
            EffectInstance->transform()->SetLocalPosition({160, 60, 0});
            EffectSprite = EffectInstance->GetComponentInChildren<UISprite>(true);
        }
    }
    EffectRunning = true;
    EffectDone = false;
}

// The collliders sit on the icons' parents, not on the icons themselves; icons without a parent
// are passed over.
void OptionGridPanel::SetOptionCollidersEnabled(bool enabled) {
    for (const auto& icon : OptionIcons) {
        engine::Ref<engine::Transform> parent = icon ? icon->transform()->parent() : engine::Ref<engine::Transform>();
        if (!parent) continue;
        if (auto collider = parent->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(enabled);
    }
}

void OptionGridPanel::SetHostTabsEnabled(bool enabled) {
    if (Host) Host->SendMessage("SetTabButtonsEnabled", enabled);
}

// Advances the effect, then gives the buttons back, then sends what is pending. The order lets an
// effect that ends in this frame restore the buttons in the same frame.
void OptionGridPanel::Update() {
    if (EffectRunning) {
        SetOptionCollidersEnabled(false);
        SetHostTabsEnabled(false);
        EffectTime += engine::Time::deltaTime();
        if (GrowthBar) {
            auto* t = GrowthBar->transform();
            const auto s = t->localScale();
            // Width follows time: with a full width of 200 the bar is at 150 after 1.5 seconds.
            // Once it has reached or passed 200, the next frame sets it to exactly 200.
            t->SetLocalScale({s.x < BarFullWidth ? EffectTime * BarHalfWidth : BarFullWidth, s.y, s.z});
        }
        // The burst is tied to one animation frame of the effect sprite. The former burst is
        // destroyed before a new one is cloned, so there is one at a time.
        if (EffectSprite && EffectSprite->spriteName() == EffectFrameName && BurstPrefab && EffectRoot) {
            if (BurstInstance) engine::Object::Destroy(BurstInstance);
            BurstInstance = UILayoutClone(*BurstPrefab, EffectRoot->transform());
            if (BurstInstance) {
                BurstInstance->SetActive(true);
                BurstInstance->transform()->SetLocalPosition({0, 50, -10});
                BurstInstance->transform()->SetLocalScale({1, 1, 1});
            }
        }
        if (EffectTime > EffectSeconds) {
            // From here the pending request may go out, in this same call, while the picture is
            // still fading. StopEffect follows when the alpha has dropped to 0.01, or at once when
            // there is no EffectRoot.
            EffectDone = true;
            if (Fader) {
                Fader->Mode = 0;
                if (Fader->TargetAlpha == 1.0f) Fader->TargetAlpha = 0;
            }
            if (!EffectRoot || EffectRoot->alpha() <= 0.01f) StopEffect();
        }
    }
    // RestoreButtons makes this happen once per stopped effect, so the colliders and host tabs are
    // not switched on again in every idle frame.
    if (!EffectRunning && RestoreButtons) {
        RestoreButtons = false;
        SetOptionCollidersEnabled(true);
        SetHostTabsEnabled(true);
    }
    // EffectDone stays true until the next StartEffect, so it is the clearing of each flag before
    // its send that limits a request to one sending.
    if (!EffectDone) return;
    if (PendingUpgrade) {
        PendingUpgrade = false;
        SendUpgrade();
    }
    if (PendingTen) {
        PendingTen = false;
        SendBatchTen();
    }
    if (PendingFirst) {
        PendingFirst = false;
        SendBatchFirst();
    }
    if (PendingSecond) {
        PendingSecond = false;
        SendBatchSecond();
    }
}

// Removes the clones and hides the root. It also sets EffectDone, so a pending request is still
// sent by the next pass through Update if the effect is stopped early. The result is always true.
bool OptionGridPanel::StopEffect() {
    if (EffectInstance) engine::Object::Destroy(EffectInstance);
    if (BurstInstance) engine::Object::Destroy(BurstInstance);
    EffectInstance.reset();
    BurstInstance.reset();
    EffectSprite.reset();
    if (EffectRoot) EffectRoot->gameObject()->SetActive(false);
    EffectRunning = false;
    RestoreButtons = true;
    EffectDone = true;
    return true;
}

// ItemPosition is -1 when no item is chosen, and it is sent as such.
void OptionGridPanel::SendUpgrade() {
    auto session = GameGlobals::Session.Get();
    if (session && CurrentOption >= 0) session->SendEquipWindowRequest(OptionId(CurrentOption), ItemPosition);
}

// Always asks for 10 steps and does not use BatchCount. The ticked box is sent as 100 in the
// second argument, an unticked one as 0; the item's position is not sent.
void OptionGridPanel::SendBatchTen() {
    auto session = GameGlobals::Session.Get();
    const int32_t itemFlag = AutoItemCheckbox && AutoItemCheckbox->isChecked() ? 100 : 0;
    if (session && CurrentOption >= 0) session->SendEquipWindowEightValues(OptionId(CurrentOption), itemFlag, 0, 10, 0, 0, 0, 0);
}

// Sends the steps still left in BatchCount, with 100 in the third argument.
void OptionGridPanel::SendBatchFirst() {
    options::SetShown(ConfirmDialog, false);
    auto session = GameGlobals::Session.Get();
    if (session && CurrentOption >= 0) session->SendEquipWindowEightValues(OptionId(CurrentOption), 0, 100, BatchCount, 0, 0, 0, 0);
}

void OptionGridPanel::SendBatchSecond() {
    options::SetShown(ConfirmDialog, false);
    auto session = GameGlobals::Session.Get();
    if (session && CurrentOption >= 0) session->SendEquipWindowEightValues(OptionId(CurrentOption), 0, 0, BatchCount, 0, 0, 0, 0);
}

// Handles a batch that stopped before its end. A reply lacking one of the three values is ignored
// as a whole.
void OptionGridPanel::ApplyResult(std::shared_ptr<IntegerTable> table) {
    if (!table) return;
    if (!table->Contains(ResultOption) || !table->Contains(ResultCode) || !table->Contains(ResultSteps)) {
        engine::Debug::LogWarning("option grid: the batch result lacks a value; ignored");
        return;
    }
    if (table->Get(ResultCode) != ResultStopped) return;
    if (AutoItemCheckbox) AutoItemCheckbox->SetChecked(false);
    ClearSelection();
    // Only the remainder is offered again: from a count of 10 with 4 steps done, the dialog's next
    // request asks for 6.
    BatchCount -= table->Get(ResultSteps);
    options::SetShown(ConfirmDialog, true);
}

// Resets goods id and position together, as they describe the same bag item, and empties the icon.
void OptionGridPanel::ClearSelection() {
    ItemGoodsId = ItemPosition = -1;
    if (ItemIcon) {
        ItemIcon->SetMainTexture(nullptr);
        ItemIcon->SetMaterial(nullptr);
    }
}

// Takes the first bag entry of the protective class. If there is none, the player gets a notice
// and the box is unticked, so the box does not stay on without an item behind it.
void OptionGridPanel::AutoSelectItem() {
    std::optional<options::BagEntry> chosen;
    for (const auto& entry : options::BagSnapshot())
        if (entry.ItemClass == ProtectiveItemClass) {
            chosen = entry;
            break;
        }
    if (!chosen) {
        GameGlobals::ShowNotice(NoticeNoCharm);
        if (AutoItemCheckbox) AutoItemCheckbox->SetChecked(false);
        return;
    }
    // The choice is stored before the icon is looked up, so it holds even when the template or
    // picture is not there yet.
    ItemGoodsId = chosen->GoodsId;
    ItemPosition = chosen->Position;
    auto goods = options::FindTemplate(ItemGoodsId);
    if (!goods || !ItemIcon) return;
    bool loaded = false;
    auto material = cached_icon::Material(IconShader, options::IconKey(goods->IconId), IconRequester, &loaded);
    // A picture that is not loaded yet is left out here and set by OnIconReady when its key
    // arrives.
    if (loaded) ItemIcon->SetMaterial(material);
}

void OptionGridPanel::OnAutoItemToggled(bool checked) {
    if (checked)
        AutoSelectItem();
    else
        ClearSelection();
}

void OptionGridPanel::OnIconReady(std::string key) {
    auto goods = options::FindTemplate(ItemGoodsId);
    // The key is compared with the item chosen now, so a picture arriving late for an earlier
    // choice does not replace the current icon.
    if (!goods || !ItemIcon || options::IconKey(goods->IconId) != key) return;
    bool loaded = false;
    auto material = cached_icon::Material(IconShader, key, IconRequester, &loaded);
    if (loaded) ItemIcon->SetMaterial(material);
}
