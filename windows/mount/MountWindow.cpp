/*
 * Shows the owned mounts as a list and the ridden one in a fixed cell, and keeps both in step with
 * the session's mount state. Open parses the owned ids into Owned and Names, makes the cells, and
 * lets LayoutCurrent build ridden_, on which the experience bar, the stars and the comparison
 * depend. SelectMount then sets ShownNumber and the flags that Update reads to load and animate
 * the picture. Commands go out as text through the session; their results come back as messages
 * that call RefreshCurrent, RemoveEntry, OnMountUpdate or the status texts. Fades, delays and the
 * bar run as coroutines across frames, so they test their widgets before use.
 */
#include "windows/mount/MountWindow.h"

#include <cmath>
#include <mutex>
#include <vector>

#include "core/GameGlobals.h"
#include "core/loading/FrameSheets.h"
#include "core/map/WorldState.h"
#include "data/FrameSheet.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UIGrid.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/StatNames.h"
#include "scene/MapInfoValues.h"
#include "scene/SceneController.h"
#include "tween/TweenEngine.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/Templates.h"
#include "windows/mount/FrameBlinkAnimator.h"
#include "windows/mount/MountListCell.h"
#include "windows/widgets/MountValues.h"
#include "windows/widgets/PackagedPrefabs.h"

namespace {

// The colour of a star not yet reached; ColourStars paints the reached ones white.
constexpr engine::Color kGrey{45.0f / 255, 45.0f / 255, 45.0f / 255, 1};
constexpr engine::Vector3 kEffectPosition{-40, 288, -5};
constexpr engine::Vector3 kEffectScale{1.5f, 1.5f, 1};
constexpr engine::Vector3 kEffectDepth{0, 0, -1};
// SendCommandB and RestoreButtonLater set scale and sprite name together, because the two looks of
// the button differ in width (112 against 154) but not in height.
constexpr engine::Vector3 kButtonPressedScale{112, 29, 1};
constexpr engine::Vector3 kButtonNormalScale{154, 29, 1};

// Reads a list that the layout fills, which may hold fewer entries than the code asks for. An
// index past the end yields an empty T, so At(Arrows, 4) on a list of three gives an empty
// reference, which Show ignores.
template <class T>
T At(const std::vector<T>& list, size_t i) {
    return i < list.size() ? list[i] : T{};
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

std::string Num(int64_t v) { return std::to_string(v); }

// AnimateModel looks this name up in the shared placeholder collection. If the two constants drift
// apart the build stops here, before a wrong name can reach the picture.
static_assert(MountWindow::PlaceholderSprite == SceneController::EffectIdleSprite, "the placeholder is a shared sprite");

}  // namespace

// Messages arrive by name, so a method missing from this table cannot be reached by its string.
// RebuildView is bound to the variant that takes the status text. The last two entries are private
// steps whose names ShowCountEffect and ShowCountEffectStep hand to Invoke.
void MountWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &MountWindow::Open);
    table.Add("ReleaseSheets", &MountWindow::ReleaseSheets);
    table.Add("RebuildView", &MountWindow::RebuildViewText);
    table.Add("ShowCountEffect", &MountWindow::ShowCountEffect);
    table.Add("RefreshCurrent", &MountWindow::RefreshCurrent);
    table.Add("RemoveEntry", &MountWindow::RemoveEntry);
    table.Add("OnMountUpdate", &MountWindow::OnMountUpdate);
    table.Add("SendCommandA", &MountWindow::SendCommandA);
    table.Add("SendCommandB", &MountWindow::SendCommandB);
    table.Add("SendCommandC", &MountWindow::SendCommandC);
    table.Add("ToggleRide", &MountWindow::ToggleRide);
    table.Add("OnClose", &MountWindow::OnClose);
    table.Add("SelectMount", &MountWindow::SelectMount);
    table.Add("ShowCountEffectStep", &MountWindow::ShowCountEffectStep);
    table.Add("HideCountEffect", &MountWindow::HideCountEffect);
}

// Each string is the key under which the layout fills the member, so a key renamed here must be
// renamed in the layout too. Model has no key, because Awake puts it on ModelObject.
void MountWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<MountWindow>("MountWindow")
        .Field("cellTemplate", &MountWindow::CellTemplate)
        .Field("grid", &MountWindow::Grid)
        .Field("scroll", &MountWindow::Scroll)
        .Field("scrollObject", &MountWindow::ScrollObject)
        .Field("currentCell", &MountWindow::CurrentCell)
        .Field("currentLabels", &MountWindow::CurrentLabels)
        .Field("compareLabels", &MountWindow::CompareLabels)
        .Field("compareHeading", &MountWindow::CompareHeading)
        .Field("arrows", &MountWindow::Arrows)
        .Field("professionTitles", &MountWindow::ProfessionTitles)
        .Field("panel1", &MountWindow::Panel1)
        .Field("panel2", &MountWindow::Panel2)
        .Field("panel1Labels", &MountWindow::Panel1Labels)
        .Field("panel2Label", &MountWindow::Panel2Label)
        .Field("experienceBar", &MountWindow::ExperienceBar)
        .Field("experienceLabel", &MountWindow::ExperienceLabel)
        .Field("stars", &MountWindow::Stars)
        .Field("selectionFrame", &MountWindow::SelectionFrame)
        .Field("riddenMarker", &MountWindow::RiddenMarker)
        .Field("notRiddenMarker", &MountWindow::NotRiddenMarker)
        .Field("requirementLabel", &MountWindow::RequirementLabel)
        .Field("lockSprite", &MountWindow::LockSprite)
        .Field("titleSprite", &MountWindow::TitleSprite)
        .Field("nameSprite", &MountWindow::NameSprite)
        .Field("modelObject", &MountWindow::ModelObject)
        .Field("modelSpinner", &MountWindow::ModelSpinner)
        .Field("countLabel", &MountWindow::CountLabel)
        .Field("countEffect", &MountWindow::CountEffect)
        .Field("rideWidget1", &MountWindow::RideWidget1)
        .Field("rideWidget2", &MountWindow::RideWidget2)
        .Field("rideLabel", &MountWindow::RideLabel)
        .Field("buttonB", &MountWindow::ButtonB)
        .Field("blinkers", &MountWindow::Blinkers)
        .Field("levelUpPlace", &MountWindow::LevelUpPlace)
        .Field("audio", &MountWindow::Audio)
        .Requires({"Content/List/Grid", "Content/Templates/Cell", "Content/Current/Cell", "Content/Compare/Values",
                   "Content/Status/Panel1", "Content/Status/Panel2", "Content/Experience/Bar", "Content/Picture/Stage/Model",
                   "Content/Ride/Off", "Content/Ride/On", "Content/Commands/B/Bg"});
}

// A sprite already on the object is reused, and one is added only when there is none. Without
// Model, AnimateModel returns at once and the picture stays empty.
void MountWindow::Awake() {
    if (ModelObject && !Model) {
        Model = ModelObject->GetComponent<tk2dSprite>();
        if (!Model) Model = ModelObject->AddComponent<tk2dSprite>();
    }
}

// The key holds the player's name, so each character on the device keeps its own ride switch: a
// player named Ann gets ride_Ann.
std::string MountWindow::PreferenceKey(const std::string& playerName) { return std::string(RidePreferencePrefix) + playerName; }

std::shared_ptr<InterMountState> MountWindow::State() const {
    auto player = session_view::Player();
    return player ? player->Mount.Get() : nullptr;
}

// The table's monitor is held for the lookup alone. The shared pointer keeps the template alive
// after the lock is released. Null means there is no session, no table or no such template yet.
std::shared_ptr<InterMountTemplate> MountWindow::FindTemplate(int32_t id) const {
    auto session = session_view::Session();
    auto table = session ? session->GetMountTemplates() : nullptr;
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(id);
}

// The pointer refers to a member that the next BuildCurrentData overwrites, so callers should read
// it at once and not keep it.
const MountData* MountWindow::Ridden() const { return hasRidden_ ? &ridden_ : nullptr; }

// Without a mount state the number is -1, which is also the first value of ShownNumber;
// SelectMount then returns without selecting anything.
int32_t MountWindow::RiddenNumber() const {
    auto state = State();
    return state ? mount_values::RiddenNumber(*state) : -1;
}

// ---- Opening

void MountWindow::Open(std::string ownedList) {
    // Both shared resources are taken before anything is selected, since AnimateModel needs the
    // placeholder collection to draw at all and the sheet cache to get past it.
    Sheets = WorldState::SheetCache;
    PlaceholderCollection = WorldState::PlaceholderCollection;
    ParseOwnedList(ownedList);
    // Owned is a map, so the cells are made in rising order of mount number.
    for (const auto& [number, data] : Owned) AddListCell(number);
    // This has to come before RefreshExperience, which reads the ridden_ built here, and before
    // ScrollOnlyWhenLong, because it adds the fixed cell to Cells.
    LayoutCurrent(true);
    RepositionGrid();
    StartCoroutine(SelectCurrentLater());
    RefreshExperience();
    ScrollOnlyWhenLong();
    auto session = session_view::Session();
    // Asks for the template NextStageStep above the ridden one, so that it can be in the table
    // when a later comparison looks for the next step.
    if (auto state = State(); state && session) session->SendMountRequest(state->TemplateId + mount_values::NextStageStep);
    // The ride switch shows the player's preference, unless the map forbids riding.
    auto player = session_view::Player();
    const int preference = player ? engine::PlayerPrefs::GetInt(PreferenceKey(player->Name.Get()), 0) : 0;
    auto map = session_view::CurrentMap();
    const bool forbidden = map && map_info_values::RidingForbidden(*map) == 1;
    // A forbidden map only changes what is shown; the stored preference stays as it is. With
    // preference 1 on such a map, widget 1 is visible and the caption is Ride.
    const bool on = preference != 0 && !forbidden;
    if (RideWidget2) RideWidget2->SetAlpha(on ? 1.0f : 0.0f);
    if (RideWidget1) RideWidget1->SetAlpha(on ? 0.0f : 1.0f);
    SetText(RideLabel, std::string(on ? DismountCaption : RideCaption));
    // The switch starts where the stored preference is, so that its first press turns the look it shows.
    HeroRideOff = preference == 0;
}

// Adds the listed mounts to Owned and Names, without clearing what is there. Entries are keyed by
// the mount number from the template, not by the id in the text. For 12_0_15 with only 12 in the
// table, 12 is stored, 0 is skipped and 15 is requested; 15 gets no cell from this pass.
void MountWindow::ParseOwnedList(const std::string& text) {
    auto session = session_view::Session();
    auto table = session ? session->GetMountTemplates() : nullptr;
    auto player = session_view::Player();
    const int32_t profession = player ? mount_values::Profession(*player) : 0;
    std::vector<int32_t> missing;
    for (const std::string& item : server_text::Split(server_text::Head(text, '?'), '_')) {
        const int32_t id = server_text::ToInt(item);
        if (id == 0) continue;
        std::shared_ptr<InterMountTemplate> found;
        if (table) {
            // The lock ends with this block, before the template is read and before any request is
            // sent.
            std::lock_guard lock(table->Monitor());
            found = table->Get(id);
        }
        if (found) {
            MountData data = MountData::FromTemplate(id, *found, profession);
            Owned[data.number] = data;
            Names[data.number] = found->Name.Get();
        } else {
            missing.push_back(id);
        }
    }
    // The answers fill the template table; the window does not wait for them.
    if (session)
        for (int32_t id : missing) session->SendMountRequest(id);
}

// The flag is cleared first, so every early return leaves the window with no ridden mount instead
// of the data of the last one. It is set again only once ridden_ and its name are complete.
void MountWindow::BuildCurrentData() {
    hasRidden_ = false;
    auto state = State();
    if (!state) return;
    auto t = FindTemplate(state->TemplateId);
    if (!t) return;
    auto player = session_view::Player();
    ridden_ = MountData::ForRidden(*state, *t, player ? mount_values::Profession(*player) : 0);
    Names[ridden_.number] = t->Name.Get();
    hasRidden_ = true;
}

void MountWindow::ShowRange(const engine::Ref<UILabel>& label, int32_t min, int32_t max) const {
    SetText(label, Num(min) + std::string(Separator) + Num(max));
}

// Rebuilds ridden_ from the session before showing it. When the state or its template is missing
// it returns early, and the labels keep their last texts.
void MountWindow::LayoutCurrent(bool) {
    BuildCurrentData();
    if (!hasRidden_) return;
    const MountData& c = ridden_;
    SetText(At(CurrentLabels, 0), Num(c.first));
    ShowRange(At(CurrentLabels, 1), c.secondMin, c.secondMax);
    ShowRange(At(CurrentLabels, 2), c.thirdMin, c.thirdMax);
    ShowRange(At(CurrentLabels, 3), c.professionMin, c.professionMax);
    SetText(At(CurrentLabels, 4), Num(c.fourth));
    auto player = session_view::Player();
    const int p = mount_values::ProfessionIndex(player ? mount_values::Profession(*player) : 0);
    // A negative index means that no range belongs to the profession, and the titles stay as they
    // are. The test must come before the cast, which would turn -1 into a huge index.
    if (p >= 0)
        for (auto& title : ProfessionTitles) SetText(title, std::string(stat_names::ProfessionRanges[static_cast<size_t>(p)]));
    if (CurrentCell) {
        CurrentCell->Set(engine::Ref<MountWindow>(this), c.number, NameOf(c.number));
        // Registering the fixed cell under the ridden number lets SelectMount find it and put the
        // selection frame there, as it does for a list cell.
        Cells[c.number] = engine::Ref<engine::GameObject>(CurrentCell->gameObject());
    }
    ColourStars();
}

// Places one cell under the grid but does not arrange it; RepositionGrid does that once for the
// whole list. The number goes into the cell's object name, for example Mount3.
void MountWindow::AddListCell(int32_t number) {
    if (!Grid) return;
    auto cell = templates::Place(CellTemplate, Grid->transform(), {0, 0, 0});
    if (!cell) return;
    cell->SetName(std::string(CellNamePrefix) + std::to_string(number));
    if (auto component = cell->GetComponent<MountListCell>()) component->Set(engine::Ref<MountWindow>(this), number, NameOf(number));
    Cells[number] = cell;
}

std::string MountWindow::NameOf(int32_t number) const {
    auto it = Names.find(number);
    return it != Names.end() ? it->second : std::string();
}

void MountWindow::ScrollOnlyWhenLong() {
    // Cells also counts the ridden mount's fixed cell once LayoutCurrent has registered it.
    if (Cells.size() > 3) return;
    if (Scroll) Scroll->SetEnabled(false);
    // Its drag area goes with it: a list that does not scroll takes no press of its own.
    if (auto drag = Scroll ? Scroll->GetComponent<engine::Collider>() : engine::Ref<engine::Collider>()) drag->SetEnabled(false);
    Show(ScrollObject, false);
}

void MountWindow::RepositionGrid() {
    if (Grid) Grid->Reposition();
}

engine::Coroutine MountWindow::SelectCurrentLater() {
    // SelectMount copies the cell's local position to the selection frame, so it has to run after
    // the grid has been laid out. The ridden number is read after the wait and is thus the current
    // one.
    co_await engine::WaitForSeconds{SelectDelay};
    SelectMount(RiddenNumber());
}

// ---- Selection and comparison

void MountWindow::SelectMount(int32_t number) {
    // Selecting the shown mount again does nothing, which also keeps its picture from reloading.
    // For new values on the same mount, RefreshCurrent calls ShowComparison directly.
    if (number == ShownNumber) return;
    const int32_t ridden = RiddenNumber();
    if (number == ridden) {
        Show(RiddenMarker, true);
        Show(NotRiddenMarker, false);
    } else {
        Show(RiddenMarker, false);
        Show(NotRiddenMarker, true);
        // Only an owned entry carries its experience need. For any other number the label keeps
        // its previous text.
        if (auto it = Owned.find(number); it != Owned.end()) {
            const auto needed = static_cast<uint32_t>(it->second.experienceNeeded);
            SetText(RequirementLabel, std::string(RequirementPrefix) + std::to_string(needed));
        }
    }
    if (LockSprite) {
        // Mounts up to and including the ridden number get the open lock. When 3 is ridden, 2 and
        // 3 are open and 4 is closed.
        LockSprite->SetSpriteName(std::string(number <= ridden ? OpenLockSprite : ClosedLockSprite));
        LockSprite->MakePixelPerfect();
    }
    ShowComparison(number);
    SetNameSprite(number);
    SetTitleSprite(number);
    ShownNumber = number;
    // Animating stays on from the first selection. NeedsLoad makes the next step of AnimateModel
    // show the placeholder until the sheet of this number has its image.
    Animating = true;
    NeedsLoad = true;
    if (SelectionFrame) {
        if (auto it = Cells.find(number); it != Cells.end() && it->second) {
            // The frame becomes a sibling of the cell, since a local position is only valid under
            // the same parent. Turning it off and on enables its components afresh at the new
            // place.
            SelectionFrame->transform()->SetParent(it->second->transform()->parent(), false);
            SelectionFrame->transform()->SetLocalPosition(it->second->transform()->localPosition());
            SelectionFrame->SetActive(false);
            SelectionFrame->SetActive(true);
        }
    }
}

void MountWindow::SetTitleSprite(int32_t number) {
    if (!TitleSprite) return;
    // The names are stored from index 0, so mount 6 uses entry 5. A number outside 1 to 6, such as
    // the -1 for no mount, keeps the previous sprite and never reaches the array.
    if (number >= 1 && number <= 6) TitleSprite->SetSpriteName(std::string(TitleSprites[number - 1]));
    TitleSprite->MakePixelPerfect();
}

void MountWindow::SetNameSprite(int32_t number) {
    if (!NameSprite) return;
    if (number >= 1 && number <= 6) NameSprite->SetSpriteName(std::string(NameSprites[number - 1]));
    NameSprite->MakePixelPerfect();
}

void MountWindow::ColourStars() {
    // With two stars the entries 0 and 1 turn white and the rest grey. Without ridden data the
    // count is 0.
    const int32_t s = hasRidden_ ? ridden_.stars : 0;
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetColor(static_cast<int32_t>(i) < s ? engine::Color::white() : kGrey);
}

// Compares the ridden mount with the pressed one, or with its own next step when the ridden mount
// itself is selected. The arrows are hidden first because several paths below return early and
// would otherwise leave those of the previous selection standing.
void MountWindow::ShowComparison(int32_t number) {
    for (const auto& arrow : Arrows) Show(arrow, false);
    if (!hasRidden_) return;
    const MountData& c = ridden_;
    const bool isRidden = number == RiddenNumber();
    SetText(CompareHeading, isRidden ? std::string(NextStepHeading) : NameOf(number));
    MountData o;
    int64_t grownFifth = 0;
    if (!isRidden) {
        auto it = Owned.find(number);
        if (it == Owned.end()) return;
        o = it->second;
    } else {
        auto state = State();
        auto t = state ? FindTemplate(state->TemplateId) : nullptr;
        if (!t) return;
        auto player = session_view::Player();
        const int32_t profession = player ? mount_values::Profession(*player) : 0;
        const int32_t level = mount_values::Level(*state);
        const int32_t stars = mount_values::Stars(*t);
        // The growth loses its fraction before it is multiplied: a growth of 2.5 at level 4 adds 2
        // * 4 = 8 to the fifth value. The sum is made in 64 bits.
        grownFifth = static_cast<int64_t>(c.fifth) + static_cast<int64_t>(mount_values::Growth(*t).f) * level;
        // Up to level 3 the next step is growth of the same template. Above it the next template
        // is previewed, except for mount 6 with three stars, which goes on growing.
        if ((stars == 3 && number == 6 && level > 3) || level <= 3) {
            o = MountData::Grown(*t, level, profession, c.fifth);
        } else {
            // The next template's own values; without it there is no preview.
            auto next = FindTemplate(NextTemplateId(state->TemplateId, stars, profession));
            if (!next) return;
            o = MountData::FromTemplate(next->Id, *next, profession);
        }
    }
    SetText(At(CompareLabels, 0), Num(o.first));
    ShowRange(At(CompareLabels, 1), o.secondMin, o.secondMax);
    ShowRange(At(CompareLabels, 2), o.thirdMin, o.thirdMax);
    ShowRange(At(CompareLabels, 3), o.professionMin, o.professionMax);
    SetText(At(CompareLabels, 4), Num(o.fourth));
    SetText(At(CompareLabels, 5), Num(o.fifth));
    // Both sides are widened before the subtraction, so a large difference cannot overflow. It is
    // negative when the compared mount has the lower fifth value.
    SetText(At(CompareLabels, 6), Num(static_cast<int64_t>(o.fifth) - c.fifth));
    // The order matches Arrows. Ranges are judged by their upper end alone, and equal values show
    // no arrow: 10 - 20 against 15 - 20 gives none.
    const bool up[] = {c.first < o.first, c.secondMax < o.secondMax, c.thirdMax < o.thirdMax, c.professionMax < o.professionMax,
                       c.fourth < o.fourth};
    for (size_t k = 0; k < 5; ++k) Show(At(Arrows, k), up[k]);
    // For the ridden mount this replaces the fifth value written above with the one computed from
    // growth and level.
    if (isRidden) SetText(At(CompareLabels, 5), Num(grownFifth));
}

// ---- Experience

void MountWindow::RefreshExperience() {
    // Works on the ridden_ of the last LayoutCurrent, so callers run that first. With 150 of 600
    // the target is 0.25 and the label reads 150 / 600.
    if (!hasRidden_) return;
    // A template that needs no experience shows an empty bar rather than a division by zero.
    ExperienceTarget = ridden_.experienceNeeded > 0 ? ridden_.experience / ridden_.experienceNeeded : 0.0f;
    if (ExperienceTarget > 1) ExperienceTarget = 1;
    if (ExperienceTarget < 0) ExperienceTarget = 0;
    SetText(ExperienceLabel, std::to_string(static_cast<uint32_t>(ridden_.experience)) + std::string(ExperienceSeparator) +
                                 std::to_string(static_cast<uint32_t>(ridden_.experienceNeeded)));
    StopCoroutine("AnimateExperienceBar");
    StartCoroutine(AnimateExperienceBar());
}

engine::Coroutine MountWindow::AnimateExperienceBar() {
    if (!ExperienceBar) co_return;
    // The target is copied, so a refresh during the run does not move the goal of this coroutine.
    const float target = ExperienceTarget;
    // A target below the bar's value is taken as a wrap. From 0.5 to 0.2 the bar takes 17 steps of
    // 0.03 to fill up, restarts at 0 and takes 7 more to 0.21.
    if (target < ExperienceBar->value()) {
        // A level was gained: run to full, wrap to empty, then to the target.
        while (ExperienceBar && ExperienceBar->value() < 1.0f) {
            ExperienceBar->SetValue(ExperienceBar->value() + 0.03f);
            co_await engine::NextFrame{};
        }
        if (!ExperienceBar) co_return;
        ExperienceBar->SetValue(0);
        while (ExperienceBar && ExperienceBar->value() < target) {
            ExperienceBar->SetValue(ExperienceBar->value() + 0.03f);
            co_await engine::NextFrame{};
        }
    } else {
        while (ExperienceBar && ExperienceBar->value() < target) {
            ExperienceBar->SetValue(ExperienceBar->value() + 0.01f);
            co_await engine::NextFrame{};
        }
    }
    // The steps can overshoot, so the bar is set to the exact target at the end, as from 0.21 back
    // to 0.2.
    if (ExperienceBar) ExperienceBar->SetValue(target);
}

// ---- Status texts

void MountWindow::BuildView(std::string text, int mode) {
    // Mode 0 reads a list of owned mounts and mode 1 a status text; any other mode does nothing.
    // Mode 0 fills the maps only and makes no cells.
    if (mode == 0) ParseOwnedList(text);
    if (mode == 1) ApplyStatusText(text);
}

// The first item is the main number, and the words after it choose the panel. 7_feed_50_20 gives
// Gained: 50, Level: 7 and Chance: 20% on panel 1, while 5_advance gives Stage: 5 on panel 2.
void MountWindow::ApplyStatusText(const std::string& text) {
    const auto items = server_text::Split(server_text::Head(text, '?'), '_');
    const int32_t n = items.empty() ? 0 : server_text::ToInt(items[0]);
    StopCoroutine("CrossFadePanels");
    int32_t second = 0;
    bool panel2 = false;
    for (size_t i = 1; i < items.size(); ++i) {
        const std::string& word = items[i];
        if (word == WordA || word == WordB) {
            // The word's two numbers follow it; without them nothing changes.
            if (i + 2 >= items.size()) return;
            // This number is a member and outlives the call, so a later text without word A or B
            // shows it again. The second number starts at 0 each time.
            LastStatusNumber = server_text::ToInt(items[i + 1]);
            second = server_text::ToInt(items[i + 2]);
        } else if (word == WordC) {
            panel2 = true;
        }
    }
    StartCoroutine(CrossFadePanels(panel2));
    if (panel2) {
        SetText(Panel2Label, std::string(Panel2Prefix) + Num(n));
    } else {
        SetText(At(Panel1Labels, 0), std::string(Panel1Prefixes[0]) + Num(LastStatusNumber));
        SetText(At(Panel1Labels, 1), std::string(Panel1Prefixes[1]) + Num(n));
        SetText(At(Panel1Labels, 2), std::string(Panel1Prefixes[2]) + Num(second) + std::string(Panel1Suffix));
    }
}

engine::Coroutine MountWindow::CrossFadePanels(bool second) {
    auto in = second ? Panel2 : Panel1;
    auto out = second ? Panel1 : Panel2;
    // The loop follows the incoming panel: from 0 it takes about twenty frames at 0.05 each. If
    // that panel is already full the loop is skipped, and the two lines after it still put both at
    // their end values.
    while (in && out && in->alpha() < 1.0f) {
        out->SetAlpha(out->alpha() - 0.05f);
        in->SetAlpha(in->alpha() + 0.05f);
        co_await engine::NextFrame{};
    }
    if (out) out->SetAlpha(0);
    if (in) in->SetAlpha(1);
}

// ---- Count effect

void MountWindow::ShowCountEffect(std::string text) {
    const int32_t count = server_text::ToInt(server_text::Head(text, '?'));
    // A count of 0 or 1 shows nothing and leaves an effect that is already running alone.
    if (count < 2) return;
    SetText(CountLabel, Num(count));
    if (!CountEffect) return;
    // The old tween is stopped before the scale is reset, or it would go on changing the scale set
    // here. Cancelling the pending step means that a second call within 0.3 seconds restarts the
    // wait and does not show the effect twice.
    TweenEngine::Stop(CountEffect);
    CountEffect->SetActive(false);
    CountEffect->transform()->SetLocalScale({5, 5, 1});
    CancelInvoke("ShowCountEffectStep");
    Invoke("ShowCountEffectStep", 0.3f);
}

// Shrinks the label from the scale of 5 set by ShowCountEffect to 1 within 0.3 seconds.
void MountWindow::ShowCountEffectStep() {
    if (!CountEffect) return;
    CountEffect->SetActive(true);
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1}, std::string(TweenKeys::DurationKey), 0.3f,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::ScaleTo(CountEffect, std::move(*args));
    // A hide still pending from an earlier showing would cut this one short, so the three seconds
    // start anew.
    CancelInvoke("HideCountEffect");
    Invoke("HideCountEffect", 3.0f);
}

void MountWindow::HideCountEffect() {
    if (!CountEffect) return;
    CountEffect->transform()->SetLocalScale({1, 1, 1});
    CountEffect->SetActive(false);
}

// ---- Server updates

void MountWindow::RefreshCurrent() {
    // The order matters: LayoutCurrent rebuilds ridden_, and the two calls after it compare and
    // draw from it.
    LayoutCurrent(false);
    ShowComparison(ShownNumber);
    RefreshExperience();
}

// Closes the gap after the ridden mount has moved up one number. If it went from 3 to 4, the fixed
// cell takes over entry 4, a list cell that stood there is destroyed, and 3 leaves both Owned and
// Cells.
void MountWindow::RemoveEntry() {
    const int32_t r = RiddenNumber();
    if (auto it = Cells.find(r); it != Cells.end() && CurrentCell) {
        // The old cell must be taken out before LayoutCurrent runs, which overwrites the same
        // entry and would lose the only reference here to the object to destroy.
        engine::Ref<engine::GameObject> old = it->second;
        it->second = engine::Ref<engine::GameObject>(CurrentCell->gameObject());
        if (old && old.get() != CurrentCell->gameObject()) engine::Object::Destroy(old);
    }
    LayoutCurrent(true);
    Owned.erase(r - 1);
    if (auto it = Cells.find(r - 1); it != Cells.end()) {
        // The lower number usually still points to the fixed cell, registered while that mount was
        // ridden. That object lives on for the new number, so only a real list cell is destroyed.
        if (it->second && (!CurrentCell || it->second.get() != CurrentCell->gameObject())) engine::Object::Destroy(it->second);
        Cells.erase(it);
    }
    if (CurrentCell && hasRidden_) CurrentCell->Set(engine::Ref<MountWindow>(this), ridden_.number, NameOf(ridden_.number));
    SelectMount(r);
    RefreshExperience();
    StartCoroutine(RepositionLater());
}

engine::Coroutine MountWindow::RepositionLater() {
    // The wait moves the layout to a later frame than the Destroy calls in RemoveEntry. The scroll
    // check is repeated because the list may now be short enough.
    co_await engine::WaitForSeconds{0.1f};
    RepositionGrid();
    ScrollOnlyWhenLong();
}

// Plays the level-up show and requests the template one stage ahead. The values on screen do not
// change here; that is the work of RefreshCurrent and RemoveEntry.
void MountWindow::OnMountUpdate() {
    for (const auto& blinker : Blinkers)
        if (blinker) blinker->Restart();
    if (auto prefab = packaged_prefabs::Load(LevelUpEffect)) {
        if (auto effect = engine::Object::Instantiate(prefab)) {
            // At the window's own (-40, 288) it stood above the screen's top; the layout places it.
            effect->transform()->SetParent(LevelUpPlace ? LevelUpPlace->transform() : transform(), false);
            effect->transform()->SetLocalScale(kEffectScale);
            // Scale and position are local, so they are set after the parent. With a place from
            // the layout only the depth of -1 is needed to bring the effect in front.
            effect->transform()->SetLocalPosition(LevelUpPlace ? kEffectDepth : kEffectPosition);
        }
    }
    if (Audio) Audio->Play();
    auto session = session_view::Session();
    if (auto state = State(); state && session) session->SendMountRequest(state->TemplateId + mount_values::NextStageStep);
}

// ---- Commands

void MountWindow::ReturnToRidden() {
    // The commands carry a word but no mount number, so the window goes back to the ridden mount
    // after one is sent. The notice appears only if another mount was on show.
    const int32_t ridden = RiddenNumber();
    if (ShownNumber == ridden) return;
    GameGlobals::ShowNotice(ReturnNotice);
    SelectMount(ridden);
}

void MountWindow::SendCommandA() {
    if (auto session = session_view::Session()) session->SendTextCommand(CommandText, "", WordA);
    ReturnToRidden();
}

void MountWindow::SendCommandB() {
    // The sprite name doubles as the lock: while it is the pressed one a new press only gives the
    // notice. RestoreButtonLater opens it again after ButtonLockSeconds, whether or not an answer
    // has come.
    if (ButtonB && ButtonB->spriteName() == ButtonBPressed) {
        GameGlobals::ShowNotice(ButtonBusyNotice);
        return;
    }
    StartCoroutine(RestoreButtonLater());
    if (ButtonB) {
        ButtonB->SetSpriteName(std::string(ButtonBPressed));
        ButtonB->transform()->SetLocalScale(kButtonPressedScale);
    }
    if (auto session = session_view::Session()) session->SendTextCommand(CommandText, "", WordB);
    ReturnToRidden();
}

engine::Coroutine MountWindow::RestoreButtonLater() {
    co_await engine::WaitForSeconds{ButtonLockSeconds};
    if (!ButtonB) co_return;
    ButtonB->SetSpriteName(std::string(ButtonBNormal));
    ButtonB->transform()->SetLocalScale(kButtonNormalScale);
}

void MountWindow::SendCommandC() {
    // Unlike A and B, this command leaves the selected mount on show.
    if (auto session = session_view::Session()) session->SendTextCommand(CommandText, "", WordC);
}

void MountWindow::OnClose() { GameGlobals::PlayClickSound(); }

// ---- Riding

void MountWindow::ToggleRide() {
    // Both refusals come before any change, so a refused press touches neither the preference nor
    // the widgets.
    auto map = session_view::CurrentMap();
    if (map && map_info_values::RidingForbidden(*map) == 1) {
        GameGlobals::ShowNotice(RideForbiddenNotice);
        return;
    }
    if (RideBusy) {
        GameGlobals::ShowNotice(RideBusyNotice);
        return;
    }
    // A fade starts only when the widget to fade out is fully visible. The branches need the old
    // HeroRideOff, which is why it is updated after them.
    if (HeroRideOff && RideWidget1 && RideWidget1->alpha() >= 1.0f) {
        RideBusy = true;
        StartCoroutine(CrossFadeRideButton(std::string(RideWordX)));
        StartCoroutine(ClearRideBusyLater());
    } else if (!HeroRideOff && RideWidget2 && RideWidget2->alpha() >= 1.0f) {
        RideBusy = true;
        StartCoroutine(CrossFadeRideButton(std::string(RideWordY)));
        StartCoroutine(ClearRideBusyLater());
    }
    auto player = session_view::Player();
    const std::string key = PreferenceKey(player ? player->Name.Get() : std::string());
    const int p = engine::PlayerPrefs::GetInt(key, 0);
    // The old preference decides both values. With 0 stored, 1 is written and HeroRideOff becomes
    // false; the next press writes 0 and makes it true. This is the same relation that Open sets
    // up.
    HeroRideOff = p != 0;
    engine::PlayerPrefs::SetInt(key, p != 0 ? 0 : 1);
}

// The word is taken by value because the coroutine runs on after its caller has returned, when a
// reference to the temporary string would dangle.
engine::Coroutine MountWindow::CrossFadeRideButton(std::string word) {
    // Word X turns riding on (widget 1 out, widget 2 in); word Y the other way round.
    auto out = word == RideWordX ? RideWidget1 : RideWidget2;
    auto in = word == RideWordX ? RideWidget2 : RideWidget1;
    // The caption says what the press did at once; the fade takes a dozen frames.
    SetText(RideLabel, std::string(word == RideWordX ? DismountCaption : RideCaption));
    // The loop follows the outgoing widget, which takes 13 steps of 0.08 to get from 1 to 0. The
    // last lines then remove the overshoot.
    while (out && in && out->alpha() > 0.0f) {
        out->SetAlpha(out->alpha() - 0.08f);
        in->SetAlpha(in->alpha() + 0.08f);
        co_await engine::NextFrame{};
    }
    if (out) out->SetAlpha(0);
    if (in) in->SetAlpha(1);
}

engine::Coroutine MountWindow::ClearRideBusyLater() {
    // The lock lasts RideBusySeconds, well beyond the fade, and so limits how often the switch can
    // be pressed.
    co_await engine::WaitForSeconds{RideBusySeconds};
    RideBusy = false;
}

// ---- The picture

void MountWindow::Update() {
    // This runs first because it sets Loading: when the image arrives, the spinner disappears in
    // the same frame.
    AnimateModel();
    if (Loading) {
        SpinnerTimer += engine::Time::deltaTime();
        // The spinner makes at most one turn per frame and drops the remaining time. At 0.016
        // seconds a frame it turns on every third one, at 0.048.
        if (SpinnerTimer >= SpinnerStep) {
            SpinnerTimer = 0;
            if (ModelSpinner) {
                ModelSpinner->SetActive(true);
                ModelSpinner->transform()->Rotate({0, 0, SpinnerDegrees});
            }
        }
    } else {
        Show(ModelSpinner, false);
    }
}

void MountWindow::AnimateModel() {
    if (!Animating || !PlaceholderCollection || !Model) return;
    FrameTimer += engine::Time::deltaTime();
    // Catches up after a slow frame: from the start, a frame of 1.0 second runs the steps due at
    // 0, 0.4 and 0.8 and leaves the next one at 1.2.
    while (NextFrameTime < FrameTimer) {
        const std::string key = std::string(SheetKeyPrefix) + std::to_string(ShownNumber);
        std::shared_ptr<FrameSheetHandle> handle = Sheets ? Sheets->GetOrCreate(key, false) : nullptr;
        // The placeholder replaces the old mount's picture at once, since its sheet may take
        // several steps to load.
        if (NeedsLoad) {
            Model->SetCollection(PlaceholderCollection.get());
            Model->SetSpriteByName(PlaceholderSprite);
            Loading = true;
            NeedsLoad = false;
        }
        // The image is asked for again at each step, so a sheet that finishes loading is picked up
        // without a callback. Until then the frame number does not advance.
        auto image = handle ? handle->GetImage() : engine::Ref<tk2dSpriteCollection>();
        if (image) {
            Loading = false;
            if (Model->Collection() != image.get()) Model->SetCollection(image.get());
            Model->SetSpriteByName(std::to_string(ModelFrame));
            const int32_t ox = handle->Sheet ? handle->Sheet->GetOffsetX(ModelFrame) : 0;
            const int32_t oy = handle->Sheet ? handle->Sheet->GetOffsetY(ModelFrame) : 0;
            const mount_values::FrameShift shift = mount_values::ShiftOf(ox, oy);
            // The vertical shift is subtracted because offsets in the sheet count downwards and
            // the transform counts upwards. A shift of (10, 20) gives the position (-127, 30).
            Model->transform()->SetLocalPosition({static_cast<float>(shift.x - 137), static_cast<float>(50 - shift.y), -0.002f});
            // The frames run 0 to 3 and wrap. As ModelFrame starts at 1, the first round is 1, 2,
            // 3, 0; a newly selected mount carries on from the current frame.
            ModelFrame = ModelFrame >= 3 ? 0 : ModelFrame + 1;
        }
        NextFrameTime += FrameInterval;
    }
}

void MountWindow::ReleaseSheets() {
    if (!Sheets) return;
    // Builds the same keys as AnimateModel, mount_1 to mount_6, so a seventh mount would need this
    // bound raised as well.
    for (int i = 1; i <= 6; ++i) Sheets->Remove(std::string(SheetKeyPrefix) + std::to_string(i));
}
