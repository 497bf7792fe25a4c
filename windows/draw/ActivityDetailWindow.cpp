/*
 * Drives a prize-draw window from server texts and tables. Open fills in the prices, count, centre
 * cell and action button, ApplyListData builds the ring and changes the tier, and AddRecordLine
 * gathers record lines until an end marker has them drawn. Centre and ring cells both go through
 * BuildCell, which reads BoardMode to decide where a cell belongs, so the mode must be set first.
 * A cell whose goods definition is not known yet is finished later by the WaitForDefinition
 * coroutine, and icons that arrive later reach the cells through the Cells and StorageCells lists.
 */
#include "windows/draw/ActivityDetailWindow.h"

#include <charconv>
#include <mutex>
#include <optional>

#include "core/GameGlobals.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Physics.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioClip.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UIWidget.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tween/TweenEngine.h"
#include "ui/WindowTable.h"
#include "windows/draw/DrawTexts.h"
#include "windows/widgets/ServerText.h"
#include "windows/widgets/SpinnerIconCell.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/ItemInfoPopup.h"

namespace T = draw_texts;

namespace {

// Slots run clockwise from the top left corner: 0 to 5 along the top, 6 and 7 down the right side,
// 8 to 13 back along the bottom and 14 and 15 up the left side. The same index in RingX and RingY
// belongs to one slot, so both tables must change together.
constexpr float RingX[ActivityDetailWindow::RingSlots] = {-352, -230.4f, -108.8f, 12.8f, 134.4f, 256, 256, 256,
                                                          256,  134.4f,  12.8f,   -108.8f, -230.4f, -352, -352, -352};
constexpr float RingY[ActivityDetailWindow::RingSlots] = {170, 170, 170, 170, 170, 170, 62, -46, -154, -154, -154, -154, -154, -154, -46, 62};
// Five columns 110 apart, used by both rows of results.
constexpr float ResultX[5] = {-138, -28, 82, 192, 302};

struct Tint {
    float r, g, b;
};
// Indexed by tier number minus one, in step with the tier texts and tier sprites that SetTier
// reads.
constexpr Tint TierTints[3] = {{1, 1, 1}, {68 / 255.0f, 1, 201 / 255.0f}, {199 / 255.0f, 0, 1}};

// A whole decimal number of 32 bits, nothing else.
std::optional<int32_t> Decimal(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no digit, so the end must be checked too: "12"
    // gives 12, while "12a", " 12", "+12" and a number beyond 32 bits give none. A leading minus
    // is accepted.
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

// An entry of another kind gives none rather than 0, because 0 is a valid slot and a valid state
// for the callers.
std::optional<int32_t> IntEntry(const KeyedTable& table, std::string_view key) {
    const Value v = table.Get(key);
    if (!v.IsInt32()) return std::nullopt;
    return v.AsInt32();
}

// Layout references may be unset, so this helper and the two after it pass over an empty one and
// the callers need no checks.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetLabel(const engine::Ref<UILabel>& label, const std::string& text) {
    if (label) label->SetText(text);
}

engine::Transform* TransformOf(const engine::Ref<engine::GameObject>& object) { return object ? object->transform() : nullptr; }

// The tier number (1 to 3) of a board's tier text; 0 for any other text.
int TierOf(const std::string& text) {
    // The map is built once, on the first call. Numbers follow the order of the tier texts, so the
    // first text is tier 1 and 0 stays free for unknown text.
    static const std::map<std::string, int> tiers = [] {
        std::map<std::string, int> m;
        for (size_t i = 0; i < T::TierTexts.size(); ++i) m.emplace(std::string(T::TierTexts[i]), static_cast<int>(i) + 1);
        return m;
    }();
    auto found = tiers.find(text);
    return found == tiers.end() ? 0 : found->second;
}

// Only logs. Callers write "return Fail(...)" to stop at that point, and whatever they changed
// before it stays changed.
void Fail(std::string_view what) { engine::Debug::LogWarning("activity detail window: " + std::string(what)); }

}  // namespace

std::string_view ActivityDetailWindow::CommandText() { return NoticeCommand(WindowId); }

// One reference for the whole program, created on first use. ShowItemInfo falls back to it when
// the window has no popup of its own.
engine::Ref<ItemInfoPopup>& ActivityDetailWindow::SharedInfoPopup() {
    static engine::Ref<ItemInfoPopup> popup;
    return popup;
}

// Several of these are also called by name from text: the banner tween names ShowTier1 to
// ShowTier3 and BobBanner, and the item popup names UseStoredItemA and UseStoredItemB. Renaming a
// method means changing those texts as well.
void ActivityDetailWindow::DescribeMessages(engine::MessageTable& table) {
    SpinnerCellHost::DescribeMessages(table);
    table.Add("Open", &ActivityDetailWindow::Open);
    table.Add("AddRecordLine", &ActivityDetailWindow::AddRecordLine);
    table.Add("ApplyListData", &ActivityDetailWindow::ApplyListData);
    table.Add("ApplyData", &ActivityDetailWindow::ApplyData);
    table.Add("OnIconReady", &ActivityDetailWindow::OnIconReady);
    table.Add("OnDrawOnceButton", &ActivityDetailWindow::OnDrawOnceButton);
    table.Add("OnConfirmYes", &ActivityDetailWindow::OnConfirmYes);
    table.Add("OnConfirmNo", &ActivityDetailWindow::OnConfirmNo);
    table.Add("OnDrawTenButton", &ActivityDetailWindow::OnDrawTenButton);
    table.Add("OnStorageButton", &ActivityDetailWindow::OnStorageButton);
    table.Add("OnPrizeCloseButton", &ActivityDetailWindow::OnPrizeCloseButton);
    table.Add("OnRequestButton", &ActivityDetailWindow::OnRequestButton);
    table.Add("OnSecondWindowButton", &ActivityDetailWindow::OnSecondWindowButton);
    table.Add("OnMapFeatureButton", &ActivityDetailWindow::OnMapFeatureButton);
    table.Add("OnExtraCommandButton", &ActivityDetailWindow::OnExtraCommandButton);
    table.Add("ShowItemInfo", &ActivityDetailWindow::ShowItemInfo);
    table.Add("UseStoredItemA", &ActivityDetailWindow::UseStoredItemA);
    table.Add("UseStoredItemB", &ActivityDetailWindow::UseStoredItemB);
    table.Add("ShowTier1", &ActivityDetailWindow::ShowTier1);
    table.Add("ShowTier2", &ActivityDetailWindow::ShowTier2);
    table.Add("ShowTier3", &ActivityDetailWindow::ShowTier3);
    table.Add("BobBanner", &ActivityDetailWindow::BobBanner);
    table.Add("StartCloseCountdown", &ActivityDetailWindow::StartCloseCountdown);
    table.Add("OnPrizeClosed", &ActivityDetailWindow::OnPrizeClosed);
}

void ActivityDetailWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ActivityDetailWindow>("ActivityDetailWindow")
        .Field("prizePanel", &ActivityDetailWindow::PrizePanel)
        .Field("backdrop", &ActivityDetailWindow::Backdrop)
        .Field("recordRoot", &ActivityDetailWindow::RecordRoot)
        .Field("ringRoot", &ActivityDetailWindow::RingRoot)
        .Field("centreRoot", &ActivityDetailWindow::CentreRoot)
        .Field("resultRoot", &ActivityDetailWindow::ResultRoot)
        .Field("actionButton", &ActivityDetailWindow::ActionButton)
        .Field("actionButtonSprite", &ActivityDetailWindow::ActionButtonSprite)
        .Field("stamp", &ActivityDetailWindow::Stamp)
        .Field("cellPrefab", &ActivityDetailWindow::CellPrefab)
        .Field("costIcon", &ActivityDetailWindow::CostIcon)
        .Field("recordLabelPrefab", &ActivityDetailWindow::RecordLabelPrefab)
        .Field("currencyLabel", &ActivityDetailWindow::CurrencyLabel)
        .Field("drawCountLabel", &ActivityDetailWindow::DrawCountLabel)
        .Field("closeCountdownLabel", &ActivityDetailWindow::CloseCountdownLabel)
        .Field("priceOnceLabel", &ActivityDetailWindow::PriceOnceLabel)
        .Field("priceTenLabel", &ActivityDetailWindow::PriceTenLabel)
        .Field("drawCountLabel2", &ActivityDetailWindow::DrawCountLabel2)
        .Field("tierTintA", &ActivityDetailWindow::TierTintA)
        .Field("tierTintB", &ActivityDetailWindow::TierTintB)
        .Field("tierSprite", &ActivityDetailWindow::TierSprite)
        .Field("highlights", &ActivityDetailWindow::Highlights)
        .Field("storagePanel", &ActivityDetailWindow::StoragePanel)
        .Field("storageRoot", &ActivityDetailWindow::StorageRoot)
        .Field("tierBanner", &ActivityDetailWindow::TierBanner)
        .Field("confirmPanel", &ActivityDetailWindow::ConfirmPanel);
}

engine::Vector3 ActivityDetailWindow::RingPosition(int slot) {
    if (slot < 0 || slot >= RingSlots) return {};
    return {RingX[slot], RingY[slot], -1};
}

// Slot 0 stands alone in the middle column, halfway between the two rows. Slots 1 to 10 fill the
// rows from the left: slot 7 gives (7 - 1) % 5 = 1, so x is -28, and as it is above 5 it lies in
// the lower row at y = -18.
engine::Vector3 ActivityDetailWindow::ResultPosition(int slot) {
    if (slot == 0) return {82, 32, -1};
    if (slot < 1 || slot > 10) return {};
    return {ResultX[(slot - 1) % 5], slot <= 5 ? 82.0f : -18.0f, -1};
}

std::string ActivityDetailWindow::CountText(int64_t count) {
    return server_text::CountText(count, count_units::Short);
}

std::string ActivityDetailWindow::ConvertColourTags(const std::string& text) {
    if (text.empty()) return text;
    std::string out = server_text::ReplaceAll(text, T::ServerColourTags[0], T::ColourStart);
    out = server_text::ReplaceAll(std::move(out), T::ServerColourTags[1], T::ColourEnd);
    return server_text::ReplaceAll(std::move(out), T::ServerColourTags[2], T::ColourReset);
}

std::string ActivityDetailWindow::RecordMarkup(const std::string& text) {
    std::string label = ConvertColourTags(text);
    // The names to highlight: each a non-empty run between two marks, found by a plain scan.
    std::vector<std::string> matches;
    // Marks are taken in pairs. With | standing for the mark, "a|Tom|b|Ann|" gives "|Tom|" and
    // "|Ann|", marks included, and the text between two pairs is left alone. Two marks side by
    // side hold no name, so the second of them becomes the new opening mark; a last mark without a
    // partner ends the scan.
    for (size_t at = label.find(T::RecordNameMark); at != std::string::npos;) {
        const size_t end = label.find(T::RecordNameMark, at + 1);
        if (end == std::string::npos) break;
        if (end > at + 1) {
            matches.push_back(label.substr(at, end - at + 1));
            at = label.find(T::RecordNameMark, end + 1);
        } else {
            at = end;
        }
    }
    // The names were collected first because this loop changes the label's length, which would
    // make positions found earlier useless. Each replacement covers every occurrence of the marked
    // name, marks included.
    for (const std::string& m : matches) {
        const std::string name = server_text::ReplaceAll(m, T::RecordStrip, "");
        label = server_text::ReplaceAll(std::move(label), m,
                                        std::string(T::ColourStart) + std::string(T::RecordHighlightColour) + std::string(T::ColourEnd) + name +
                                            std::string(T::ColourReset));
        label = server_text::ReplaceAll(std::move(label), T::RecordSwap, T::RecordSwapReplacement);
        label += T::ColourReset;
    }
    return label;
}

engine::Ref<engine::GameObject> ActivityDetailWindow::Self() { return engine::Ref<engine::GameObject>(gameObject()); }

void ActivityDetailWindow::Awake() {
    // Each highlight ticks, the record root plays the flashing and the tier sprite the prize.
    auto ensureSource = [](engine::GameObject* object, std::string_view clip) {
        if (!object || object->GetComponent<engine::AudioSource>()) return;
        auto source = object->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        if (auto loaded = engine::Resources::Load<engine::AudioClip>(clip)) source->SetClip(loaded);
    };
    for (auto& highlight : Highlights)
        if (highlight) ensureSource(highlight->gameObject(), T::TickClip);
    ensureSource(RecordRoot.get(), T::FlashClip);
    if (TierSprite) ensureSource(TierSprite->gameObject(), T::PrizeClip);
}

void ActivityDetailWindow::Start() {
    if (Backdrop) Backdrop->transform()->SetLocalScale({3640, 2400, 1});
    Show(Stamp, false);
    Show(ConfirmPanel, false);
    Show(ActionButton, false);
    Show(Backdrop, false);
    Show(StoragePanel, false);
    ShowHighlight();
    if (TierSprite && TierAtlas) TierSprite->SetAtlas(TierAtlas);
    SetCurrencyLabel();
    Send(T::InitialArgument);
    // Until a first tier is known the banner rests at y = -30 and bobs there. ApplyListData later
    // sets that first tier without moving the banner.
    if (TierKey.empty() && TierBanner) {
        TierBanner->transform()->SetLocalPosition({0, -30, 0});
        BobBanner();
    }
    // A slot from an older file or another build may be out of range: the highlight then starts at 0.
    if (engine::PlayerPrefs::HasKey(T::SavedSlotKey)) {
        // The default of -1 fails the range check below, so an unreadable value changes nothing.
        const int saved = engine::PlayerPrefs::GetInt(T::SavedSlotKey, -1);
        if (saved >= 0 && saved < RingSlots) {
            CurrentSlot = saved;
            ShowHighlight();
        }
    }
}

// Without a session or player the label keeps the text it had.
void ActivityDetailWindow::SetCurrencyLabel() {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->GetPlayer() : nullptr;
    if (player) SetLabel(CurrencyLabel, std::to_string(player->CurrencyB.Get()));
}

void ActivityDetailWindow::PlayClick() { GameGlobals::PlayClickSound(); }

void ActivityDetailWindow::Send(std::string_view argument) {
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(CommandText(), "", argument);
}

// Returns true when the press was refused and the caller must stop. The click sounds in either
// case, so button handlers call this first and play no sound themselves.
bool ActivityDetailWindow::RefuseWhileBusy(std::string_view notice) {
    PlayClick();
    if (!Busy()) return false;
    GameGlobals::ShowNotice(notice);
    return true;
}

void ActivityDetailWindow::PostLocal(int32_t kind) { pops::PostLocalEvent(kind); }

void ActivityDetailWindow::PlayAudio(const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    if (auto source = object->GetComponent<engine::AudioSource>()) source->Play();
}

// ---- The detail text

void ActivityDetailWindow::Open(std::string text) {
    SetCurrencyLabel();
    // Fields are separated by ':' and the parts of a field by '_', both counted from 0. In
    // "a_b:c_d", part(1, 0) is "c" and part(1, 2) is none.
    const auto fields = server_text::Split(server_text::Head(text, '?'), ':');
    // Part k of field n, or none when the text is shorter: the step that reads it ends the operation.
    auto part = [&fields](size_t n, size_t k) -> std::optional<std::string> {
        if (n >= fields.size()) return std::nullopt;
        auto parts = server_text::Split(fields[n], '_');
        if (k >= parts.size()) return std::nullopt;
        return parts[k];
    };
    auto number = [&part](size_t n, size_t k) -> std::optional<int32_t> {
        auto p = part(n, k);
        return p ? Decimal(*p) : std::nullopt;
    };

    // Both ids are read before either is stored, so a text that fails here leaves the old pair in
    // place. The storage panel searches the bag for these ids.
    const auto a = number(2, 3), b = number(2, 5);
    if (!a || !b) return Fail("the detail text has no ticket ids");
    SpecialItemA = *a;
    SpecialItemB = *b;

    const auto once = part(0, 4);
    if (!once) return Fail("the detail text has no single price");
    if (*once == T::FreeMarker) {
        if (CostIcon) CostIcon->gameObject()->SetActive(false);
        // The label shows the marker itself, and OnDrawOnceButton compares the label with it to
        // tell a free draw from a paid one. Showing other words here would make free draws ask for
        // confirmation.
        SetLabel(PriceOnceLabel, *once);
    } else {
        if (CostIcon) {
            CostIcon->gameObject()->SetActive(true);
            const bool second = *once == T::SecondCurrencyMarker;
            CostIcon->SetSpriteName(std::string(second ? T::SecondCurrencySprite : T::FirstCurrencySprite));
            // The two currency pictures differ in width, so the size has to be set together with
            // the sprite name.
            CostIcon->transform()->SetLocalScale(second ? engine::Vector3{35, 29, 1} : engine::Vector3{41, 29, 1});
        }
        const auto amount = part(0, 5);
        if (!amount) return Fail("the detail text has no single price amount");
        SetLabel(PriceOnceLabel, std::string(T::PricePrefix) + *amount);
    }

    const auto ten = part(1, 5);
    if (!ten) return Fail("the detail text has no ten-draw price");
    SetLabel(PriceTenLabel, std::string(T::PricePrefix) + *ten);

    const auto count = part(4, 2);
    if (!count) return Fail("the detail text has no count");
    PendingCountText = *count;
    if (DrawCountLabel && DrawCountLabel->text() <= PendingCountText && PendingListFlag == 1) {
        DrawCountLabel->SetText(std::string(T::PlaceholderCount));
    } else {
        SetLabel(DrawCountLabel, *count);
        SetLabel(DrawCountLabel2, *count);
    }

    const auto centre = part(5, 2);
    if (!centre) return Fail("the detail text has no centre cell");
    // An empty part means no news for the centre, and the cell already there stays.
    if (!centre->empty()) {
        const auto goods = Decimal(*centre);
        const auto centreCount = number(5, 3);
        if (!goods || !centreCount) return Fail("the centre cell's goods id or count is not a number");
        templates::DestroyChildren(TransformOf(CentreRoot));
        // BuildCell looks at the centre slot only in mode 1; in another mode it would place this
        // cell among the results.
        BoardMode = 1;
        BuildCell(CentreSlot, *goods, *centreCount);
    }

    const auto state = part(3, 3);
    if (!state) return Fail("the detail text has no button state");
    if (*state == T::ActionStateOpen || *state == T::ActionStateWaiting) {
        // In the waiting state the button is visible but its collider is off, so it shows another
        // picture and takes no presses.
        const bool open = *state == T::ActionStateOpen;
        // Forgetting the stamp here lets it play its entrance again the next time it replaces the
        // button.
        StampShown = false;
        Show(Stamp, false);
        if (ActionButton) {
            if (auto collider = ActionButton->GetComponent<engine::Collider>()) collider->SetEnabled(open);
            ActionButton->SetActive(true);
        }
        if (ActionButtonSprite) ActionButtonSprite->SetSpriteName(std::string(open ? T::ActionOpenSprite : T::ActionWaitingSprite));
    } else {
        Show(ActionButton, false);
        Show(Stamp, true);
        // The stamp shrinks from ten times its size once. Further texts with the same state find
        // StampShown set and leave it at rest.
        if (!StampShown && Stamp) {
            Stamp->transform()->SetLocalScale({10, 10, 1});
            auto args = TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{1, 1, 1},
                                                std::string(TweenKeys::DurationKey), TweenSeconds, std::string(TweenKeys::EasingKey),
                                                static_cast<TweenEase>(21), std::string(TweenKeys::InLocalSpaceKey), true});
            if (args) TweenEngine::ScaleTo(Stamp, std::move(*args));
            StampShown = true;
        }
    }
}

// ---- The board table

void ActivityDetailWindow::ApplyListData(std::shared_ptr<KeyedTable> table) {
    if (!table) return Fail("a board without its table");
    const Value tierValue = table->Get(PayloadKey::Feature3FE1Text);
    if (tierValue.GetKind() != Value::Kind::Text) return Fail("a board without its tier");
    const std::string& tierText = tierValue.AsText();
    // Only a change from a known tier is held back; the first board after opening is built at
    // once. TierKey takes the new text already here, so the held table passes this test when it is
    // applied later, and its tier entry then moves the banner because TierKey isn't empty.
    if (!TierKey.empty() && TierKey != tierText) {
        // Another tier: shown once the prize panel of the running draw has closed.
        TierKey = tierText;
        PendingList = std::move(table);
        PendingListFlag = 1;
        return;
    }
    // The old ring goes before the new one is built, together with the lists that refer to its
    // cells, so no slot holds two cells.
    if (RingRoot && RingRoot->transform()->childCount() > 0) {
        templates::DestroyChildren(RingRoot->transform());
        Cells.clear();
        RingCellObjects.clear();
    }
    for (const auto& [key, value] : table->Entries()) {
        // The table mixes one tier entry with the cell entries, and the tier entry is told apart
        // by its key.
        if (key.AsText() == PayloadKey::Feature3FE1Text) {
            const int tier = TierOf(value.AsText());
            if (tier == 0) continue;
            if (TierKey.empty()) {
                SetTier(tier);
            } else if (TierBanner) {
                // The bobbing loops without end, so it has to be stopped before the banner can
                // rise. It goes up to y = 190, where the completion sets the new tier, and
                // ShowTier then brings it down again to y = -30 and the bobbing.
                TweenEngine::Stop(TierBanner);
                MoveBanner({0, 190, 0}, tier == 1 ? "ShowTier1" : tier == 2 ? "ShowTier2" : "ShowTier3");
            }
            continue;
        }
        auto entry = value.AsTable();
        if (!entry) return Fail("a board cell that is not a table");
        const auto slot = IntEntry(*entry, PayloadKey::FamilyA);
        const auto state = IntEntry(*entry, PayloadKey::Feature3FE1B);
        const auto goods = IntEntry(*entry, PayloadKey::Feature3FE1C);
        const auto count = IntEntry(*entry, PayloadKey::Count);
        BoardMode = 1;
        if (!state) return Fail("a board cell without its state");
        // A state other than 0 leaves the slot empty. The test stands before the check of the
        // other values, so such an entry may lack its slot, goods or count without ending the
        // board.
        if (*state != 0) continue;
        if (!slot || !goods || !count) return Fail("a board cell without its slot, goods or count");
        BuildCell(*slot, *goods, *count);
    }
}

// Numbers outside 1 to 3 are ignored, which keeps the index into the three tier tables in range.
void ActivityDetailWindow::SetTier(int tier) {
    if (tier < 1 || tier > 3) return;
    const auto i = static_cast<size_t>(tier - 1);
    TierKey = std::string(T::TierTexts[i]);
    if (TierSprite) TierSprite->SetSpriteName(std::string(T::TierSprites[i]));
    const engine::Color colour{TierTints[i].r, TierTints[i].g, TierTints[i].b, 1};
    if (TierTintA) TierTintA->SetColor(colour);
    if (TierTintB) TierTintB->SetColor(colour);
}

void ActivityDetailWindow::ShowTier(int tier) {
    SetTier(tier);
    MoveBanner({0, -30, 0}, "BobBanner");
}

// A completion is given as a method name with no argument, so each tier needs a method of its own.
void ActivityDetailWindow::ShowTier1() { ShowTier(1); }
void ActivityDetailWindow::ShowTier2() { ShowTier(2); }
void ActivityDetailWindow::ShowTier3() { ShowTier(3); }

// Moves in local space over TweenSeconds, with onFinish naming the method for the next step. When
// no arguments could be built, the banner stays where it is.
void ActivityDetailWindow::MoveBanner(engine::Vector3 to, std::string_view onFinish) {
    if (!TierBanner) return;
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), to, std::string(TweenKeys::DurationKey), TweenSeconds,
                                        std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21), std::string(TweenKeys::InLocalSpaceKey),
                                        true, std::string(TweenKeys::OnFinishKey), std::string(onFinish),
                                        std::string(TweenKeys::OnFinishKey) + "subject", Self()});
    if (args) TweenEngine::MoveTo(TierBanner, std::move(*args));
}

void ActivityDetailWindow::BobBanner() {
    if (!TierBanner) return;
    // Swings between the banner's present place and y = -25, 0.7 seconds each way. From the
    // resting place at -30 that is a movement of 5 units.
    auto args = TweenEngine::BuildArgs({std::string(TweenKeys::PositionKey), engine::Vector3{0, -25, 0}, std::string(TweenKeys::DurationKey),
                                        0.7f, std::string(TweenKeys::EasingKey), static_cast<TweenEase>(21),
                                        std::string(TweenKeys::RepeatModeKey), TweenLoop::BackAndForth,
                                        std::string(TweenKeys::InLocalSpaceKey), true});
    if (args) TweenEngine::MoveTo(TierBanner, std::move(*args));
}

// ---- Cells

void ActivityDetailWindow::BuildCell(int32_t slot, int32_t goodsId, int32_t count) {
    if (!CellPrefab) return;
    const engine::Vector3 prefabPosition = CellPrefab->transform()->localPosition();
    engine::Ref<engine::GameObject> object;
    // Mode 1 builds the board, with the centre slot under its own root and the other slots under
    // the ring; other modes build draw results. A slot outside the known positions falls back to
    // the prefab's own position.
    if (BoardMode == 1) {
        if (slot == CentreSlot) {
            object = templates::Place(CellPrefab, TransformOf(CentreRoot), {-48, 0, -1});
        } else {
            object = templates::Place(CellPrefab, TransformOf(RingRoot), slot >= 0 && slot < RingSlots ? RingPosition(slot) : prefabPosition);
            if (object) RingCellObjects.push_back(object);
        }
        // Board cells are named by slot but result cells by goods id, so two equal prizes in one
        // result share a name.
        if (object) object->SetName(std::string(T::RingCellPrefix) + std::to_string(slot));
    } else {
        object = templates::Place(CellPrefab, TransformOf(ResultRoot), slot >= 0 && slot <= 10 ? ResultPosition(slot) : prefabPosition);
        if (object) object->SetName(std::string(T::ResultCellPrefix) + std::to_string(goodsId));
    }
    if (!object) return;
    object->transform()->SetLocalScale({1, 1, 1});
    auto cell = object->GetComponent<SpinnerIconCell>();
    if (!cell) return Fail("the cell template has no item cell");
    cell->SetClickTarget(Self());
    // A count below 0 is written without the prefix, while 0 and above get it.
    SetLabel(cell->Label, (count >= 0 ? std::string(T::CellCountPrefix) : std::string()) + CountText(count));

    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    bool found = false;
    if (table) {
        // The lock covers both the search and the use of the definition, since the pointer leads
        // into the shared table.
        std::lock_guard lock(table->Monitor());
        if (auto* goods = table->Find(goodsId); goods && *goods) {
            ShowDefinition(*cell, **goods);
            found = true;
        } else {
            RequestDefinition(goodsId);
        }
    }
    // The cell is already on screen at this point, and the coroutine fills it in once the
    // definition arrives. This path also covers a missing goods table, where no request has gone
    // out yet.
    if (!found) {
        auto args = std::make_shared<DefinitionWaitArgs>();
        args->Cell = cell;
        args->GoodsId = goodsId;
        StartCoroutine(WaitForDefinition(std::move(args)));
    }
    cell->ItemId = goodsId;
    // Cells of earlier draws' prizes are gone by now; the list keeps only what can still show an icon.
    std::erase_if(Cells, [](const engine::Ref<SpinnerIconCell>& c) { return !c; });
    Cells.push_back(cell);
    engine::Resources::UnloadUnusedAssets();
}

// Returns whether a request was sent. The count is kept for each goods id, not for each cell, so
// several cells waiting for the same goods share one allowance. Without a session nothing is
// counted.
bool ActivityDetailWindow::RequestDefinition(int32_t goodsId) {
    auto session = GameGlobals::Session.Get();
    if (!session) return false;
    int& sent = definitionRequests_[goodsId];
    if (sent >= MaxDefinitionRequests) return false;
    ++sent;
    session->SendGoodsCommand(goodsId, "");
    return true;
}

engine::Coroutine ActivityDetailWindow::WaitForDefinition(std::shared_ptr<DefinitionWaitArgs> args) {
    for (;;) {
        // The wait comes first because the caller has just looked the definition up and found
        // nothing.
        co_await engine::WaitForSeconds{DefinitionWait};
        if (!args->Cell) co_return;  // the cell went with its board
        auto session = GameGlobals::Session.Get();
        auto table = session ? session->GetGoodsTemplates() : nullptr;
        // A missing session or table uses up no request; the cell simply tries again after the
        // next wait.
        if (!table) continue;
        // The lock belongs to one pass of the loop and is released before the next wait, so the
        // table isn't held while the coroutine sleeps.
        std::lock_guard lock(table->Monitor());
        if (auto* goods = table->Find(args->GoodsId); goods && *goods) {
            // Storage cells take the icon alone, the same as when ApplyStorageIcon finds the
            // definition at once.
            if (args->Storage)
                ApplyIcon(*args->Cell, IconFile(**goods), IconKey(**goods));
            else
                ShowDefinition(*args->Cell, **goods);
            co_return;
        }
        // Past the cap the cell keeps waiting for an answer still under way, without asking again.
        if (!RequestDefinition(args->GoodsId) && definitionRequests_[args->GoodsId] == MaxDefinitionRequests) {
            ++definitionRequests_[args->GoodsId];
            Fail("goods " + std::to_string(args->GoodsId) + " was asked for " + std::to_string(MaxDefinitionRequests) +
                 " times without an answer; not asking again");
        }
    }
}

void ActivityDetailWindow::OnIconReady(std::string fileName) {
    // A destroyed cell (the prize taken from the ring) is passed over: the cells after it still get theirs.
    ApplyArrivedIcon(Cells, fileName);
    ApplyArrivedIcon(StorageCells, fileName);
}

void ActivityDetailWindow::ShowItemInfo(int32_t goodsId) {
    // The window's own popup comes first, then the shared one; with neither, the base class shows
    // the item and no action buttons can be added.
    engine::Ref<ItemInfoPopup> popup = InfoPopup ? InfoPopup : SharedInfoPopup();
    if (popup)
        popup->Show(nullptr, goodsId, std::string(), 0, 0);
    else
        SpinnerCellHost::ShowItemInfo(goodsId);
    if (!StorageActions || !popup) return;
    std::map<std::string, std::string> actions;
    if (goodsId == SpecialItemA) {
        // The map pairs a button of the popup with the name of the method it calls on this window.
        actions[std::string(T::PopupActionButton)] = "UseStoredItemA";
        popup->ShowActions(actions, Self());
    }
    if (goodsId == SpecialItemB) {
        actions[std::string(T::PopupActionButton)] = "UseStoredItemB";
        popup->ShowActions(actions, Self());
    }
}

// ---- Buttons

void ActivityDetailWindow::OnDrawOnceButton() {
    if (RefuseWhileBusy(T::DrawBusyNotice)) return;
    // The label decides whether the draw is free, as Open wrote it there.
    if (PriceOnceLabel && PriceOnceLabel->text() == T::FreeMarker) {
        Send(T::DrawOnceArgument);
    } else if (FirstPaidDraw) {
        Show(ConfirmPanel, true);
        // Cleared as soon as the question is shown, not when it is answered. After a No, the next
        // paid press sends the draw without asking again.
        FirstPaidDraw = false;
    } else {
        Send(T::DrawOnceArgument);
    }
}

void ActivityDetailWindow::OnConfirmYes() {
    Send(T::DrawOnceArgument);
    Show(ConfirmPanel, false);
}

void ActivityDetailWindow::OnConfirmNo() { Show(ConfirmPanel, false); }

void ActivityDetailWindow::OnDrawTenButton() {
    if (RefuseWhileBusy(T::DrawBusyNotice)) return;
    Send(T::DrawTenArgument);
}

void ActivityDetailWindow::OnExtraCommandButton() {
    if (RefuseWhileBusy(T::ExtraBusyNotice)) return;
    Send(T::ExtraArgument);
}

void ActivityDetailWindow::OnRequestButton() {
    if (RefuseWhileBusy(T::RequestBusyNotice)) return;
    PostLocal(0x1043);
}

void ActivityDetailWindow::OnSecondWindowButton() {
    if (RefuseWhileBusy(T::SecondWindowBusyNotice)) return;
    PostLocal(0x1702);
}

void ActivityDetailWindow::OnMapFeatureButton() {
    if (RefuseWhileBusy(T::MapFeatureBusyNotice)) return;
    PostLocal(0x1042);
}

// ---- The storage panel

void ActivityDetailWindow::CloseStorage() {
    Show(StoragePanel, false);
    StorageOpen = 0;
    templates::DestroyChildren(TransformOf(StorageRoot));
    StorageCells.clear();
}

void ActivityDetailWindow::OnStorageButton() {
    if (RefuseWhileBusy(T::StorageBusyNotice)) return;
    // A second press closes the panel, so the button works as a switch.
    if (StorageOpen != 0) return CloseStorage();
    // The counts are copied out under the player's lock; the goods table is read after it is released.
    std::optional<int32_t> countA, countB;
    auto session = GameGlobals::Session.Get();
    if (auto player = session ? session->GetPlayer() : nullptr) {
        std::lock_guard lock(player->Monitor());
        for (const auto& [position, record] : player->BagItems) {
            if (!record) continue;
            const int32_t at = record->Position;
            // Records with a position outside 0 to 99 are not counted.
            if (at < 0 || at > 99) continue;
            const int32_t goods = record->GoodsId;
            if (goods == SpecialItemA) countA = record->StackCount.Get();
            if (goods == SpecialItemB) countB = record->StackCount.Get();
        }
    }
    StorageActions = false;
    if (countA) BuildStorageCell(SpecialItemA, *countA, true, false);
    // Item B has to know whether A is shown, because it takes A's place on the left when A is
    // missing.
    if (countB) BuildStorageCell(SpecialItemB, *countB, false, countA.has_value());
    // With neither item the panel stays closed, since only BuildStorageCell opens it.
    if (!countA && !countB) GameGlobals::ShowNotice(T::NoSpecialItemsNotice);
}

void ActivityDetailWindow::BuildStorageCell(int32_t goodsId, int32_t count, bool first, bool firstExists) {
    Show(StoragePanel, true);
    StorageOpen = 1;
    StorageActions = true;
    // The left place is x = -103 and the right one x = 7. Item A always stands on the left; B
    // stands on the right only beside A.
    const engine::Vector3 at = !first && firstExists ? engine::Vector3{7, 0, -1} : engine::Vector3{-103, 0, -1};
    auto object = templates::Place(CellPrefab, TransformOf(StorageRoot), at);
    if (!object) return;
    object->SetName(std::string(first ? T::StorageCellPrefixA : T::StorageCellPrefixB) + std::to_string(goodsId));
    auto cell = object->GetComponent<SpinnerIconCell>();
    if (!cell) return;
    cell->SetClickTarget(Self());
    cell->ItemId = goodsId;
    SetLabel(cell->Label, std::to_string(count));
    // The cell joins the list before its icon is requested, so OnIconReady can find it when the
    // file arrives later.
    StorageCells.push_back(cell);
    ApplyStorageIcon(*cell, goodsId);
}

void ActivityDetailWindow::ApplyStorageIcon(SpinnerIconCell& cell, int32_t goodsId) {
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (table) {
        std::lock_guard lock(table->Monitor());
        // Returning from inside the block releases the lock and skips the coroutine, which is
        // needed only when the definition is missing.
        if (auto* goods = table->Find(goodsId); goods && *goods) return ApplyIcon(cell, IconFile(**goods), IconKey(**goods));
        RequestDefinition(goodsId);
    }
    auto args = std::make_shared<DefinitionWaitArgs>();
    args->Cell = engine::Ref<SpinnerIconCell>(&cell);
    args->GoodsId = goodsId;
    // Makes the coroutine apply just the icon and leave the count label as BuildStorageCell set
    // it.
    args->Storage = true;
    StartCoroutine(WaitForDefinition(std::move(args)));
}

void ActivityDetailWindow::UseStoredItemA() {
    // The refresh follows the use command, so it asks for the state after the item was spent.
    // Closing the panel removes the count that is now out of date.
    Send(T::UseItemAArgument);
    Send(T::RefreshArgument);
    CloseStorage();
}

void ActivityDetailWindow::UseStoredItemB() {
    Send(T::UseItemBArgument);
    Send(T::RefreshArgument);
    CloseStorage();
}

// ---- Records

void ActivityDetailWindow::AddRecordLine(std::string text) {
    // A line is a page number and a text joined by '_', for example "3_text". Its text is stored
    // and the argument at index 2 is sent, so each line received from pages 1 to 9 triggers one
    // more command. Other page numbers store their text and send nothing.
    const auto parts = server_text::Split(server_text::Head(text, '?'), '_');
    if (parts.size() < 2) return Fail("a record line without its text");
    const auto page = Decimal(parts[0]);
    if (!page) return Fail("a record line whose page is not a number");
    const std::string& body = parts[1];
    // The end marker isn't stored. It removes the labels on screen and builds new ones from the
    // stored texts, so nothing is drawn while lines are still coming in.
    if (body == T::RecordEndMarker) {
        templates::DestroyChildren(TransformOf(RecordRoot));
        RebuildRecords();
        return;
    }
    RecordTexts.push_back(body);
    if (*page >= 1 && *page <= 9) Send(T::RecordPageArguments[static_cast<size_t>(*page - 1)]);
}

void ActivityDetailWindow::RebuildRecords() {
    if (!RecordLabelPrefab || !RecordRoot) return;
    engine::Ref<engine::GameObject> prefab(RecordLabelPrefab->gameObject());
    for (size_t i = 0; i < RecordTexts.size(); ++i) {
        // Rows lie 80 units apart going down, in the order the lines arrived: the first at y = 0,
        // the fourth at y = -240. A label that can't be placed ends the list there.
        auto object = templates::Place(prefab, RecordRoot->transform(), {-2, -80.0f * static_cast<float>(i), -1}, {25, 25, 1});
        if (!object) return;
        if (auto label = object->GetComponent<UILabel>()) label->SetText(RecordMarkup(RecordTexts[i]));
    }
}
