/*
 * Runs a window with two pages: one raises a worn item through nine tiers, the other combines
 * three of a material into the next one. Start asks for definitions, builds the rows and sends the
 * opening command; the server's answers come back through ApplyModeText and ApplyMode, which store
 * the needs or the offer and redraw. ShowTier and ShowMaterial each select one row and redraw its
 * details from definitions and bag counts. Definitions and icons may arrive late, so coroutines
 * and OnIconReady fill the gaps afterwards. SelectTierData must run before any check of the needs,
 * because these are members that describe only the tier selected last.
 */
#include "windows/panels/CommandItemWindow.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "core/loading/CachedIcon.h"
#include "core/DirectionUtil.h"
#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/loading/FrameSheets.h"
#include "core/loading/ImageCache.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/media/engine/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/Texture2D.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "ui/GoodsIcons.h"
#include "ui/WindowCommand.h"
#include "windows/widgets/Templates.h"
#include "windows/panels/IconRelayCell.h"
#include "windows/widgets/ItemInfoPopup.h"

namespace {

const engine::Color White{1, 1, 1, 1};
const engine::Color Red{1, 0.2f, 0.2f, 1};

// The two fixed texts of each tier: its title and the name of its material.
constexpr std::array<std::string_view, 18> kTierTexts{
    "Second tier", "Shard of dawn",  "Third tier",   "Shard of tide", "Fourth tier",   "Shard of ember",
    "Fifth tier",  "Shard of storm", "Sixth tier",   "Shard of frost", "Seventh tier", "Shard of dusk",
    "Eighth tier", "Shard of stars", "Ninth tier",   "Shard of void", "Tenth tier",    "Shard of crowns"};

// The whole text has to be a decimal number that fits 32 bits, otherwise the result is 0: "007"
// gives 7, while "", "12a" and "+5" give 0. Callers cannot tell a failed read from a real zero, so
// zero has to be harmless wherever this is used.
int32_t ReadInt(std::string_view text) {
    int32_t n = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}

// Empty pieces are dropped, so "5#10##7" split at '#' gives 5, 10, 7, and an empty text gives an
// empty vector. Callers that read by index therefore depend on no value being left blank, since a
// blank would move every later value down by one.
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    // The comparison includes the end position so that a last piece with no separator after it is
    // still taken. Once that piece is read, start becomes size + 1 and the loop ends.
    while (start <= text.size()) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) at = text.size();
        if (at > start) out.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return out;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

using session_view::Player;

// What the window reads of a definition, copied out under the table's lock.
struct Definition {
    // Stays false when there is no session, no table or no entry, and the other members then hold
    // their defaults. Callers test it before they use the name or the icon.
    bool found = false;
    std::string name;
    int32_t iconId = 0;
    // ShowTier writes these to StatLabels by index, so their order here is the order of the
    // labels.
    std::array<int32_t, 6> stats{};  // its 18th, 20th, 22nd, 36th, 14th and 16th integers
};

// The result is a copy and the lock ends with this call, so callers can keep it across interface
// work or further lookups without holding the table. The local session and table references are
// kept for as long as the entry is being read.
Definition Lookup(int32_t goodsId) {
    Definition d;
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return d;
    std::lock_guard lock(table->Monitor());
    auto goods = table->Get(goodsId);
    if (!goods) return d;
    d.found = true;
    d.name = goods->Name.Get();
    d.iconId = goods->IconId;
    // Counted in the definition's own order: its 36th integer is the second plain value (the message
    // sends that one 41st).
    d.stats = {goods->RangeLow4, goods->RangeLow5, goods->NetPlus, goods->PlainValue2, goods->RangeLow2, goods->RangeLow3};
    return d;
}

// Icon files are looked up under this padded form of the id, so cells, requirement icons and
// OnIconReady have to build their names through it to match each other. ReadInt turns it back into
// the plain number, as ShowTier does for the model.
std::string KeyOf(int32_t iconId) { return NumberFormat::ZeroPad(iconId); }

// Nothing is returned or awaited here. Whoever needs the definition polls Lookup again later, as
// RetryCellIcon and the two waiting coroutines do.
void RequestDefinition(int32_t goodsId) {
    if (auto session = GameGlobals::Session.Get()) session->SendGoodsCommand(goodsId, "");
}

}  // namespace

// ShowTier and ShowMaterial start and stop WaitTierDefinition and WaitMaterialDefinition by these
// strings, so a renamed coroutine has to be changed both here and at those calls.
void CommandItemWindow::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("ApplyModeText", &CommandItemWindow::ApplyModeText);
    table.Add("OnIconReady", &CommandItemWindow::OnIconReady);
    table.Add("ShowTier", &CommandItemWindow::ShowTier);
    table.Add("ShowMaterial", &CommandItemWindow::ShowMaterial);
    table.Add("SelectTab", &CommandItemWindow::SelectTab);
    table.Add("OnInfoClick", &CommandItemWindow::OnInfoClick);
    table.Add("OnUpgrade", &CommandItemWindow::OnUpgrade);
    table.Add("OnConfirmBuy", &CommandItemWindow::OnConfirmBuy);
    table.Add("CloseConfirm", &CommandItemWindow::CloseConfirm);
    table.Add("OnCombineOnce", &CommandItemWindow::OnCombineOnce);
    table.Add("OnCombineAll", &CommandItemWindow::OnCombineAll);
    table.Add("OpenItemWindow", &CommandItemWindow::OpenItemWindow);
    table.Add("PlayClick", &CommandItemWindow::PlayClick);
    table.Add("ReleaseModelSheets", &CommandItemWindow::ReleaseModelSheets);
    table.Add("WaitTierDefinition", &CommandItemWindow::WaitTierDefinition);
    table.Add("WaitMaterialDefinition", &CommandItemWindow::WaitMaterialDefinition);
}

void CommandItemWindow::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandItemWindow>("CommandItemWindow")
        .Field("tierPage", &CommandItemWindow::TierPage)
        .Field("materialPage", &CommandItemWindow::MaterialPage)
        .Field("tierTabSprite", &CommandItemWindow::TierTabSprite)
        .Field("materialTabSprite", &CommandItemWindow::MaterialTabSprite)
        .Field("tierCellPrefab", &CommandItemWindow::TierCellPrefab)
        .Field("tierListRoot", &CommandItemWindow::TierListRoot)
        .Field("statLabels", &CommandItemWindow::StatLabels)
        .Field("tierNameLabel", &CommandItemWindow::TierNameLabel)
        .Field("tierTextLabel", &CommandItemWindow::TierTextLabel)
        .Field("tierNameCopy", &CommandItemWindow::TierNameCopy)
        .Field("tierTextCopy", &CommandItemWindow::TierTextCopy)
        .Field("reachedSprite", &CommandItemWindow::ReachedSprite)
        .Field("modelSpriteA", &CommandItemWindow::ModelSpriteA)
        .Field("modelSpriteB", &CommandItemWindow::ModelSpriteB)
        .Field("spinnerA", &CommandItemWindow::SpinnerA)
        .Field("spinnerB", &CommandItemWindow::SpinnerB)
        .Field("reqIconPrev", &CommandItemWindow::ReqIconPrev)
        .Field("reqIconMaterial", &CommandItemWindow::ReqIconMaterial)
        .Field("reqIconExtra", &CommandItemWindow::ReqIconExtra)
        .Field("reqLabelPrev", &CommandItemWindow::ReqLabelPrev)
        .Field("reqLabelMaterial", &CommandItemWindow::ReqLabelMaterial)
        .Field("reqLabelExtra", &CommandItemWindow::ReqLabelExtra)
        .Field("reqLabelCurrency", &CommandItemWindow::ReqLabelCurrency)
        .Field("tierFrame", &CommandItemWindow::TierFrame)
        .Field("stateMark", &CommandItemWindow::StateMark)
        .Field("tierArrowUp", &CommandItemWindow::TierArrowUp)
        .Field("tierArrowDown", &CommandItemWindow::TierArrowDown)
        .Field("effectPrefab", &CommandItemWindow::EffectPrefab)
        .Field("upgradeButtonSprite", &CommandItemWindow::UpgradeButtonSprite)
        .Field("confirmPanel", &CommandItemWindow::ConfirmPanel)
        .Field("confirmModelSprite", &CommandItemWindow::ConfirmModelSprite)
        .Field("confirmTextLabel", &CommandItemWindow::ConfirmTextLabel)
        .Field("confirmCurrencyLabel", &CommandItemWindow::ConfirmCurrencyLabel)
        .Field("priceLabel", &CommandItemWindow::PriceLabel)
        .Field("materialCellPrefab", &CommandItemWindow::MaterialCellPrefab)
        .Field("materialListRoot", &CommandItemWindow::MaterialListRoot)
        .Field("combineHintLabel", &CommandItemWindow::CombineHintLabel)
        .Field("ingredientLabels", &CommandItemWindow::IngredientLabels)
        .Field("resultNameLabel", &CommandItemWindow::ResultNameLabel)
        .Field("ingredientIcons", &CommandItemWindow::IngredientIcons)
        .Field("resultIcon", &CommandItemWindow::ResultIcon)
        .Field("materialArrowUp", &CommandItemWindow::MaterialArrowUp)
        .Field("materialArrowDown", &CommandItemWindow::MaterialArrowDown)
        .Field("materialFrame", &CommandItemWindow::MaterialFrame);
}

// ---- Texts and keys

std::string CommandItemWindow::CleanName(std::string text) {
    if (text.empty()) return text;
    for (int n = 1; n <= 10; ++n) {
        const std::string mark = std::string(NameMarkPrefix) + std::to_string(n) + std::string(NameMarkSuffix);
        // The search resumes at the place of the erased mark, not after it, so two marks standing
        // side by side are both removed.
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) text.erase(at, mark.size());
    }
    return text;
}

// The player's name stays opaque data inside the key.
std::string CommandItemWindow::BestTierKey() {
    // Keeps the stored best tier separate for each player name. With no player the key is the bare
    // prefix.
    auto player = Player();
    return std::string(BestTierKeyPrefix) + (player ? player->Name.Get() : std::string());
}

std::string CommandItemWindow::IconFile(const std::string& key) {
    return std::string(goods_icons::Prefix) + key + std::string(goods_icons::Suffix);
}

// Every command of this window goes out here under the one CommandName, and only the argument
// tells them apart: a fixed word, a recipe number or a purchase id. Without a session the command
// is dropped and the caller is not told.
void CommandItemWindow::SendCommand(const std::string& argument) {
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(std::string(CommandName), "", argument);
}

// False means the widget shows nothing new, because it is absent or the texture is not there yet.
// FillCellFromDefinition answers that with a timed retry and ShowTier by queueing the pair in
// PendingIcons. Each success builds a new material, so setting one widget's texture does not
// change another's.
bool CommandItemWindow::ApplyIcon(const engine::Ref<UITexture>& widget, const std::string& file, float size) {
    if (!widget) return false;
    auto texture = cached_icon::Texture(file, RequesterCode);
    if (!texture) return false;
    auto material = std::make_shared<engine::Material>(std::string_view(IconShader));
    material->SetMainTexture(texture);
    widget->SetMaterial(material);
    widget->transform()->SetLocalScale({size, size, 1});
    return true;
}

void CommandItemWindow::PlayClick() { GameGlobals::PlayClickSound(); }

// ---- Start

void CommandItemWindow::Start() {
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    // The lock covers only the Contains test and is released before RequestDefinition runs. With
    // no table the answer is false, so the loop below then sends nothing.
    auto missing = [&](int32_t id) {
        if (!table) return false;
        std::lock_guard lock(table->Monitor());
        return !table->Contains(id);
    };
    // Twelve ids of each kind are asked for, more than the nine rows shown. The material range
    // starts at FirstMaterial itself, which has no row but is the ingredient of the first one,
    // FirstMaterial + 1.
    for (int i = 0; i < 12; ++i) {
        const std::string number = (i < 10 ? std::string(TierIdLeading) : std::string()) + std::to_string(i);
        const int32_t tier = ReadInt(std::string(TierIdPrefix) + number);
        if (missing(tier)) RequestDefinition(tier);
        if (missing(FirstMaterial + i)) RequestDefinition(FirstMaterial + i);
    }
    RequestDefinition(ExtraGoodsId);
    SheetCache = WorldState::SheetCache;
    BuildTierCells();
    BuildMaterialCells();
    StoreBestTier();
    if (TierListRoot) TierPanel = TierListRoot->gameObject()->GetComponent<UIPanel>();
    if (MaterialListRoot) MaterialPanel = MaterialListRoot->gameObject()->GetComponent<UIPanel>();
    SendCommand(std::string(OpenArgument));
    // Taken from the confirm sprite while it still has the collection it was laid out with.
    // AnimateModel and CloseConfirm later use it to blank the sprites, and AnimateModel compares
    // against it to see whether the confirm sprite has been given a model yet.
    if (ConfirmModelSprite) DefaultCollection = engine::Ref<tk2dSpriteCollection>(ConfirmModelSprite->Collection());
}

// Fills a row as far as the data allows and schedules itself again through RetryCellIcon when the
// definition or the texture is missing. Kind 0 is a tier row with an icon of size 90, kind 1 a
// material row with its count and size 75. Once both parts are in place no further retry is
// started.
void CommandItemWindow::FillCellFromDefinition(IconRelayCell& cell, int kind) {
    const Definition d = Lookup(cell.GoodsId);
    engine::Ref<IconRelayCell> ref(&cell);
    if (!d.found) {
        // The goods id stands in for the icon key until the definition brings the real one, which
        // the next pass writes over it.
        cell.IconKey = std::to_string(cell.GoodsId);
        StartCoroutine(RetryCellIcon(ref, cell.GoodsId, kind));
        return;
    }
    cell.Name = d.name;
    cell.IconKey = KeyOf(d.iconId);
    // A tier's row is named by its goods, as a material's is (with its count).
    if (cell.Label && kind == 0) cell.Label->SetText(d.name);
    if (cell.Label && kind == 1) {
        auto count = MaterialCounts.find(cell.GoodsId);
        cell.Label->SetText(count != MaterialCounts.end() ? d.name + std::string(CountOpen) + std::to_string(count->second) + std::string(CountClose)
                                                           : d.name + std::string(NoCountText));
    }
    if (!ApplyIcon(cell.Icon, IconFile(cell.IconKey), kind == 0 ? 90.0f : 75.0f)) StartCoroutine(RetryCellIcon(ref, cell.GoodsId, kind));
}

// Places nine rows 100 units apart, from y = 161 for the first to 161 - 800 = -639 for the last.
// Data holds the goods id as text because ShowTier finds the row to frame by comparing that text
// with its own argument.
void CommandItemWindow::BuildTierCells() {
    for (int i = 0; i < 9; ++i) {
        const int32_t g = FirstTier + i;
        auto object = templates::Place(TierCellPrefab, TierListRoot ? TierListRoot.get() : transform(), {0, 161.0f - 100.0f * i, -1});
        auto cell = object ? object->GetComponent<IconRelayCell>() : engine::Ref<IconRelayCell>();
        if (!cell) continue;
        cell->Target = engine::Ref<engine::GameObject>(gameObject());
        cell->MethodName = std::string(TierMethod);
        cell->Data = std::to_string(g);
        cell->GoodsId = g;
        TierCells.push_back(cell);
        FillCellFromDefinition(*cell, 0);
    }
}

void CommandItemWindow::BuildMaterialCells() {
    // Counted before the rows exist so that FillCellFromDefinition can already put the right
    // number in each label.
    RefreshMaterialCounts();
    for (int i = 1; i <= 9; ++i) {
        const int32_t g = FirstMaterial + i;
        auto object = templates::Place(MaterialCellPrefab, MaterialListRoot ? MaterialListRoot.get() : transform(), {0, 171.0f - 100.0f * (i - 1), -1});
        auto cell = object ? object->GetComponent<IconRelayCell>() : engine::Ref<IconRelayCell>();
        if (!cell) continue;
        cell->Target = engine::Ref<engine::GameObject>(gameObject());
        cell->MethodName = std::string(MaterialMethod);
        cell->Data = std::to_string(g);
        cell->GoodsId = g;
        MaterialCells.push_back(cell);
        FillCellFromDefinition(*cell, 1);
    }
    ShowMaterial(std::string(InitialMaterial));
}

engine::Coroutine CommandItemWindow::RetryCellIcon(engine::Ref<IconRelayCell> cell, int32_t goodsId, int32_t kind) {
    co_await engine::WaitForSeconds{RetrySeconds};
    // The row may have been destroyed during the wait, and the reference is then empty.
    if (!cell) co_return;
    FillCellFromDefinition(*cell, kind);
    // The first material may have been selected before its data arrived, leaving the details
    // incomplete. If it is still the selected one they are drawn again, while a different choice
    // made meanwhile is left alone.
    if (goodsId == FirstMaterial + 1 && SelectedMaterial == FirstMaterial + 1) ShowMaterial(std::string(InitialMaterial));
}

// ---- Frame

void CommandItemWindow::Update() {
    // Runs before the spinner part because it sets and clears Loading, so the spinners follow the
    // model's state within the same frame.
    AnimateModel();
    if (Loading) {
        SpinTimer += engine::Time::deltaTime();
        // The timer restarts from zero instead of keeping the remainder, so there is at most one
        // turn of 25 degrees a frame. A slow frame makes the spinner slower, never jumpy.
        if (SpinTimer >= 0.04f) {
            for (auto* spinner : {&SpinnerA, &SpinnerB}) {
                if (!*spinner) continue;
                if (!(*spinner)->activeSelf()) (*spinner)->SetActive(true);
                (*spinner)->transform()->Rotate({0, 0, 25}, engine::Space::Self);
            }
            SpinTimer = 0;
        }
    } else {
        for (auto* spinner : {&SpinnerA, &SpinnerB})
            if (*spinner && (*spinner)->activeSelf()) (*spinner)->SetActive(false);
    }
    // The root's y grows as the list is scrolled down. At y = 0 both arrows show, below -40 the
    // upper one hides, and above the limit the lower one hides. For tiers the limit is 400, so a
    // list that Place has stopped at 424 shows no lower arrow.
    auto hints = [](const engine::Ref<engine::Transform>& root, const engine::Ref<engine::GameObject>& up,
                    const engine::Ref<engine::GameObject>& down, float upper) {
        if (!root) return;
        const float y = root->localPosition().y;
        Show(up, !(y < -40));
        Show(down, !(y > upper));
    };
    if (TierPage && TierPage->activeSelf())
        hints(TierListRoot, TierArrowUp, TierArrowDown, 400);
    else if (MaterialPage && MaterialPage->activeSelf())
        hints(MaterialListRoot, MaterialArrowUp, MaterialArrowDown, 460);
}

// Steps the model on its own clock. A tier change raises NeedsLoad; the next step blanks both
// sprites, asks the cache for the sheet and sets Loading, and later steps ask again for the image
// until it is there. Only then does Frame advance, running from 1 to 14 and back to 1.
void CommandItemWindow::AnimateModel() {
    if (!Playing) return;
    AnimClock += engine::Time::deltaTime();
    // A loop and not a single test, so after a long frame the animation makes up the steps it
    // missed and stays in time with AnimClock.
    while (NextFrameTime < AnimClock) {
        if (NeedsLoad) {
            for (auto* sprite : {&ModelSpriteA, &ModelSpriteB})
                if (*sprite) {
                    (*sprite)->SetCollection(DefaultCollection.get());
                    (*sprite)->SetSpriteByName(BlankFrame);
                }
            Loading = true;
            NeedsLoad = false;
            SheetHandle = SheetCache ? SheetCache->GetOrCreate(std::string(ModelPrefix) + std::to_string(ModelId), false) : nullptr;
        }
        engine::Ref<tk2dSpriteCollection> image = SheetHandle ? SheetHandle->GetImage() : engine::Ref<tk2dSpriteCollection>();
        if (image) {
            Loading = false;
            const std::string frame = std::to_string(Frame);
            for (auto* sprite : {&ModelSpriteA, &ModelSpriteB})
                if (*sprite) {
                    if ((*sprite)->Collection() != image.get()) (*sprite)->SetCollection(image.get());
                    (*sprite)->SetSpriteByName(frame);
                }
            // The confirm sprite needs two steps when it still has the default collection: the
            // first gives it the model's sheet, the next sets a frame by name. Setting the name
            // first would look it up in the wrong collection.
            if (ConfirmModelSprite && ConfirmModelSprite->gameObject()->activeSelf()) {
                if (ConfirmModelSprite->Collection() != DefaultCollection.get())
                    ConfirmModelSprite->SetSpriteByName(frame);
                else
                    ConfirmModelSprite->SetCollection(image.get());
            }
            Frame = Frame >= 14 ? 1 : Frame + 1;
        }
        NextFrameTime += FrameInterval;
    }
}

// ---- Tiers

void CommandItemWindow::SelectTierData() {
    const int32_t t = CurrentTier - FirstTier;
    if (t < 0 || t > 8) return;
    RecipeId = 1102 + t;
    TierMaterialId = 10847 + t;
    MaterialNeed = 1;
    TierTextA = std::string(kTierTexts[static_cast<size_t>(2 * t)]);
    TierTextB = std::string(kTierTexts[static_cast<size_t>(2 * t + 1)]);
    // Values the server has not sent yet leave the needs as they were.
    if (TierValues.size() < static_cast<size_t>(2 * t + 2)) return;
    CurrencyNeed = ReadInt(TierValues[static_cast<size_t>(2 * t)]);
    ExtraNeed = ReadInt(TierValues[static_cast<size_t>(2 * t + 1)]);
}

// Selects a tier and redraws its page; called for a pressed row, by Place, by SelectTab and by
// WaitTierDefinition when late data arrives. It does nothing while the confirm panel is open, so
// the offer there keeps matching the tier it was opened for.
void CommandItemWindow::ShowTier(std::string goodsIdText) {
    if (ConfirmPanel && ConfirmPanel->activeSelf()) return;
    CurrentTier = ReadInt(goodsIdText);
    Playing = NeedsLoad = true;
    // Entries left from the tier shown before would let a late icon of that tier land on a
    // requirement of this one.
    PendingIcons.clear();
    // Has to come before CanUpgrade and RefreshRequirements below, as both compare the bag with
    // the needs set here.
    SelectTierData();
    StopCoroutine("WaitTierDefinition");
    for (auto& cell : TierCells)
        if (cell && cell->GoodsId == CurrentTier && StateMark) {
            StateMark->SetSpriteName(CanUpgrade(CurrentTier) ? StateSpriteReady : StateSpriteNotReady);
            StateMark->gameObject()->SetActive(true);
        }
    for (auto& cell : TierCells)
        if (cell && cell->Data == goodsIdText && TierFrame) {
            TierFrame->transform()->SetParent(cell->transform(), false);
            TierFrame->transform()->SetLocalPosition({0, 0, -2});
            TierFrame->SetActive(true);
            break;
        }
    // Only the middle rows are scrolled to; the first two and the last two leave the list where it
    // is. Rows are 100 apart, so tier 310006 aims at y = 200.
    if (CurrentTier > FirstTier + 1 && CurrentTier < FirstTier + 7) StartCoroutine(ScrollTierList(static_cast<float>((CurrentTier - 310004) * 100)));
    if (TierTextLabel) TierTextLabel->SetText(TierTextA);
    if (TierTextCopy) TierTextCopy->SetText(TierTextA);
    // Zero when nothing is stored, so every tier then counts as above the best one. ApplyMode
    // stores the new best before it calls Place for the same reason: this read has to see it.
    const int best = engine::PlayerPrefs::GetInt(BestTierKey(), 0);
    if (ReachedSprite) ReachedSprite->SetSpriteName(std::string(CurrentTier > best ? ReachedSprite1 : ReachedSprite2));
    const Definition shown = Lookup(CurrentTier);
    if (shown.found) {
        for (size_t k = 0; k < StatLabels.size() && k < 6; ++k)
            if (StatLabels[k]) StatLabels[k]->SetText(std::to_string(shown.stats[k]));
        ModelId = ReadInt(KeyOf(shown.iconId));
        if (TierNameLabel) TierNameLabel->SetText(CleanName(shown.name));
        if (TierNameCopy) TierNameCopy->SetText(CleanName(shown.name));
        const Definition previous = Lookup(CurrentTier - 1);
        if (previous.found && ReqLabelPrev) {
            ReqLabelPrev->SetText(previous.name);
            ReqLabelPrev->SetColor(Red);
        }
        // RefreshRequirements only ever raises this flag, so it is lowered here before that call
        // at the end. Otherwise a yes from the tier shown before would carry over and OnUpgrade
        // would skip its notices. The label's red above is a starting value in the same way.
        PreviousWorn = false;
        PrevTierId = CurrentTier - 1;
        MaterialIdShown = TierMaterialId;
        const std::pair<int32_t, engine::Ref<UITexture>> icons[] = {
            {CurrentTier - 1, ReqIconPrev}, {TierMaterialId, ReqIconMaterial}, {ExtraGoodsId, ReqIconExtra}};
        for (const auto& [id, widget] : icons) {
            const Definition d = Lookup(id);
            if (!d.found) continue;
            const std::string file = IconFile(KeyOf(d.iconId));
            // The file name is kept with its widget, and OnIconReady fills in those that match
            // once that file is reported.
            if (!ApplyIcon(widget, file, 85)) PendingIcons.emplace_back(file, widget);
        }
    } else {
        RequestDefinition(CurrentTier);
    }
    // The material's line names it as its tip does, once its definition has come.
    if (!shown.found || !Lookup(TierMaterialId).found) StartCoroutine("WaitTierDefinition");
    RefreshRequirements();
}

// Polls until both the tier and its material are defined, then redraws the whole page once. It
// reads CurrentTier on every pass, and ShowTier stops it by name before a new tier starts its own
// wait.
engine::Coroutine CommandItemWindow::WaitTierDefinition() {
    while (true) {
        co_await engine::WaitForSeconds{RetrySeconds};
        if (Lookup(CurrentTier).found && Lookup(TierMaterialId).found) {
            ShowTier(std::to_string(CurrentTier));
            co_return;
        }
    }
}

// Adds up the stacks of the selected tier's material and of the extra goods, and notes the item in
// the worn position. Stacks of 2 and 5 in different places count as 7. The totals are returned by
// value, so the player's lock is free again before callers touch the interface.
CommandItemWindow::Counts CommandItemWindow::CountRequirements() {
    Counts c;
    auto player = Player();
    if (!player) return c;
    std::lock_guard lock(player->Monitor());
    for (const auto& [position, record] : player->BagItems) {
        if (!record) continue;
        const int32_t p = record->Position;
        const int32_t id = record->GoodsId;
        if (p == WornPosition) {
            c.hasWorn = true;
            c.worn = id;
        }
        // Positions 0 to 99 and the worn one count; goods kept anywhere else do not help an
        // upgrade.
        if (!((p >= 0 && p <= 99) || p == WornPosition)) continue;
        if (id == TierMaterialId && id >= FirstMaterial && id <= FirstMaterial + 9) c.material += record->StackCount;
        if (id == ExtraGoodsId) c.extra += record->StackCount;
    }
    return c;
}

// The needs compared are those SelectTierData stored for the tier on show, so the argument only
// decides which worn item is expected. Ask about another tier only after ShowTier has selected it,
// as Place does.
bool CommandItemWindow::CanUpgrade(int32_t tier) {
    const Counts c = CountRequirements();
    if (!c.hasWorn || c.worn != tier - 1) return false;
    auto player = Player();
    const int32_t currency = player ? player->CurrencyA.Get() : 0;
    return !(c.material < MaterialNeed || currency < CurrencyNeed || c.extra < ExtraNeed);
}

// Rewrites the requirement lines and works out CanUpgradeFlag, which OnUpgrade acts on. The flag
// starts as true only if the tier directly below is worn, and each unmet line can then only lower
// it, so the order of the lines does not matter.
void CommandItemWindow::RefreshRequirements() {
    const Counts c = CountRequirements();
    auto player = Player();
    const int32_t currency = player ? player->CurrencyA.Get() : 0;
    const bool wornPrevious = c.hasWorn && c.worn == CurrentTier - 1;
    CanUpgradeFlag = false;
    if (wornPrevious) {
        CanUpgradeFlag = true;
        PreviousWorn = true;
        if (ReqLabelPrev) ReqLabelPrev->SetColor(White);
    }
    // An unmet need always turns the line red, but the progress text, such as 0 of 1, appears only
    // when the tier below is worn; otherwise the line keeps its plain wording. A need without a
    // label still lowers the flag, so the display cannot change the result.
    auto line = [&](const engine::Ref<UILabel>& label, bool met, const std::string& metText, const std::string& missingText,
                    const std::string& shortText) {
        if (!label) {
            if (!met) CanUpgradeFlag = false;
            return;
        }
        if (met) {
            label->SetText(metText);
            label->SetColor(White);
        } else {
            label->SetColor(Red);
            CanUpgradeFlag = false;
            label->SetText(wornPrevious ? missingText : shortText);
        }
    };
    // The material by its goods' own name, the one its tip shows; the tier's fixed text until it comes.
    const Definition material = Lookup(TierMaterialId);
    const std::string materialName = material.found && !material.name.empty() ? material.name : TierTextB;
    line(ReqLabelMaterial, c.material >= MaterialNeed, materialName + std::string(MaterialLine),
         std::to_string(c.material) + std::string(LineOf) + std::to_string(MaterialNeed) + " " + materialName,
         materialName + std::string(MaterialLine));
    line(ReqLabelExtra, c.extra >= ExtraNeed, std::string(ExtraLineMet),
         std::to_string(c.extra) + std::string(LineOf) + std::to_string(ExtraNeed) + std::string(ExtraName), std::string(ExtraLineMet));
    line(ReqLabelCurrency, currency >= CurrencyNeed, std::string(CurrencyLineMet),
         std::to_string(currency) + std::string(LineOf) + std::to_string(CurrencyNeed) + std::string(CurrencyName), std::string(CurrencyLineMet));
    if (UpgradeButtonSprite) UpgradeButtonSprite->SetSpriteName(std::string(UpgradeSprite));
}

// Looks through the bag at any position for ids 310001 to 310019 and stores the highest, or 0 if
// there is none. The stored value is replaced each time, so it can also go down.
void CommandItemWindow::StoreBestTier() {
    int32_t best = 0;
    if (auto player = Player()) {
        std::lock_guard lock(player->Monitor());
        for (const auto& [position, record] : player->BagItems)
            if (record && record->GoodsId > 310000 && record->GoodsId < 310020) best = std::max(best, record->GoodsId.Get());
    }
    engine::PlayerPrefs::SetInt(BestTierKey(), best);
}

void CommandItemWindow::ApplyModeText(std::shared_ptr<WindowCommand> command) {
    if (command) ApplyMode(command->subCode, command->text);
}

void CommandItemWindow::ApplyMode(int32_t mode, const std::string& text) {
    // Everything from the first '?' on is cut off; without one, find returns npos and the whole
    // text is kept.
    const std::string head = text.substr(0, text.find('?'));
    switch (mode) {
        case 0:
            // Flattens the groups into one list: "100#5;200#8" becomes 100, 5, 200, 8.
            // SelectTierData reads it in pairs, currency need first and extra need second, so each
            // tier has to supply both.
            for (const std::string& piece : SplitNonEmpty(head, ';'))
                for (const std::string& value : SplitNonEmpty(piece, '#')) TierValues.push_back(value);
            // RecipeId is -1 until a tier has been selected, so only then do the arriving values
            // choose a tier through Place. A selection already made is not moved.
            if (RecipeId == -1) {
                if (StateMark) StateMark->gameObject()->SetActive(false);
                Place(false);
            }
            break;
        case 1:
            // Goes before Place, whose ShowTier compares the tier with the stored best.
            StoreBestTier();
            if (StateMark) StateMark->gameObject()->SetActive(false);
            Place(true);
            break;
        case 2:
            RefreshMaterialCounts();
            ShowMaterial(std::to_string(SelectedMaterial));
            break;
        case 3: {
            const std::vector<std::string> f = SplitNonEmpty(head, '#');
            // The fields are price, currency name and purchase id. A missing field becomes 0 or
            // empty: price 0 shows the free text, and purchase id 0 makes OnConfirmBuy ignore the
            // press.
            Price = f.empty() ? 0 : ReadInt(f[0]);
            if (PriceLabel)
                PriceLabel->SetText(Price <= 0 ? std::string(FreeText) : std::string(PricePrefix) + std::to_string(Price) + std::string(PriceSuffix));
            PriceCurrencyText = f.size() > 1 ? f[1] : std::string();
            PurchaseId = f.size() > 2 ? ReadInt(f[2]) : 0;
            break;
        }
        default: break;
    }
}

// Shows the tier above the worn one, or the worn one itself at the top, then scrolls the list at
// once and hangs the state mark on its row. Wearing 310005 shows 310006 and asks for an offset of
// 200; from y = 300 that would reach 500, so it is cut to 124 and the list stops at 424.
void CommandItemWindow::Place(bool afterUpgrade) {
    int32_t next = FirstTier;
    const Counts c = CountRequirements();
    if (c.hasWorn) {
        const int32_t w = c.worn;
        float offset = 0;
        if (w < LastTier) {
            ShowTier(std::to_string(w + 1));
            offset = static_cast<float>((w - 310001) * 50);
            next = w + 1;
        } else {
            ShowTier(std::to_string(w));
            offset = static_cast<float>((w - FirstTier) * 50);
        }
        if (TierListRoot) {
            const float y = TierListRoot->localPosition().y;
            if (y + offset > 424) offset = 424 - y;
            const engine::Vector3 p = TierListRoot->localPosition();
            TierListRoot->SetLocalPosition({p.x, p.y + offset, p.z});
            if (TierPanel) {
                engine::Vector4 clip = TierPanel->clipRange();
                // The clip range is relative to the list that was just moved, so it shifts by the
                // same amount the other way. Without this the visible window would travel with the
                // rows.
                clip.y -= offset;
                TierPanel->SetClipRange(clip);
            }
        }
    } else if (afterUpgrade) {
        // Nothing is worn, so there is no next tier to work out, and the one the player was
        // looking at stays selected.
        ShowTier(std::to_string(CurrentTier));
    } else {
        ShowTier(std::string(DefaultTier));
    }
    for (auto& cell : TierCells)
        if (cell && cell->GoodsId == next && StateMark) {
            StateMark->transform()->SetParent(cell->transform(), false);
            StateMark->transform()->SetLocalPosition({16.3f, 17, -3});
            // Depends on the ShowTier call above having loaded the needs for this row. When
            // nothing is worn, or the top tier is, next is still FirstTier and the answer is the
            // not-ready sprite.
            StateMark->SetSpriteName(CanUpgrade(next) ? StateSpriteReady : StateSpriteNotReady);
            StateMark->gameObject()->SetActive(true);
        }
}

// Moves a list 15 units a frame towards the target and its clip range the other way. It stops when
// less than 10 away, and that band is wider than one step, so it cannot swing back and forth: from
// 0 to 100 it passes 90, which is exactly 10 off, and ends at 105.
engine::Coroutine CommandItemWindow::ScrollList(engine::Ref<engine::Transform> root, engine::Ref<UIPanel> panel, float targetY) {
    while (root) {
        const float y = root->localPosition().y;
        if (std::abs(targetY - y) < 10) co_return;
        const float step = targetY < y ? -15.0f : 15.0f;
        const engine::Vector3 p = root->localPosition();
        root->SetLocalPosition({p.x, p.y + step, p.z});
        if (panel) {
            engine::Vector4 clip = panel->clipRange();
            clip.y -= step;
            panel->SetClipRange(clip);
        }
        co_await engine::NextFrame{};
    }
}

engine::Coroutine CommandItemWindow::ScrollTierList(float targetY) { return ScrollList(TierListRoot, TierPanel, targetY); }
engine::Coroutine CommandItemWindow::ScrollMaterialList(float targetY) { return ScrollList(MaterialListRoot, MaterialPanel, targetY); }

void CommandItemWindow::MakeEffect() {
    auto parent = TierPage ? TierPage->transform() : transform();
    EffectInstance = templates::Place(EffectPrefab, parent, {-137, -70, -3}, {40.7f, 40.7f, 40.7f});
    if (auto audio = gameObject()->GetComponent<engine::AudioSource>()) audio->Play();
}

// Decides in order: no tier selected, tier below not worn, all needs met, needs short. Met needs
// send the recipe number at once. Short ones open the confirm panel and ask for an offer, which
// only becomes usable when ApplyMode's case 3 has set the price and PurchaseId.
void CommandItemWindow::OnUpgrade() {
    if (ConfirmPanel && ConfirmPanel->activeSelf()) return;
    if (RecipeId == -1) {
        GameGlobals::ShowNotice(NoticeNoTier);
        return;
    }
    if (!PreviousWorn) {
        // 1102 and 1110 are the first and last recipes SelectTierData can give. At the last one
        // the worn item is counted again, because wearing the top tier and wearing a wrong one
        // both arrive here but need different notices.
        if (RecipeId == 1102) {
            GameGlobals::ShowNotice(NoticeFirstTier);
        } else if (RecipeId == 1110) {
            const Counts c = CountRequirements();
            GameGlobals::ShowNotice(c.hasWorn && c.worn == LastTier ? NoticeTopTier : NoticeWrongTier);
        } else {
            GameGlobals::ShowNotice(NoticeWrongTier);
        }
        return;
    }
    if (CanUpgradeFlag) {
        SendCommand(std::to_string(RecipeId));
        if (EffectInstance) engine::Object::Destroy(EffectInstance);
        MakeEffect();
        return;
    }
    if (ConfirmPanel) ConfirmPanel->SetActive(true);
    if (ConfirmModelSprite) {
        // With the model's own sheet in place AnimateModel can set frames on this sprite from its
        // next step.
        if (ModelSpriteA) ConfirmModelSprite->SetCollection(ModelSpriteA->Collection());
        ConfirmModelSprite->gameObject()->SetActive(true);
    }
    auto player = Player();
    if (ConfirmCurrencyLabel) ConfirmCurrencyLabel->SetText(std::to_string(player ? player->CurrencyB.Get() : 0));
    if (ConfirmTextLabel) ConfirmTextLabel->SetText(TierTextA + (TierNameCopy ? TierNameCopy->text() : std::string()));
    SendCommand(std::string(OfferArgument));
}

void CommandItemWindow::OnConfirmBuy() {
    // Zero means that no offer has arrived or that it has already been used.
    if (PurchaseId == 0) return;
    // Closing clears the labels but not Price or PriceCurrencyText, which the check and the notice
    // below still need.
    CloseConfirm();
    auto player = Player();
    if ((player ? player->CurrencyB.Get() : 0) < Price) {
        GameGlobals::ShowNotice(std::string(CurrencyNoticeParts[0]) + PriceCurrencyText + std::string(CurrencyNoticeParts[1]) +
                                std::to_string(Price) + std::string(CurrencyNoticeParts[2]));
        return;
    }
    MakeEffect();
    SendCommand(std::to_string(PurchaseId));
    // Uses up the offer, so a second press sends nothing until the server supplies a new id.
    PurchaseId = 0;
}

// Besides hiding the panel, this gives the confirm sprite its default collection and blank frame
// again, the state AnimateModel recognises as having no model yet. ShowTier, SelectTab and
// OnUpgrade respond again once the panel is inactive.
void CommandItemWindow::CloseConfirm() {
    if (ConfirmPanel) ConfirmPanel->SetActive(false);
    if (ConfirmModelSprite) {
        ConfirmModelSprite->SetCollection(DefaultCollection.get());
        ConfirmModelSprite->SetSpriteByName(BlankFrame);
        ConfirmModelSprite->gameObject()->SetActive(false);
    }
    for (auto* label : {&PriceLabel, &ConfirmCurrencyLabel, &ConfirmTextLabel})
        if (*label) (*label)->SetText("");
}

// Tab 0 is the tier page and every other number the material page; text that is not a number reads
// as 0. Going back to the tiers runs ShowTier again, because the bag may have changed while the
// other page was open.
void CommandItemWindow::SelectTab(std::string text) {
    const int32_t tab = ReadInt(text);
    if (tab == CurrentTab || (ConfirmPanel && ConfirmPanel->activeSelf())) return;
    const bool tiers = tab == 0;
    CurrentTab = tiers ? 0 : 1;
    Show(TierPage, tiers);
    Show(MaterialPage, !tiers);
    auto style = [](const engine::Ref<UISprite>& sprite, bool selected) {
        if (!sprite) return;
        sprite->SetSpriteName(std::string(selected ? SelectedTab : PlainTab));
        sprite->transform()->SetLocalScale({170, selected ? 50.0f : 39.0f, 1});
    };
    style(TierTabSprite, tiers);
    style(MaterialTabSprite, !tiers);
    if (tiers)
        ShowTier(std::to_string(CurrentTier));
    else
        RefreshMaterialCounts();
}

// ---- Materials

void CommandItemWindow::RefreshMaterialCounts() {
    // Counts are set to zero, not removed, so a material held earlier stays in the map with 0.
    // ShowMaterial tells the two apart: an id never seen gets HintNone, a count that is merely too
    // low gets HintFew.
    for (auto& [id, count] : MaterialCounts) count = 0;
    if (auto player = Player()) {
        std::lock_guard lock(player->Monitor());
        for (const auto& [position, record] : player->BagItems) {
            if (!record || record->Position < 0 || record->Position > 99) continue;
            const int32_t id = record->GoodsId;
            if (id >= FirstMaterial && id <= FirstMaterial + 9) MaterialCounts[id] += record->StackCount;
        }
    }
    for (auto& cell : MaterialCells) {
        if (!cell || !cell->Label) continue;
        auto count = MaterialCounts.find(cell->GoodsId);
        cell->Label->SetText(cell->Name + std::string(CountOpen) + std::to_string(count != MaterialCounts.end() ? count->second : 0) +
                             std::string(CountClose));
    }
}

// Selects a material and shows what it takes to make it: three of the goods with the next lower
// id. Counts are refreshed first because the label colours, the hint and CanCombine all come from
// them.
void CommandItemWindow::ShowMaterial(std::string goodsIdText) {
    if (goodsIdText == IgnoredMaterial) return;
    SelectedMaterial = ReadInt(goodsIdText);
    RefreshMaterialCounts();
    StopCoroutine("WaitMaterialDefinition");
    for (auto& cell : MaterialCells)
        if (cell && cell->Data == goodsIdText && MaterialFrame) {
            MaterialFrame->transform()->SetParent(cell->transform(), false);
            MaterialFrame->transform()->SetLocalPosition({0, 0, -2});
            MaterialFrame->SetActive(true);
            break;
        }
    // Only 10848 to 10851 scroll the list, to y = 0 up to 300; 10850 aims at 200. Later rows leave
    // it where it is.
    if (SelectedMaterial > 10847 && SelectedMaterial < 10852) StartCoroutine(ScrollMaterialList(static_cast<float>((SelectedMaterial - 10848) * 100)));
    const Definition selected = Lookup(SelectedMaterial);
    if (selected.found) {
        if (ResultNameLabel) ResultNameLabel->SetText(selected.name);
        ApplyIcon(ResultIcon, IconFile(KeyOf(selected.iconId)), 85);
    }
    const int32_t x = SelectedMaterial - 1;
    const Definition ingredient = Lookup(x);
    if (!ingredient.found) {
        // The coroutine waits once and calls this method again, which starts another wait if the
        // ingredient is still unknown. Stopping it by name above keeps an older wait from adding
        // to the new one.
        StartCoroutine("WaitMaterialDefinition");
        return;
    }
    for (auto& label : IngredientLabels)
        if (label) label->SetText(ingredient.name);
    for (auto& icon : IngredientIcons) ApplyIcon(icon, IconFile(KeyOf(ingredient.iconId)), 85);
    CanCombine = false;
    for (auto& label : IngredientLabels)
        if (label) label->SetColor(White);
    auto red = [&](size_t k) {
        if (k < IngredientLabels.size() && IngredientLabels[k]) IngredientLabels[k]->SetColor(Red);
    };
    auto count = MaterialCounts.find(x);
    if (count == MaterialCounts.end()) {
        if (CombineHintLabel) CombineHintLabel->SetText(std::string(HintNone));
        for (size_t k = 0; k < 3; ++k) red(k);
        return;
    }
    // The labels stand for the first, second and third piece, and each one that is lacking turns
    // red: with 2 held only the third does, with 0 all three do. With 7 held none does, and the
    // hint offers 7 / 3 = 2 combinations.
    const int32_t n = count->second;
    if (n < 3) red(2);
    if (n < 2) red(1);
    if (n < 1) red(0);
    if (n < 3) {
        if (CombineHintLabel) CombineHintLabel->SetText(std::string(HintFew));
    } else {
        CanCombine = true;
        if (CombineHintLabel) CombineHintLabel->SetText(std::string(HintPrefix) + std::to_string(n / 3) + std::string(HintSuffix));
    }
}

engine::Coroutine CommandItemWindow::WaitMaterialDefinition() {
    co_await engine::WaitForSeconds{RetrySeconds};
    ShowMaterial(std::to_string(SelectedMaterial));
}

void CommandItemWindow::OnCombineOnce() {
    if (SelectedMaterial == -1) {
        GameGlobals::ShowNotice(NoticeNoMaterial);
    } else if (CanCombine) {
        // The recipe number is the id of the result, not of the ingredient, less 9846: material
        // 10850 sends 1004. OnCombineAll sends the same number behind its prefix.
        SendCommand(std::to_string(SelectedMaterial - 9846));
    } else {
        GameGlobals::ShowNotice(NoticeTooFew);
    }
}

void CommandItemWindow::OnCombineAll() {
    if (SelectedMaterial == -1) {
        GameGlobals::ShowNotice(NoticeNoMaterial);
    } else if (CanCombine) {
        SendCommand(std::string(CombineAllPrefix) + std::to_string(SelectedMaterial - 9846));
    } else {
        GameGlobals::ShowNotice(NoticeTooFew);
    }
}

// ---- Information, icons, closing

void CommandItemWindow::OnInfoClick(std::string index) {
    // Choices 0 and 1 use the ids ShowTier last stored with a known definition, so they refer to
    // the requirements on display.
    switch (ReadInt(index)) {
        case 0: ShowItemInfo(PrevTierId); break;
        case 1: ShowItemInfo(MaterialIdShown); break;
        case 2: ShowItemInfo(ExtraGoodsId); break;
        case 3: ShowItemInfo(PlainInfoGoodsId); break;
        default: break;
    }
}

void CommandItemWindow::ShowItemInfo(int32_t goodsId) {
    if (!InfoPopup) return;
    InfoPopup->IsArmed.Arm();
    InfoPopup->Show(nullptr, goodsId, "", 0, 0);
    // Beside the requirement pressed, over neither the tier list nor the requirement lines it is read by.
    std::vector<engine::Ref<engine::GameObject>> read;
    if (TierListRoot) read.emplace_back(TierListRoot->gameObject());
    for (const auto* icon : {&ReqIconPrev, &ReqIconMaterial, &ReqIconExtra})
        if (*icon) read.emplace_back((*icon)->gameObject());
    for (const auto* line : {&ReqLabelPrev, &ReqLabelMaterial, &ReqLabelExtra, &ReqLabelCurrency})
        if (*line) read.emplace_back((*line)->gameObject());
    InfoPopup->KeepClearOf(std::move(read));
}

void CommandItemWindow::OpenItemWindow() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1702, EnvelopeData(), -1)); }

// Matches by file name, so one finished file can fill several rows and requirement icons at once.
// Pending entries are kept after use and go only when ShowTier clears the list; a repeated report
// just sets the same texture again.
void CommandItemWindow::OnIconReady(std::string fileName) {
    auto apply = [&](const std::vector<engine::Ref<IconRelayCell>>& cells) {
        for (auto& cell : cells)
            if (cell && IconFile(cell->IconKey) == fileName) ApplyIcon(cell->Icon, fileName, 85);
    };
    apply(TierCells);
    apply(MaterialCells);
    for (auto& [file, widget] : PendingIcons)
        if (file == fileName) ApplyIcon(widget, fileName, 85);
}

void CommandItemWindow::ReleaseModelSheets() {
    if (!SheetCache) return;
    for (int32_t id = FirstTier; id <= LastTier; ++id) SheetCache->Remove(std::string(ModelPrefix) + std::to_string(id));
}
