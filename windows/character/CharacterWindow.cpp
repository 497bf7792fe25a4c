// The character window's start, per-frame step, stats view, badges row and bonus.
#include "windows/character/CharacterWindow.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "protocol/GameSession.h"
#include "ui/MainUiManager.h"
#include "ui/WindowCommand.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/widgets/CharacterValues.h"
#include "windows/character/CharacterWidgets.h"

namespace ct = character_texts;
namespace cv = character_values;

namespace {

using session_view::Session;
using session_view::Player;

// Adds to the current scale instead of setting it, so repeated calls build up and a negative step
// shrinks. There is no limit here; StepPulses compares the scale with its thresholds before it
// calls.
void Grow(const engine::Ref<engine::GameObject>& g, engine::Vector3 by) {
    if (!g) return;
    auto s = g->transform()->localScale();
    g->transform()->SetLocalScale({s.x + by.x, s.y + by.y, s.z + by.z});
}

// Overload for components. The inner call passes an exact Ref to GameObject, for which the plain
// function is preferred over this template, so it does not call itself.
template <class W>
void Grow(const engine::Ref<W>& w, engine::Vector3 by) {
    if (w) Grow(engine::Ref<engine::GameObject>(w->gameObject()), by);
}

// A missing widget reads as 0, which lets callers compare without a null test of their own.
template <class W>
float ScaleX(const engine::Ref<W>& w) {
    return w ? w->transform()->localScale().x : 0.0f;
}

// Sets an absolute scale, which ends a pulse on exact numbers whatever the added steps came to.
template <class W>
void SetScale(const engine::Ref<W>& w, engine::Vector3 s) {
    if (w) w->transform()->SetLocalScale(s);
}

}  // namespace

// Publishes the methods that can be called by text name. BuildItemIcons and RefreshStats are the
// names the queue routes use, so those two strings must stay in step with CharacterRoutes.cpp.
void CharacterWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Init", &CharacterWindow::Init);
    table.Add("RefreshStats", &CharacterWindow::RefreshStats);
    table.Add("ReleaseEffectSheets", &CharacterWindow::ReleaseEffectSheets);
    table.Add("ApplyStatsText", &CharacterWindow::ApplyStatsText);
    table.Add("ApplyValueText", &CharacterWindow::ApplyValueText);
    table.Add("ApplyLabelText", &CharacterWindow::ApplyLabelText);
    table.Add("ShowSubPanel", &CharacterWindow::ShowSubPanel);
    table.Add("RefillExpBar", &CharacterWindow::RefillExpBar);
    table.Add("OnExpBarFilled", &CharacterWindow::OnExpBarFilled);
    table.Add("HideSubPanel", &CharacterWindow::HideSubPanel);
    table.Add("OnCommandButtonA", &CharacterWindow::OnCommandButtonA);
    table.Add("OnCommandButtonB", &CharacterWindow::OnCommandButtonB);
    table.Add("OnCommandButtonC", &CharacterWindow::OnCommandButtonC);
    table.Add("OnConfirm", &CharacterWindow::OnConfirm);
    table.Add("OnCancelConfirm", &CharacterWindow::OnCancelConfirm);
    table.Add("OnTogglePanel", &CharacterWindow::OnTogglePanel);
    table.Add("OnCommandButtonD", &CharacterWindow::OnCommandButtonD);
    table.Add("OnCommandButtonE", &CharacterWindow::OnCommandButtonE);
    table.Add("OnPanelCommandButton", &CharacterWindow::OnPanelCommandButton);
    table.Add("OnClosePanelButton", &CharacterWindow::OnClosePanelButton);
    table.Add("OnCommandButtonF", &CharacterWindow::OnCommandButtonF);
    table.Add("OnInfoButton", &CharacterWindow::OnInfoButton);
    table.Add("OnCloseInfoButton", &CharacterWindow::OnCloseInfoButton);
    table.Add("BuildItemIcons", &CharacterWindow::BuildItemIcons);
    table.Add("OnIconReady", &CharacterWindow::OnIconReady);
    table.Add("OnIconReadyB", &CharacterWindow::OnIconReadyB);
    table.Add("OnBadgeClicked", &CharacterWindow::OnBadgeClicked);
    table.Add("OnEquipCellClicked", &CharacterWindow::OnEquipCellClicked);
    table.Add("OnPreviewCommand", &CharacterWindow::OnPreviewCommand);
    table.Add("KeepPreviewOnce", &CharacterWindow::KeepPreviewOnce);
    table.Add("ClosePreview", &CharacterWindow::ClosePreview);
    table.Add("OnEquipTab", &CharacterWindow::OnEquipTab);
    table.Add("OnSecondEquipPage", &CharacterWindow::OnSecondEquipPage);
    table.Add("OnSecondTab", &CharacterWindow::OnSecondTab);
    table.Add("OnThirdTab", &CharacterWindow::OnThirdTab);
    table.Add("OnCloseSubPages", &CharacterWindow::OnCloseSubPages);
    table.Add("OnCloseEquipPages", &CharacterWindow::OnCloseEquipPages);
    table.Add("OnCloseAllPages", &CharacterWindow::OnCloseAllPages);
    table.Add("SetSecondPageValues", &CharacterWindow::SetSecondPageValues);
    // The interface manager's name for the same text (feature 5, sub-command 1).
    table.Add("ApplyFlagsText", &CharacterWindow::SetSecondPageValues);
    table.Add("ApplyDetailText", &CharacterWindow::ApplyDetailText);
    table.Add("ShowNoticePopup", &CharacterWindow::ShowNoticePopup);
    table.Add("HideNoticePopup", &CharacterWindow::HideNoticePopup);
}

// ---------------------------------------------------------------- start

void CharacterWindow::Init() {
    // An owner set by the layout wins; the manager on the global UI root is only the fallback.
    // This comes before BindPreview because that call hands the owner on to the preview.
    if (!AtlasOwner && GameGlobals::UiRoot) AtlasOwner = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    character_widgets::BindPreview(*this);
    CollectIconCells();
    RefreshStats();
    BuildEquipIcons();
    BuildBadges();
    ShowSlotLevels();
    // ReleaseEffectSheets does nothing until this is set.
    FrameCache = WorldState::SheetCache;
    character_widgets::PrepareEffectCollider(*this);
    if (auto session = Session()) {
        // Sends 56 goods commands, one per number. Numbers below 10 get Pad in front so the digits
        // keep their width: 7 becomes prefix, Pad, 7, while 12 becomes prefix, 12. The joined text
        // must begin with a number that fits an int, because std::stoi throws otherwise.
        for (int i = 1; i <= 56; ++i) {
            const std::string text = std::string(ct::PrefetchPrefix) + (i < 10 ? std::string(ct::Pad) : "") + std::to_string(i);
            session->SendGoodsCommand(std::stoi(text), "");
        }
    }
    // Starting from the current power keeps Tick from counting up from an old value when the
    // window opens.
    if (auto player = Player()) ShownCount = cv::PowerValue(*player);
    SendOpenCommand(ct::OpenArgument);
    ShowProfessionMarks();
}

// With no session the command is dropped: nothing is queued and the caller is not told.
void CharacterWindow::SendOpenCommand(std::string_view argument) {
    if (auto session = Session()) session->SendTextCommand(ct::OpenWord, "", argument);
}

void CharacterWindow::SendSectionCommand(std::string_view argument) {
    if (auto session = Session()) session->SendTextCommand(ct::SectionWord, "", argument);
}

// ---------------------------------------------------------------- stats view

void CharacterWindow::WritePools(const InterPlayer& player) {
    // One routine serves both pools, called from RefreshStats and again from Tick on frames that
    // have a player. 150 of 600 sets the slider to 0.25; 700 of 600 is held at 1 while the text
    // still shows 700.
    auto pool = [](const engine::Ref<UILabel>& label, const engine::Ref<UISlider>& slider, int32_t value, int32_t maximum) {
        SetText(label, std::to_string(value) + std::string(ct::PoolSeparator) + std::to_string(maximum));
        // A maximum of 0 or less shows an empty pool rather than a slider at NaN.
        const float ratio = maximum > 0 ? std::clamp(static_cast<float>(value) / static_cast<float>(maximum), 0.0f, 1.0f) : 0.0f;
        if (slider) slider->SetValue(ratio);
    };
    pool(PoolALabel, PoolASlider, player.BarACurrent, player.BarAMax);
    pool(PoolBLabel, PoolBSlider, player.BarBCurrent, player.BarBMax);
}

void CharacterWindow::ReleaseEffectSheets() {
    if (!FrameCache) return;
    // Both ends are included, so nine keys are removed, from the prefix followed by 310002 to the
    // prefix followed by 310010.
    for (int32_t tier = 310002; tier <= 310010; ++tier) FrameCache->Remove(std::string(ct::EffectSheetPrefix) + std::to_string(tier));
}

// Rewrites the stats view from the player's present values; Init calls it, and so do the queue
// routes. Without a session or a player it returns early and the old texts stay. It also returns
// early near the end for a grade of 0 or less, so a step that must run for all players belongs
// above that test.
void CharacterWindow::RefreshStats() {
    auto session = Session();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return;
    SetText(NameLabel, player->Name.Get());
    SetText(ValueELabel, std::to_string(cv::ValueE(*player)));
    SetText(LevelLabel, std::to_string(player->Level.Get()));
    if (cv::LevelExtra(*player) >= 1)
        SetText(LevelExtraLabel, std::string(ct::LevelExtraPrefix) + std::to_string(cv::LevelExtra(*player)) + std::string(ct::LevelExtraSuffix));
    WritePools(*player);
    const auto ranges = cv::Ranges(*player);
    constexpr int kPairOrder[5] = {2, 3, 4, 0, 1};  // C, D, E, A, B
    for (size_t i = 0; i < RangeLabels.size() && i < 5; ++i) {
        // Values lie in twos, and the odd index is printed first. Label 0 takes pair 2 and shows
        // ranges[5], the separator, then ranges[4]; label 3 takes pair 0 and shows ranges[1], then
        // ranges[0].
        const int pair = kPairOrder[i];
        SetText(RangeLabels[i], std::to_string(ranges[static_cast<size_t>(pair * 2 + 1)]) + std::string(ct::RangeSeparator) +
                                    std::to_string(ranges[static_cast<size_t>(pair * 2)]));
    }
    const auto singles = cv::SingleStats(*player);
    for (size_t i = 0; i < StatLabels.size() && i < 3; ++i) SetText(StatLabels[i], std::to_string(singles[i]));
    // A count of 2 lights marks 0 and 1 and sets the rest to unlit. The index is cast to a signed
    // type so that a negative count would light none instead of turning into a huge unsigned
    // number.
    for (size_t i = 0; i < MarkSprites.size(); ++i)
        if (MarkSprites[i])
            MarkSprites[i]->SetSpriteName(std::string(static_cast<int32_t>(i) < cv::MarkCount(*player) ? ct::MarkLit : ct::MarkUnlit));
    // Ids 100 to 102 map to sprite entries 0 to 2; the range test guards the array index, and
    // another id leaves the sprite as it was.
    const int32_t profession = cv::Profession(*player);
    if (ProfessionSprite && profession >= 100 && profession <= 102)
        ProfessionSprite->SetSpriteName(std::string(ct::ProfessionSprites[static_cast<size_t>(profession - 100)]));
    SetText(PowerLabel, std::to_string(cv::PowerValue(*player)));
    // Tick writes this label too, with the running ShownCount, so the value set here lasts until
    // the next Tick.
    SetText(CountLabel, std::to_string(cv::PowerValue(*player)));

    std::shared_ptr<InterStatRecord> rank;
    {
        // The lock covers just the lookup. The shared pointer keeps the record alive after the
        // lock is released.
        std::lock_guard lock(player->Monitor());
        rank = player->BagItems.Get(-16);
    }
    SpecialGoodsId = rank ? rank->GoodsId.Get() : NoRankGoods;
    // Filled with the placeholder first, so that a missing record or template leaves no figures
    // from an earlier item.
    for (auto& label : ItemStatLabels) SetText(label, std::string(ct::Pad));
    if (rank) {
        // The session cannot be null here, since the player came from it. The templates have their
        // own monitor, taken after the player's has been released, so this method does not hold
        // both at once.
        auto templates = session->GetGoodsTemplates();
        std::shared_ptr<InterGoodsTemplate> goods;
        if (templates) {
            std::lock_guard lock(templates->Monitor());
            goods = templates->Get(rank->GoodsId);
        }
        if (goods) {
            const auto pairs = cv::PairsOf(*goods);
            for (size_t i = 0; i < 3 && i < ItemStatLabels.size(); ++i)
                SetText(ItemStatLabels[i], std::to_string(pairs.first[i]) + std::string(ct::ItemStatSeparator) + std::to_string(pairs.second[i]));
            if (ItemStatLabels.size() > 3) SetText(ItemStatLabels[3], std::to_string(pairs.f));
        }
    }
    RefreshDetailView();
    SetText(ValueDLabel, std::to_string(cv::ValueD(*player)));
    SetText(ValueCLabel, std::to_string(cv::ValueC(*player)));

    const int32_t grade = cv::TitleGrade(*player);
    // The main page's "Title" row names the grade, as the inspect sheet does.
    SetText(TitleGradeLabel, ct::TitleName(grade));
    if (grade <= 0) {
        SetText(TitleLabel, "");
        return;
    }
    // The colour and title tables are both indexed by grade minus 1. Grade 4 reads row 3, (29,
    // 191, 194), which becomes about (0.11, 0.75, 0.76) once divided by 255.
    const int32_t g = std::min(grade, 12);
    static constexpr uint8_t kColours[10][3] = {{255, 255, 255}, {118, 192, 69}, {88, 121, 190}, {29, 191, 194}, {151, 36, 140},
                                                {211, 227, 34},  {223, 99, 35},  {224, 30, 38},  {66, 255, 0},   {255, 162, 0}};
    if (g <= 10 && TitleLabel) {
        const auto& c = kColours[g - 1];
        TitleLabel->SetColor({c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1});
        TitleLabel->SetText(std::string(ct::Titles[static_cast<size_t>(g - 1)]));
    }
}

// Works out the bonus from the goods worn at position -16 and BonusTable, giving 0 whenever a
// piece of that is absent. Tick calls it on each frame, so it takes the player's lock that often.
int32_t CharacterWindow::ComputeBonus() const {
    auto player = Player();
    if (!player) return 0;
    std::shared_ptr<InterStatRecord> rank;
    {
        std::lock_guard lock(player->Monitor());
        rank = player->BagItems.Get(-16);
    }
    if (!rank || rank->GoodsId <= TopRankGoods) return 0;
    const int32_t id = rank->GoodsId;
    // Ids are grouped in fours from 80013: t is the group and k the step inside it, 1 to 4. Id
    // 80022 gives 9 / 4 = 2 and 9 % 4 + 1 = 2, so row 80003 must exist and the value is read from
    // row 80004.
    const int32_t t = (id - 80013) / 4;
    const int32_t k = (id - 80013) % 4 + 1;
    if (!BonusTable.count(80001 + t)) return 0;
    auto next = BonusTable.find(80002 + t);
    if (next == BonusTable.end()) return 0;
    auto value = next->second.find(std::string(ct::RequiredKey));
    // The division comes first and drops the remainder: a value of 253 at step 2 gives 50 * 2 =
    // 100, not 101.
    return value == next->second.end() ? 0 : (value->second / 5) * k;
}

// Shows or hides the tab that holds SpecialStatsAnchor, depending on whether the player has
// something at SectionPosition. The sprites are chosen before the tab is shown.
void CharacterWindow::ShowProfessionMarks() {
    auto player = Player();
    if (!player) return;
    bool special = false;
    {
        std::lock_guard lock(player->Monitor());
        special = player->BagItems.Contains(cv::SectionPosition);
    }
    engine::GameObject* tab = nullptr;
    // The anchor's parent is switched, not the anchor, so whatever else sits under that parent
    // goes with it.
    if (SpecialStatsAnchor && SpecialStatsAnchor->transform()->parent()) tab = SpecialStatsAnchor->transform()->parent()->gameObject();
    if (!special) {
        if (tab) tab->SetActive(false);
        return;
    }
    const int32_t profession = cv::Profession(*player);
    if (profession >= 100 && profession <= 102) {
        const auto k = static_cast<size_t>(profession - 100);
        for (auto& s : ProfessionSpritesA)
            if (s) s->SetSpriteName(std::string(ct::SectionSpritesA[k]));
        for (auto& s : ProfessionSpritesB)
            if (s) s->SetSpriteName(std::string(ct::SectionSpritesB[k]));
        for (size_t i = 0; i < ProfessionMarks.size(); ++i)
            if (ProfessionMarks[i]) ProfessionMarks[i]->SetActive(i == k);
    }
    // Has to follow the name changes above so that it works on the newly chosen sprites.
    for (auto* list : {&ProfessionSpritesA, &ProfessionSpritesB})
        for (auto& s : *list)
            if (s) s->MakePixelPerfect();
    if (tab) tab->SetActive(true);
}

// ---------------------------------------------------------------- per frame

void CharacterWindow::Tick() {
    // Without a player the power is taken as 0, and the shown count drops to it at once.
    auto player = Player();
    const int32_t power = player ? cv::PowerValue(*player) : 0;
    // The count rises by 1 a frame for about two seconds, then jumps to the real power. At 60
    // frames a second, going from 1000 to 5000 climbs to roughly 1120 before the jump. A fall in
    // power is shown immediately.
    if (power > ShownCount && CountClock < 2) {
        ++ShownCount;
        CountClock += engine::Time::deltaTime();
    } else {
        ShownCount = power;
        CountClock = 0;
    }
    const int32_t bonus = ComputeBonus();
    SetText(CountLabel, std::to_string(ShownCount));
    SetText(TotalLabel, std::to_string(ShownCount + bonus) + std::string(ct::TotalSeparator) + std::to_string(MaxValue));
    StepPulses();
    if (SecondClock < 1) {
        SecondClock += engine::Time::deltaTime();
    } else {
        SecondClock = 0;
        SetText(TotalLabel, std::to_string(power + bonus) + std::string(ct::TotalSeparator) + std::to_string(MaxValue));
    }
    // Opacity follows the widget's x position: 0 gives 1, 25 gives 0.5 and 50 gives 0.
    if (FadeWidget) FadeWidget->SetAlpha((50 - FadeWidget->transform()->localPosition().x) / 50);
    if (RevealPanel) {
        auto clip = RevealPanel->clipRange();
        // The width grows by 5 a frame up to RevealTarget, but a lowered target takes effect at
        // once. From 0, a target of 325 needs 65 frames.
        if (clip.z >= static_cast<float>(RevealTarget))
            clip.z = static_cast<float>(RevealTarget);
        else
            clip.z = std::min(clip.z + 5, static_cast<float>(RevealTarget));
        // The bar grows from its left end: the clip's centre follows half its width.
        clip.x = clip.z / 2;
        RevealPanel->SetClipRange(clip);
        // The label shows the target's share of a width of 650, not the moving width, so a target
        // of 325 reads 50% from the first frame. The result is capped at 100.
        SetText(RevealValueLabel, MaxValue > 0 ? std::to_string(std::min(RevealTarget * 100 / 650, 100)) + "%" : "");
    }
    StepTouchClosing();
    StepEffectFrames();
    if (player) WritePools(*player);
    // The clock advances only while the panel is active, so hiding the panel holds the countdown
    // where it is.
    if (CountdownPanel && CountdownPanel->activeSelf()) {
        if (RemainingSeconds > 0) {
            // Real time: a paused game (time scale 0) still counts down, and never divides by zero.
            CountdownClock += engine::Time::unscaledDeltaTime();
            if (CountdownClock >= 1) {
                CountdownClock = 0;
                --RemainingSeconds;
                ShowCountdown();
            }
        } else {
            for (auto& label : TimeLabels) SetText(label, std::string(ct::CountdownDone));
        }
    }
}

// Moves the scale pulses on by one step; Tick calls it once a frame, so their speed follows the
// frame rate. PulseFlags works in twos: 0 and 1 for pulse A, 2 and 3 for group B, 4 and 5 for
// group C. The even flag means growing and the odd one shrinking, and setting the even flag starts
// a pulse.
void CharacterWindow::StepPulses() {
    // Pulse A: the total and the count.
    if (PulseFlags[0]) {
        // From 20, the total reaches 30 after five steps of 2 and the flags switch on the sixth
        // call. The count starts nearer, at 24, gets there in three and then waits.
        if (ScaleX(TotalLabel) >= 30) {
            PulseFlags[0] = false;
            PulseFlags[1] = true;
        } else {
            Grow(TotalLabel, {2, 2, 0});
        }
        if (ScaleX(CountLabel) < 30) Grow(CountLabel, {2, 2, 0});
    } else if (PulseFlags[1]) {
        if (ScaleX(TotalLabel) <= 20) {
            // Both labels are put on their resting scales together, so neither is left part way
            // when the flag clears.
            SetScale(TotalLabel, {20, 20, 1});
            SetScale(CountLabel, {24, 24, 1});
            PulseFlags[1] = false;
        } else {
            Grow(TotalLabel, {-2, -2, 0});
        }
        if (ScaleX(CountLabel) <= 24)
            SetScale(CountLabel, {24, 24, 1});
        else
            Grow(CountLabel, {-2, -2, 0});
    }
    // The flags come in by reference, so changes land in PulseFlags. The first object's x scale
    // stands for the whole group; if that object is missing, the flags stay as they are.
    auto group = [](std::vector<engine::Ref<engine::GameObject>>& objects, bool& grow, bool& shrink, engine::Vector3 step, float top,
                    float bottom, engine::Vector3 rest) {
        if (objects.empty() || !objects[0]) return;
        const float x = objects[0]->transform()->localScale().x;
        if (grow) {
            if (x >= top) {
                grow = false;
                shrink = true;
            } else {
                for (auto& o : objects) Grow(o, step);
            }
        } else if (shrink) {
            if (x <= bottom) {
                // Steps such as 3.1 and 1.55 are not exact in floating point, so the resting scale
                // is written outright to keep small errors from adding up over many pulses.
                for (auto& o : objects)
                    if (o) o->transform()->SetLocalScale(rest);
                shrink = false;
            } else {
                for (auto& o : objects) Grow(o, {-step.x, -step.y, -step.z});
            }
        }
    };
    group(PulseGroupB, PulseFlags[2], PulseFlags[3], {3.1f, 2.9f, 0}, 62, 31, {31, 29, 0});
    // From 18, twelve steps of 1.5 reach 36; the thirteenth call turns the pulse round.
    group(PulseGroupC, PulseFlags[4], PulseFlags[5], {1.5f, 1.55f, 0}, 36, 18, {18, 21, 0});
}

void CharacterWindow::StepTouchClosing() {
    // The release is read once, so the preview and the popup judge the same input.
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (character_widgets::PreviewShown(*this) && PreviewAway.Due(released)) ClosePreview();
    if (PopupPanel && PopupPanel->activeSelf() && PopupAway.Due(released)) {
        PopupPanel->SetActive(false);
        PopupAway.Disarm();
    }
}

void CharacterWindow::ClosePreview() {
    // A one-time hold: it swallows a single close and is then spent. PreviewAway is left armed in
    // that case, so a later release can still close the preview.
    if (PreviewKeepOnce) {
        PreviewKeepOnce = false;
        return;
    }
    character_widgets::HidePreview(*this);
    PreviewAway.Disarm();
}

// ---------------------------------------------------------------- badges

void CharacterWindow::BuildBadges() {
    // The order of these additions matters, since the row is laid out by index in Badges. Ids 1 to
    // 9 stand for the fixed kinds, while a goods badge uses the goods id itself.
    auto player = Player();
    if (!player) return;
    if (cv::TitleGrade(*player) > 0) AddBadge(std::string(ct::BadgeTitle), 1);
    if (MainUiManager::PrivilegeSeconds > 0) AddBadge(std::string(ct::BadgeManager), 2);
    if (cv::BadgeCode(*player) == 1000) AddBadge(std::string(ct::BadgeCode), 3);
    const int32_t tier = cv::TierValue(*player);
    // The three bands do not overlap, so at most one tier badge is added: 250000 gives id 4,
    // 1000000 gives id 5, and below 100000 there is none.
    if (tier >= 100000 && tier < 1000000) AddBadge(std::string(ct::BadgeTiers[0]), 4);
    if (tier >= 1000000 && tier < 10000000) AddBadge(std::string(ct::BadgeTiers[1]), 5);
    if (tier >= 10000000) AddBadge(std::string(ct::BadgeTiers[2]), 6);
    const int32_t set = FullSetGrade();
    // Grade 6 picks BadgeSets[1] and id 8. The range test keeps out the -1 and 0 that FullSetGrade
    // returns when there is no full set.
    if (set >= 5 && set <= 7) AddBadge(std::string(ct::BadgeSets[static_cast<size_t>(set - 5)]), set + 2);
    int32_t first = 0;
    int32_t second = 0;
    {
        // The two ids are copied out so that the lock is not held while badges are added.
        std::lock_guard lock(player->Monitor());
        if (auto r = player->BagItems.Get(-10)) first = r->GoodsId;
        if (auto r = player->BagItems.Get(-11)) second = r->GoodsId;
    }
    auto goodsBadge = [](int32_t g) { return g >= 50103 && g <= 50111 && g != 50106; };
    if (goodsBadge(first)) AddBadge(std::to_string(first), first);
    // The same goods in both positions produce one badge, not two.
    if (goodsBadge(second) && second != first) AddBadge(std::to_string(second), second);
    // Badges stand 70.75 apart from the left: index 0 at x -365.45, index 2 at -223.95.
    for (size_t i = 0; i < Badges.size(); ++i)
        character_widgets::PlaceBadge(Badges[i], {-365.45f + 70.75f * static_cast<float>(i), -182.5f, -2});
}

// Returns the lowest grade among eleven worn positions, 0 if one is empty or ungraded, and -1
// without a player. Ten pieces at 7 and one at 5 give 5. The lock is held for the whole walk, so
// the set cannot change between positions for code that takes the same lock.
int32_t CharacterWindow::FullSetGrade() const {
    auto player = Player();
    if (!player) return -1;
    std::lock_guard lock(player->Monitor());
    int counted = 0;
    // Starting at 7 also makes 7 the highest result.
    int32_t lowest = 7;
    for (int32_t position : {-22, -20, -18, -14, -13, -12, -11, -10, -8, -6, -4}) {
        auto record = player->BagItems.Get(position);
        if (!record) continue;
        ++counted;
        bool graded = false;
        const int32_t grade = GemGrade(*record, graded);
        if (!graded) return 0;
        lowest = std::min(lowest, grade);
    }
    return counted == 11 ? lowest : 0;
}
