/*
 * Shows another player's worn goods, rank, badges, mount and emblem. An actor id opens the window
 * at once; a name is only recorded, and the reply bearing that name supplies the id later. Both
 * ways end in Show, which copies the live character once per viewed id and draws goods, header,
 * mount and emblem from that copy, while badges and layer offsets come from the live character.
 * The tab flag picks the position tables used for the goods, so a tab sets it before calling Show.
 * Images may arrive late: drawn goods and their widgets are remembered, and the icon notice
 * finishes them. Update closes the tips and steps the effect and mount animations.
 */
#include "windows/target/PlayerInspectWindow.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/DirectionUtil.h"
#include "core/loading/DisplayOffsets.h"
#include "core/loading/FrameSheets.h"
#include "data/FrameSheet.h"
#include "platform/engine/Time.h"
#include "platform/sprite2d/tk2dSprite.h"
#include "platform/sprite2d/tk2dSpriteCollection.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UIWidget.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterEquipWindow.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterMapInfo.h"
#include "protocol/records/InterMountState.h"
#include "protocol/records/InterMountTemplate.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/StatNames.h"
#include "scene/ActorObject.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/CharacterTexts.h"
#include "windows/widgets/CharacterValues.h"
#include "windows/widgets/MountData.h"
#include "windows/widgets/MountValues.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/widgets/ItemInfoPopup.h"
#include "windows/target/ViewedValues.h"
#include "windows/widgets/AvatarPreview.h"
#include "windows/widgets/BadgeButton.h"
#include "windows/widgets/IconCell.h"
#include "windows/widgets/TextFrame.h"
#include "core/loading/CachedIcon.h"

namespace ct = character_texts;
namespace cv = character_values;

namespace {

// The lookup runs under the table's lock, and the shared pointer keeps the template alive after
// the lock is released. Null comes back without a session or a table, and callers treat null as
// goods without a definition.
std::shared_ptr<InterGoodsTemplate> TemplateOf(int32_t goodsId) {
    auto session = session_view::Session();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return nullptr;
    std::lock_guard lock(table->Monitor());
    return table->Get(goodsId);
}

// Applies a cached image to a texture widget: the texture's pixel size for a large picture, 90 x 90
// otherwise. Not cached yet: the widget keeps no material until the icon-ready notice.
void ApplyImage(const engine::Ref<UITexture>& widget, const std::shared_ptr<engine::Shader>& shader, const std::string& key,
                int32_t requester, bool large) {
    if (!widget) return;
    bool drawn = false;
    // `drawn` tells whether the image was at hand. When it stays false, neither the material nor
    // the size is touched here, and OnIconReady repeats the call once the image has come.
    auto material = cached_icon::Material(shader, key, requester, &drawn);
    if (drawn) {
        widget->SetMaterial(material);
        if (large)
            widget->MakePixelPerfect();
        else
            widget->transform()->SetLocalScale({90, 90, 1});
    }
    // Runs whether or not the image was drawn, so a widget still waiting for its picture is
    // already active.
    widget->gameObject()->SetActive(true);
}

// The positions whose goods have both a small icon in a large cell and a large picture on a body
// layer; OnIconReady refreshes the two separately.
bool IsLargePosition(int32_t p) { return p == -4 || p == -6 || p == -8; }

}  // namespace

void PlayerInspectWindow::DescribeMessages(engine::MessageTable& table) {
    table.Add("Inspect", &PlayerInspectWindow::Inspect);
    table.Add("OnViewedData", &PlayerInspectWindow::OnViewedData);
    table.Add("Show", &PlayerInspectWindow::Show);
    table.Add("OnIconReady", &PlayerInspectWindow::OnIconReady);
    table.Add("ShowItemInfo", &PlayerInspectWindow::ShowItemInfo);
    table.Add("ShowBadgeTip", &PlayerInspectWindow::ShowBadgeTip);
    // The badge button's own message name leads to the same handler as the plain name above, so
    // either message opens the tip.
    table.Add(BadgeButton::ClickMessage, &PlayerInspectWindow::ShowBadgeTip);
    table.Add("ShowEquipmentTab", &PlayerInspectWindow::ShowEquipmentTab);
    table.Add("ShowSecondSetTab", &PlayerInspectWindow::ShowSecondSetTab);
    table.Add("ShowThirdTab", &PlayerInspectWindow::ShowThirdTab);
    table.Add("ShowFourthTab", &PlayerInspectWindow::ShowFourthTab);
    table.Add("KeepPreview", &PlayerInspectWindow::KeepPreview);
    table.Add("OnButtonClick", &PlayerInspectWindow::OnButtonClick);
}

// ---------------------------------------------------------------- rules

PlayerInspectWindow::RankLook PlayerInspectWindow::RankLookOf(int32_t rank) {
    RankLook look;
    if (rank < 1) {
        look.sprite = std::string(NoRankSprite);
        look.label = std::string(NoRankText);
        return look;
    }
    // Ranks above 12 share the look of 12: rank 15 gives the prefix followed by 12, the label "12"
    // and the scale 225.4 x 28. The scale steps up or down by band, not by single rank, so ranks 5
    // and 6 are sized alike.
    const int32_t r = std::min(rank, 12);
    look.sprite = std::string(RankSpritePrefix) + std::to_string(r);
    look.label = std::to_string(r);
    if (r <= 4)
        look.scale = {161, 28, 0};
    else if (r <= 6)
        look.scale = {200.2f, 32.2f, 0};
    else if (r <= 10)
        look.scale = {193.2f, 26.6f, 0};
    else
        look.scale = {225.4f, 28, 0};
    return look;
}

// The set's grade is the lowest grade among eleven fixed positions, and 0 unless all eleven hold a
// graded item. Ten items of grade 7 and one of grade 5 give 5; ten of grade 7 and an empty
// position give 0. Because the search starts at 7, a higher grade would count as 7.
int32_t PlayerInspectWindow::GemSetGrade(const InterCharacter& character) {
    std::lock_guard lock(character.Monitor());
    int counted = 0;
    int32_t lowest = 7;
    for (int32_t position : {-4, -6, -8, -10, -11, -12, -13, -14, -18, -20, -22}) {
        auto record = character.ExtraTableA.Get(position);
        if (!record) continue;
        ++counted;
        bool graded = false;
        const int32_t grade = cv::GemGrade(*record, graded);
        // One ungraded item decides the result, so the remaining positions need no look.
        if (!graded) return 0;
        lowest = std::min(lowest, grade);
    }
    return counted == 11 ? lowest : 0;
}

// The order in which ids are added is the order in which BuildBadges sets the badges out from left
// to right.
std::vector<int32_t> PlayerInspectWindow::BadgeIds(const InterCharacter& c) {
    std::vector<int32_t> ids;
    if (viewed_values::Rank(c) >= 1) ids.push_back(1);
    if (viewed_values::BadgeFlag(c) >= 1) ids.push_back(2);
    if (viewed_values::BadgeCode(c) == 1000) ids.push_back(3);
    // The three balance bands do not overlap, so at most one of them adds a badge: 2500000 gives
    // id 5 alone, and anything under 100000 gives none.
    const int32_t balance = viewed_values::Balance(c);
    if (balance >= 100000 && balance < 1000000) ids.push_back(4);
    if (balance >= 1000000 && balance < 10000000) ids.push_back(5);
    if (balance >= 10000000) ids.push_back(6);
    // GemSetGrade takes the character's lock itself, so it is called before the block below takes
    // the same lock. Grades 5, 6 and 7 become badge ids 7, 8 and 9; lower grades earn no badge.
    const int32_t set = GemSetGrade(c);
    if (set >= 5 && set <= 7) ids.push_back(set + 2);
    int32_t first = 0;
    int32_t second = 0;
    bool hasFirst = false;
    {
        std::lock_guard lock(c.Monitor());
        if (auto r = c.ExtraTableA.Get(-10)) {
            first = r->GoodsId;
            hasFirst = true;
        }
        if (auto r = c.ExtraTableA.Get(-11)) second = r->GoodsId;
    }
    // These goods ids serve directly as badge ids. ShowBadgeTip tests the same range with the same
    // gap at 50106, so a change here has to be made there too.
    auto goodsBadge = [](int32_t g) { return g >= 50103 && g <= 50111 && g != 50106; };
    if (goodsBadge(first)) ids.push_back(first);
    // Two equal goods give one badge: with 50104 at both positions the id is added once, while
    // 50104 and 50105 give two.
    if (goodsBadge(second) && !(hasFirst && second == first)) ids.push_back(second);
    return ids;
}

std::array<std::string, 3> PlayerInspectWindow::EmblemDigits(int32_t level) {
    // The atlas draws decimal digits: the level is written as a decimal number, units first.
    const auto digits = cv::DecimalDigits(level);
    std::array<std::string, 3> s;
    // A place that has no digit is negative and stays an empty string, which ShowEmblem reads as
    // the sign to hide that numeral.
    for (size_t i = 0; i < 3; ++i)
        if (digits[i] >= 0) s[i] = std::string(DigitPrefix) + std::to_string(digits[i]);
    return s;
}

// Turns an entry id into the goods position it belongs to; 0 means none. The range check keeps id
// % 100 within the table's 13 entries. Id 203 reads index 3 and gives -10, 112 reads index 12 and
// gives -8, and 111 is in range but maps to 0. The bands 100, 200 and 300 share one table, so 103
// and 303 also give -10.
int32_t PlayerInspectWindow::EnhancementSlot(int32_t id) {
    if (!((id >= 100 && id <= 112) || (id >= 200 && id <= 212) || (id >= 300 && id <= 312))) return 0;
    static constexpr int32_t kSlots[13] = {-4, -14, -6, -10, -11, -12, -13, -16, -18, -20, -22, 0, -8};
    return kSlots[id % 100];
}

// ---------------------------------------------------------------- openers

void PlayerInspectWindow::Inspect(std::shared_ptr<MessageEnvelope> envelope) {
    if (!envelope) return;
    const Value& v = envelope->Data.AsValue();
    if (envelope->Param == 0 && v.IsInteger()) {
        const uint32_t id = static_cast<uint32_t>(v.AsInteger());
        // The registry may be unset, and the object found may be something other than an actor.
        // Either case returns before ViewedId or ViewedName changes, so the window keeps the
        // player it had.
        auto* actor = WorldState::Registry ? dynamic_cast<ActorObject*>(WorldState::Registry->FindById(id)) : nullptr;
        if (!actor) return;
        ViewedId = id;
        ViewedName = actor->Name;
        if (NameLabel) NameLabel->SetText(ViewedName);
        Show();
    } else if (envelope->Param == 1 && v.GetKind() == Value::Kind::Text) {
        // The opener has sent the request; the reply fills the window.
        ViewedName = v.AsText();
        if (NameLabel) NameLabel->SetText(ViewedName);
    }
}

void PlayerInspectWindow::OnViewedData(engine::MessageArg data) {
    auto table = data.GetObject<KeyedTable>();
    if (!table) {
        engine::Debug::LogWarning("inspect window: the player data is not a table; ignored");
        return;
    }
    // Replies are matched by name, so an answer about a player other than the last one asked for
    // is dropped. ViewedId has to be set before Show, since both Live and the test for a new copy
    // depend on it.
    if (table->GetText(PayloadKey::Name) != ViewedName) return;
    ViewedId = table->GetUInt32(PayloadKey::Snapshot3291Id);
    Show();
}

// ---------------------------------------------------------------- show

std::shared_ptr<InterCharacter> PlayerInspectWindow::Live() const {
    // The character is looked up anew on each call instead of being held, so the result follows
    // the map. Callers take null as a player who is not on the current map, or as no map at all.
    auto map = session_view::CurrentMap();
    if (!map) return nullptr;
    std::lock_guard lock(map->Monitor());
    return map->CharactersById.Get(ViewedId);
}

void PlayerInspectWindow::Start() {
    // Owner has to be settled first: FindItemPopup reaches the popup through it, and ResetCell
    // hands it on to each cell.
    if (!Owner && GameGlobals::UiRoot) Owner = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    FindItemPopup();
    RegisterCells();
    // AnimateMount does nothing while Sheets is null, and AnimateEffect then loads no sheet, so
    // both animations wait for this assignment.
    Sheets = WorldState::SheetCache;
    Placeholder = WorldState::PlaceholderCollection;
    if (EffectSprite) EffectSprite->SetActive(false);
    if (TipPanel) TipPanel->SetActive(false);
    MountNeedsLoad = true;
}

// Does nothing once the popup is found. ShowItemInfo calls it again, so a popup the manager did
// not yet hold during Start is still picked up.
void PlayerInspectWindow::FindItemPopup() {
    // The interface's shared goods tip, as the manager holds it.
    if (!ItemPopup && Owner && Owner->ItemInfoPopupObject) ItemPopup = Owner->ItemInfoPopupObject->GetComponent<ItemInfoPopup>();
}

// Gathers the small, large and effect cells into one list for Show to reset. The early return lets
// Start and Show both call it, in either order, without listing a cell twice. Empty references are
// listed as well, and ResetCell skips them.
void PlayerInspectWindow::RegisterCells() {
    if (!Cells.empty()) return;
    for (auto& c : SmallCells) Cells.push_back(c);
    for (auto& c : LargeCells) Cells.push_back(c);
    Cells.push_back(EffectCell);
}

// Puts a cell back to its empty state: hidden, without item or material and no longer waiting for
// an icon. ShowItem then fills and shows the cells that have goods, so an item missing from this
// drawing leaves no trace of the one before.
void PlayerInspectWindow::ResetCell(const engine::Ref<IconCell>& cell) {
    if (!cell) return;
    cell->Owner = Owner;
    cell->EffectOn = false;
    if (cell->EffectSprite) cell->EffectSprite->gameObject()->SetActive(false);
    cell->gameObject()->SetActive(false);
    cell->ItemId = 0;
    if (cell->Icon) cell->Icon->SetMaterial(nullptr);
    cell->AwaitingIcon = false;
    if (cell->LoadingMark) cell->LoadingMark->SetActive(false);
    cell->ShowSprite();
}

void PlayerInspectWindow::ShowBody(int32_t bodyKind) {
    // The body is drawn on layer 0. Kind 201 takes BodyTextureB and any other value takes
    // BodyTextureA, including the 0 that Show passes when the player is absent. If the texture
    // cannot be loaded, the layer keeps its material but is still scaled.
    if (LargeLayers.empty() || !LargeLayers[0]) return;
    auto texture = engine::Resources::Load<engine::Texture>(bodyKind == 201 ? BodyTextureB : BodyTextureA);
    if (texture) {
        auto material = std::make_shared<engine::Material>(shader_ ? shader_ : engine::Shader::Find("Sprites/Default"));
        material->SetMainTexture(texture);
        LargeLayers[0]->SetMaterial(material);
    }
    LargeLayers[0]->transform()->SetLocalScale({101, 198, 1});
}

// Redraws the window for ViewedId. The order matters: the copy comes first because everything
// after it reads from it, the cells are reset before the goods fill them, and the enhancement
// levels follow the goods because they are written only beside active cells.
void PlayerInspectWindow::Show() {
    auto map = session_view::CurrentMap();
    if (!map) return;
    RegisterCells();
    auto live = Live();
    // With the player gone from the map there is nothing to copy, so just the body is drawn, and
    // on the equipment tab its layers are switched on. The method ends here even if a copy for
    // this id exists.
    if (!live) {
        ShowBody(0);
        if (EquipmentTab)
            for (auto& layer : LargeLayers)
                if (layer) layer->gameObject()->SetActive(true);
        return;
    }
    // The copy belongs to the id it was made for: a new id makes a new copy.
    if (!Copy || CopyId != ViewedId) {
        // A later Show for the same id, such as a tab change, reuses this copy, so the drawing
        // stays the same while the player is viewed, whatever the live character does meanwhile.
        Copy = std::make_shared<InterCharacter>();
        CopyId = ViewedId;
        Copy->Level = live->Level.Get();
        Copy->Value68 = live->Value68.Get();
        Copy->Name = live->Name.Get();
        Copy->Value53 = live->Value53.Get();
        Copy->Value77 = live->Value77.Get();
        Copy->ClassCode = live->ClassCode.Get();
        Copy->MountState.Set(live->MountState.Get());
        Copy->ClassExtra = live->ClassExtra.Get();
        // The lock covers the walk over the live table. The copy is keyed by each record's own
        // Position and not by the live table's key, and empty records are left out.
        std::lock_guard lock(live->Monitor());
        for (const auto& [key, record] : live->ExtraTableA)
            if (record) Copy->ExtraTableA.Set(record->Position, record);
    }
    // The records go into a plain list so that the lock is released before the drawing below,
    // which takes other locks for templates and for the live character.
    std::vector<std::shared_ptr<InterStatRecord>> items;
    {
        std::lock_guard lock(Copy->Monitor());
        for (const auto& [key, record] : Copy->ExtraTableA)
            if (record) items.push_back(record);
    }
    std::shared_ptr<InterStatRecord> emblem;
    for (const auto& r : items)
        if (r->Position == EmblemPosition) emblem = r;
    ShowEmblem(emblem);
    for (auto& cell : Cells) ResetCell(cell);
    if (EffectSprite) EffectSprite->SetActive(false);
    // Starts at 1 because layer 0 carries the body, which ShowBody sets right after.
    for (size_t i = 1; i < LargeLayers.size(); ++i)
        if (LargeLayers[i]) LargeLayers[i]->gameObject()->SetActive(false);
    ShowBody(viewed_values::BodyKind(*Copy));
    ShowHeader(*Copy);
    BuildBadges();
    // OnIconReady and ShowItemInfo work from this list, so it must hold the goods of the present
    // drawing and no others.
    ShownItems.clear();
    for (const auto& record : items) ShowItem(record);
    if (EquipmentTab) ShowEnhancementLevels();
    auto mount = Copy->MountState.Get();
    // The mount page needs both the level and a mount state. When both are lacking, the level note
    // is the one chosen below.
    const bool mountShown = Copy->Level >= MountLevel && mount;
    if (mountShown) {
        if (MountPanel) MountPanel->SetActive(true);
        ShowMount();
    } else if (MountPanel) {
        MountPanel->SetActive(false);
    }
    // A hidden panel leaves its page saying why, not empty.
    ShowNote(MountNote, !mountShown, Copy->Level < MountLevel ? MountBelowLevelNote : NoMountNote);
    ShowNote(EmblemNote, !emblem, NoEmblemNote);
    // Called last because it reads the active state of the mount and emblem panels, which are
    // settled above.
    ShowDollFrame();
}

// A page that says why it shows no mount or no crystal leaves no empty frame beside its note.
void PlayerInspectWindow::ShowDollFrame() {
    if (!DollFrame) return;
    // Page 1 goes with MountPanel and page 2 with EmblemPanel. The frame is hidden when one of
    // these pages is open while its panel is off or not set; with page 0 open it stays on. The tab
    // methods call this again after ShowPage, since that changes which page is open.
    const auto open = [&](size_t page) { return page < Pages.size() && Pages[page] && Pages[page]->activeSelf(); };
    const auto held = [](const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeSelf(); };
    DollFrame->SetActive(!(open(1) && !held(MountPanel)) && !(open(2) && !held(EmblemPanel)));
}

void PlayerInspectWindow::ShowNote(const engine::Ref<UILabel>& note, bool shown, std::string_view text) {
    if (!note) return;
    note->SetText(shown ? std::string(text) : "");
    note->gameObject()->SetActive(shown);
}

void PlayerInspectWindow::ShowHeader(const InterCharacter& c) {
    if (LevelLabel && c.Level >= 1) LevelLabel->SetText(std::to_string(c.Level.Get()) + std::string(LevelSuffix));
    const int32_t marked = viewed_values::MarkedValue(c);
    if (FramedLabel && marked >= 1) FramedLabel->SetText(std::string(FramedPrefix) + std::to_string(marked) + std::string(FramedClosing));
    if (NameLabel) NameLabel->SetText(c.Name.Get());
    if (NumberLabel) NumberLabel->SetText(std::to_string(viewed_values::ShownValue(c)));
    if (ClearedLabel) ClearedLabel->SetText("");
    const RankLook rank = RankLookOf(viewed_values::Rank(c));
    if (RankSprite) {
        RankSprite->SetSpriteName(rank.sprite);
        // An x of 0 is taken as "no scale given", and the sprite then keeps its own.
        if (rank.scale.x != 0) RankSprite->transform()->SetLocalScale(rank.scale);
    }
    // The ribbon carries the title's name, as the character window names the grade.
    if (RankLabel) RankLabel->SetText(ct::TitleName(viewed_values::Rank(c)));
    const int32_t profession = viewed_values::Profession(c);
    // The check keeps the index within 0 to 2: profession 101 picks entry 1, and any other value
    // leaves the sprite alone.
    if (ProfessionSprite && profession >= 100 && profession <= 102) ProfessionSprite->SetSpriteName(ProfessionSprites[profession - 100]);
}

void PlayerInspectWindow::BuildBadges() {
    // Show runs again on tab changes, so the earlier badges are destroyed before new ones are
    // made; otherwise they would pile up in the row.
    for (auto& badge : Badges)
        if (badge) engine::Object::Destroy(badge->gameObject());
    Badges.clear();
    auto live = Live();
    if (!live) return;
    for (int32_t id : BadgeIds(*live)) {
        std::string sprite;
        // The id picks the sprite: 4 to 6 index the balance tiers from 0, and 7 to 9 index the set
        // badges from 0, so id 8 takes the second set badge. What remains are goods ids, whose
        // sprites are named by the number itself.
        if (id == 1) sprite = std::string(ct::BadgeTitle);
        else if (id == 2) sprite = std::string(ct::BadgeManager);
        else if (id == 3) sprite = std::string(ct::BadgeCode);
        else if (id >= 4 && id <= 6) sprite = std::string(ct::BadgeTiers[static_cast<size_t>(id - 4)]);
        else if (id >= 7 && id <= 9) sprite = std::string(ct::BadgeSets[static_cast<size_t>(id - 7)]);
        else sprite = std::to_string(id);
        AddBadge(sprite, id);
    }
    // Positions follow the index in Badges, 70.75 apart: the third badge stands at -218.86 + 141.5
    // = -77.36. A badge that could not be made is not in the list, so it leaves no gap.
    for (size_t i = 0; i < Badges.size(); ++i)
        if (Badges[i]) Badges[i]->transform()->SetLocalPosition({-218.86f + 70.75f * static_cast<float>(i), -182.5f, -2});
}

void PlayerInspectWindow::AddBadge(const std::string& sprite, int32_t id) {
    auto prefab = engine::Resources::Load<engine::Prefab>(std::string(ct::BadgePrefab));
    engine::Ref<engine::GameObject> badge = prefab ? engine::Object::Instantiate(*prefab) : engine::Ref<engine::GameObject>();
    auto button = badge ? badge->GetComponent<BadgeButton>() : engine::Ref<BadgeButton>();
    if (!button) {
        engine::Debug::LogError("inspect window: the badge prefab is missing or has no badge");
        // An instance without the badge component is of no use here, so it is removed instead of
        // being left in the scene.
        if (badge) engine::Object::Destroy(badge.get());
        return;
    }
    if (BadgeRow) badge->transform()->SetParent(BadgeRow->transform(), false);
    badge->transform()->SetLocalScale({43.2f, 43.2f, 1});
    button->Target = engine::Ref<engine::GameObject>(gameObject());
    if (button->Sprite) button->Sprite->SetSpriteName(sprite);
    // ShowBadgeTip compares this id to find the badge beside which the tip is placed.
    button->BadgeId = id;
    Badges.push_back(button);
}

// Finds the cell and picture widget for the record's position in the tables of the current tab,
// then fills them. A position listed in no table is skipped, as are goods without a template. The
// image need not be cached yet: the record and its widget are remembered so that OnIconReady can
// complete them.
void PlayerInspectWindow::ShowItem(const std::shared_ptr<InterStatRecord>& record) {
    const int32_t position = record->Position;
    engine::Ref<IconCell> cell;
    engine::Ref<UITexture> picture;
    bool large = false;
    if (!EquipmentTab)
        for (auto& label : EnhancementLabels)
            if (label) label->SetText("");
    if (!EquipmentTab && FurtherLabel) FurtherLabel->SetText("");
    const auto& small = EquipmentTab ? FirstSmall : SecondSmall;
    const auto& bigs = EquipmentTab ? FirstLarge : SecondLarge;
    // An entry of 0 marks a cell without a position on this tab, so it must not match. The size
    // test guards against tables longer than the list of cells.
    for (size_t i = 0; i < small.size(); ++i)
        if (small[i] != 0 && small[i] == position && i < SmallCells.size()) {
            cell = SmallCells[i];
            if (cell) picture = cell->Icon;
        }
    // For these positions the picture is a body layer, while the cell stays the frame beside it.
    // Only the equipment tab treats the picture as large.
    for (size_t i = 0; i < bigs.size(); ++i)
        if (bigs[i] == position && i < LargeLayers.size() && i < LargeCells.size()) {
            picture = LargeLayers[i];
            cell = LargeCells[i];
            large = EquipmentTab;
        }
    if (EquipmentTab && position == EffectPosition) {
        cell = EffectCell;
        if (cell) picture = cell->Icon;
    }
    if (!cell || !picture) return;
    auto goods = TemplateOf(record->GoodsId);
    if (!goods) return;  // without its definition the item is not shown
    cell->ItemId = position;
    if (position == EffectPosition) {
        HasEffect = true;
        // The effect sheet is asked for again only when the icon differs; the same effect drawn
        // anew keeps the sheet it has. AnimateEffect does the loading.
        if (EffectId != goods->IconId) {
            EffectId = goods->IconId;
            EffectNeedsLoad = true;
        }
        if (EffectSprite) EffectSprite->SetActive(true);
    }
    cell->gameObject()->SetActive(true);
    const std::string iconText = NumberFormat::ZeroPad(goods->IconId);
    // OnIconReady rebuilds this key from the same prefix, padded icon id and suffix and compares
    // it with the one announced, so the two places must change together.
    std::string key = std::string(SmallIconPrefix) + iconText + IconSuffix;
    cell->EffectOn = true;
    cell->AwaitingIcon = true;
    cell->EffectFrame = engine::Random::Range(0, 4);
    // The grade table has five entries, so quality 3 reads index 2 and qualities outside 1 to 5
    // switch the effect off again. A quality that QualityShown rejects leaves the effect on with
    // an empty base name.
    const int32_t quality = goods->Quality;
    // The cells add the frame suffix, so the base name is the character window's grade letter.
    if (quality >= 1 && quality <= 5)
        cell->EffectBaseName = pops::QualityShown(quality) ? std::string(ct::QualityEffects[static_cast<size_t>(quality - 1)]) : "";
    else
        cell->EffectOn = false;
    // Large goods need two images: the small icon goes into the cell first, and then the key is
    // rewritten for the large picture on the layer.
    if (large) {
        ApplyImage(cell->Icon, shader_, key, SmallIconRequester, false);
        key = std::string(LargeIconPrefix) + iconText + std::string(LargeIconSuffix);
    }
    ApplyImage(picture, shader_, key, PictureRequester, large);
    ShownItems.push_back(record);
    Pictures[position] = picture;
    ArrangeLayers();
}

void PlayerInspectWindow::ArrangeLayers() {
    auto live = Live();
    // Layers 0, 1 and 2 belong to positions -6, -4 and -8, in the same order as the array below.
    // An icon id of 0 stands for nothing worn or no template.
    int32_t icons[3] = {0, 0, 0};  // -6, -4, -8
    if (live) {
        // TemplateOf takes the goods table's lock while this one is held. Code that needs both
        // locks must take them in this order, character first, or two threads could block each
        // other.
        std::lock_guard lock(live->Monitor());
        const int32_t positions[3] = {-6, -4, -8};
        for (int i = 0; i < 3; ++i)
            if (auto r = live->ExtraTableA.Get(positions[i]))
                if (auto goods = TemplateOf(r->GoodsId)) icons[i] = goods->IconId;
    }
    const float depths[3] = {-2, -4, -3};
    for (size_t i = 0; i < 3 && i < LargeLayers.size(); ++i) {
        if (!LargeLayers[i]) continue;
        if (i == 2 && !LargeLayers[i]->gameObject()->activeSelf()) continue;
        auto found = DisplayOffsets::Offsets.find(icons[i]);
        if (found == DisplayOffsets::Offsets.end()) continue;
        // The offset is added to x and subtracted from y, from the base point (-34, -39): an
        // offset of (5, 10) puts the layer at (-29, -49). A layer whose icon has no offset entry
        // keeps its position.
        LargeLayers[i]->transform()->SetLocalPosition({-34 + found->second.x, -39 - found->second.y, depths[i]});
    }
}

void PlayerInspectWindow::ShowEnhancementLevels() {
    auto session = session_view::Session();
    auto owners = session ? session->GetEquipWindowsByOwner() : nullptr;
    if (!owners) return;
    std::shared_ptr<EquipWindowTable> entries;
    {
        // The owners' lock covers just this lookup; the player's own table has a lock of its own,
        // taken below for the copying.
        std::lock_guard lock(owners->Monitor());
        entries = owners->Get(static_cast<int32_t>(ViewedId));
    }
    if (!entries) return;
    // As with the character, the entries are copied once per viewed id, and a tab change reads the
    // copy.
    if (!EquipCopy || EquipCopyId != ViewedId) {
        EquipCopy = std::make_shared<std::map<int32_t, std::shared_ptr<InterEquipWindow>>>();
        EquipCopyId = ViewedId;
        std::lock_guard lock(entries->Monitor());
        for (const auto& [key, entry] : *entries)
            if (entry) (*EquipCopy)[entry->Key] = entry;
    }
    SlotLevels.clear();
    // The map runs in ascending id order, so where two bands share a slot the higher id has the
    // last word: with 103 and 203 both present, slot -10 and label 3 show the value of 203.
    for (const auto& [id, entry] : *EquipCopy) {
        const int32_t slot = EnhancementSlot(id);
        if (slot == 0) continue;
        const int32_t k = id % 100;
        SlotLevels[slot] = entry->Value3;
        engine::Ref<IconCell> cell;
        for (size_t i = 0; i < FirstSmall.size() && i < SmallCells.size(); ++i)
            if (FirstSmall[i] == slot) cell = SmallCells[i];
        for (size_t i = 0; i < FirstLarge.size() && i < LargeCells.size(); ++i)
            if (FirstLarge[i] == slot) cell = LargeCells[i];
        // The level is recorded in SlotLevels for any mapped slot, but written out only beside a
        // cell that ShowItem has made active. The label's index is id % 100, the same index
        // EnhancementSlot uses.
        if (cell && cell->gameObject()->activeSelf() && static_cast<size_t>(k) < EnhancementLabels.size() &&
            EnhancementLabels[static_cast<size_t>(k)])
            EnhancementLabels[static_cast<size_t>(k)]->SetText(std::string(EnhancementPrefix) + std::to_string(entry->Value3.Get()));
    }
}

void PlayerInspectWindow::ShowMount() {
    auto state = Copy ? Copy->MountState.Get() : nullptr;
    auto session = session_view::Session();
    auto templates = session ? session->GetMountTemplates() : nullptr;
    if (!state || !templates) return;
    std::shared_ptr<InterMountTemplate> mount;
    {
        std::lock_guard lock(templates->Monitor());
        mount = templates->Get(state->TemplateId);
    }
    if (!mount) return;
    // MountShown lets AnimateMount run, and MountNeedsLoad makes it fetch the sheet for the new
    // MountNumber at its next step.
    MountShown = true;
    MountNeedsLoad = true;
    MountNumber = mount_values::Number(*mount);
    // The values as the mount window shows the ridden mount: template plus the state's bonuses.
    const int32_t profession = viewed_values::Profession(*Copy);
    const MountData values = MountData::ForRidden(*state, *mount, profession);
    const std::string sep(Separator);
    const auto label = [this](size_t i, const std::string& text) {
        if (i < MountLabels.size() && MountLabels[i]) MountLabels[i]->SetText(text);
    };
    label(0, std::to_string(values.first));
    label(1, std::to_string(values.secondMin) + sep + std::to_string(values.secondMax));
    // A profession without an index leaves this row and its caption untouched, as there is no
    // range name to show.
    if (const int p = mount_values::ProfessionIndex(profession); p >= 0) {
        label(2, std::to_string(values.professionMin) + sep + std::to_string(values.professionMax));
        if (MountProfessionCaption) MountProfessionCaption->SetText(std::string(stat_names::ProfessionRanges[static_cast<size_t>(p)]));
    }
    label(3, std::to_string(values.fourth));
    label(4, std::to_string(values.fifth));
    // The star count lights the first stars.
    const int32_t stars = mount_values::Stars(*mount);
    // With 3 stars, indexes 0 to 2 are drawn in full colour and the rest in dark grey.
    for (size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->SetColor(static_cast<int32_t>(i) < stars ? engine::Color{1, 1, 1, 1} : engine::Color{45 / 255.0f, 45 / 255.0f, 45 / 255.0f, 1});
    const int32_t grade = mount->Id / mount_values::NumberFactor;
    if (GradeNumberSprite) {
        GradeNumberSprite->SetSpriteName(std::string(DigitPrefix) + std::to_string(grade));
        GradeNumberSprite->MakePixelPerfect();
    }
    // The sprite table is read at grade - 1, so grades outside 1 to 6 must not reach it; the
    // number sprite above is built from the grade and has no such limit.
    if (GradeSprite && grade >= 1 && grade <= 6) {
        GradeSprite->SetSpriteName(GradeSprites[grade - 1]);
        GradeSprite->MakePixelPerfect();
    }
}

// A null record hides the panel, and ShowDollFrame and the note in Show rely on that state. The
// profession comes from Copy, so Show calls this after the copy is made.
void PlayerInspectWindow::ShowEmblem(const std::shared_ptr<InterStatRecord>& record) {
    if (!record) {
        if (EmblemPanel) EmblemPanel->SetActive(false);
        return;
    }
    if (EmblemPanel) EmblemPanel->SetActive(true);
    auto goods = TemplateOf(record->GoodsId);
    const int32_t profession = Copy ? viewed_values::Profession(*Copy) : 0;
    if (profession >= 100 && profession <= 102)
        for (size_t i = 0; i < 2 && i < EmblemProfessions.size(); ++i)
            if (EmblemProfessions[i]) {
                EmblemProfessions[i]->SetSpriteName(std::string((i == 0 ? EmblemProfessionSpritesA : EmblemProfessionSpritesB)[static_cast<size_t>(profession - 100)]));
                EmblemProfessions[i]->MakePixelPerfect();
            }
    // The first label shows the record's extra plus the template's base. An extra of 12 and a base
    // of 30 give 42; without a template the base counts as 0 and 12 is shown.
    if (!EmblemLabels.empty() && EmblemLabels[0])
        EmblemLabels[0]->SetText(std::to_string(cv::Extra(*record) + (goods ? cv::StatBase(*goods) : 0)));
    const auto digits = EmblemDigits(record->Value38);
    for (size_t i = 0; i < 3 && i < EmblemNumerals.size(); ++i) {
        if (!EmblemNumerals[i]) continue;
        EmblemNumerals[i]->gameObject()->SetActive(!digits[i].empty());
        if (!digits[i].empty()) {
            EmblemNumerals[i]->SetSpriteName(digits[i]);
            EmblemNumerals[i]->MakePixelPerfect();
        }
    }
    const auto v = cv::Stats(*record);
    const std::string sep(Separator);
    // The arguments count from 1 while the array counts from 0, so pair(2, 3) reads v[1] and v[2].
    auto pair = [&](int a, int b) { return std::to_string(v[static_cast<size_t>(a - 1)]) + sep + std::to_string(v[static_cast<size_t>(b - 1)]); };
    // The rating's label first, then the six stat labels, each on its own captioned row.
    const std::string texts[6] = {std::to_string(v[0]), pair(2, 3), pair(4, 5), pair(6, 7), pair(10, 11), pair(8, 9)};
    // Shifted by one because label 0 already holds the sum written above: texts[0] goes to label
    // 1.
    for (size_t i = 0; i < 6 && i + 1 < EmblemLabels.size(); ++i)
        if (EmblemLabels[i + 1]) EmblemLabels[i + 1]->SetText(texts[i]);
}

// ---------------------------------------------------------------- icons and clicks

void PlayerInspectWindow::OnIconReady(std::string key) {
    // Rebuilds the key of each shown item and compares it with the one announced. The loop does
    // not stop at a match, since several items may wait for the same picture.
    for (const auto& record : ShownItems) {
        auto goods = TemplateOf(record->GoodsId);
        if (!goods) continue;
        const int32_t position = record->Position;
        const std::string iconText = NumberFormat::ZeroPad(goods->IconId);
        std::string compared = std::string(SmallIconPrefix) + iconText + IconSuffix;
        bool large = false;
        if (IsLargePosition(position) || position == -30 || position == -32 || position == -36) {
            // The small icon in the large cell is applied here directly, because the comparison
            // below is made with the large picture's key.
            if (IsLargePosition(position))
                for (size_t i = 0; i < FirstLarge.size() && i < LargeCells.size(); ++i)
                    if (FirstLarge[i] == position && LargeCells[i]) ApplyImage(LargeCells[i]->Icon, shader_, compared, SmallIconRequester, false);
            compared = std::string(LargeIconPrefix) + iconText + std::string(LargeIconSuffix);
            large = true;
        }
        if (compared != key) continue;
        auto found = Pictures.find(position);
        if (found == Pictures.end() || !found->second) continue;
        ApplyImage(found->second, shader_, key, PictureRequester, large);
        ArrangeLayers();
    }
}

// The position is the value ShowItem stores in a cell's ItemId, not a goods id. Searching
// ShownItems limits the tip to goods drawn at present.
void PlayerInspectWindow::ShowItemInfo(int32_t position) {
    std::shared_ptr<InterStatRecord> record;
    for (const auto& r : ShownItems)
        if (r->Position == position) {
            record = r;
            break;
        }
    if (!record) return;
    // Stays 0 when the player is no longer on the map; the tip still opens, from the remembered
    // record.
    int32_t profession = 0;
    if (auto live = Live()) profession = viewed_values::Profession(*live);
    FindItemPopup();
    if (!ItemPopup) return;
    ItemPopup->Show(record, 0, "", profession, static_cast<int32_t>(ViewedId));
    // The tip goes to the goods' picture: beside it, inside the screen and off the sheet's close (it
    // keeps the depth Show gives it; a fixed world depth lies outside the camera's range here).
    if (auto found = Pictures.find(position); found != Pictures.end() && found->second)
        ItemPopup->StandBeside(found->second->transform()->position());
}

void PlayerInspectWindow::ShowBadgeTip(int32_t badgeId) {
    if (TipLabel) {
        if (badgeId == 1) {
            if (auto live = Live())
                TipLabel->SetText(std::string(ct::BadgeOnePrefix) + std::to_string(viewed_values::Rank(*live)) + std::string(ct::BadgeOneSuffix));
        } else if (badgeId >= 2 && badgeId <= 9) {
            // Ids 2 to 9 read indexes 0 to 7. The goods texts below are indexed from 50103, so
            // 50107 reads index 4, and the skipped 50106 still takes up index 3.
            TipLabel->SetText(std::string(ct::BadgeTexts[static_cast<size_t>(badgeId - 2)]));
        } else if (badgeId >= 50103 && badgeId <= 50111 && badgeId != 50106) {
            TipLabel->SetText(std::string(ct::GoodsBadgeTexts[static_cast<size_t>(badgeId - 50103)]));
        }
    }
    if (!TipPanel) return;
    // The tip stands 90 to the right of the badge with this id. If none matches, it opens where it
    // last stood.
    for (const auto& badge : Badges)
        if (badge && badge->BadgeId == badgeId) {
            TipPanel->transform()->SetLocalPosition({badge->transform()->localPosition().x + 90, -200, -1});
            break;
        }
    // Clears what an earlier showing left behind before Update begins asking TipAway about this
    // one.
    TipAway.Disarm();
    TipPanel->SetActive(true);
    // Laid out last, when the text is already set.
    if (TipFrame) TipFrame->Layout();
}

void PlayerInspectWindow::OnButtonClick() { GameGlobals::PlayClickSound(); }

// ---------------------------------------------------------------- tabs

void PlayerInspectWindow::SelectTab(size_t index) {
    for (size_t i = 0; i < TabSprites.size(); ++i) {
        if (!TabSprites[i]) continue;
        TabSprites[i]->SetSpriteName(std::string(i == index ? ActiveTab : InactiveTab));
        TabSprites[i]->transform()->SetLocalScale(i == index ? engine::Vector3{170, 50, 1} : engine::Vector3{170, 39, 1});
    }
}

namespace {
// Leaves just the page at the given index active; an index past the end would hide them all.
void ShowPage(const std::vector<engine::Ref<engine::GameObject>>& pages, size_t shown) {
    for (size_t i = 0; i < pages.size(); ++i)
        if (pages[i]) pages[i]->SetActive(i == shown);
}
void SetActiveAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (auto& o : objects)
        if (o) o->SetActive(active);
}
}  // namespace

void PlayerInspectWindow::ShowEquipmentTab() {
    SelectTab(0);
    // Set before Show, because ShowItem picks its position tables and the large pictures by this
    // flag.
    EquipmentTab = true;
    SetActiveAll(EquipmentParts, true);
    SetActiveAll(SecondParts, false);
    // Undoes the offsets that ShowSecondSetTab gives these groups.
    for (auto& group : LayoutGroups)
        if (group) group->SetLocalPosition({0, 0, 0});
    Show();
    ShowPage(Pages, 0);
    // Show has already called this, but with the earlier page still open, so it is worked out
    // again after ShowPage.
    ShowDollFrame();
    EffectInterval = 0.06f;
}

void PlayerInspectWindow::ShowSecondSetTab() {
    SelectTab(1);
    EquipmentTab = false;
    // Comes before the hiding below: drawing the goods activates layers, cells and the effect
    // sprite, which would otherwise reappear on this tab.
    Show();
    SetActiveAll(EquipmentParts, false);
    for (auto& layer : LargeLayers)
        if (layer) layer->gameObject()->SetActive(false);
    if (EffectCell) EffectCell->gameObject()->SetActive(false);
    if (EffectSprite) EffectSprite->SetActive(false);
    SetActiveAll(SecondParts, true);
    static constexpr engine::Vector3 kGroups[7] = {{0, 43, 0}, {0, 43, 0}, {0, 94, 0}, {0, 94, 0}, {-84.7f, 0, 0}, {0, -430, 0}, {-42.2f, 0, 0}};
    for (size_t i = 0; i < LayoutGroups.size() && i < 7; ++i)
        if (LayoutGroups[i]) LayoutGroups[i]->SetLocalPosition(kGroups[i]);
    for (auto& label : EnhancementLabels)
        if (label) label->SetText("");
    ShowPage(Pages, 0);
    ShowDollFrame();
    EffectInterval = 0.06f;
}

void PlayerInspectWindow::ShowThirdTab() {
    SelectTab(2);
    // Show is not called on this tab or the fourth, so their pages present what the last Show put
    // into the mount and emblem panels.
    ShowPage(Pages, 1);
    ShowDollFrame();
    EffectInterval = 0.4f;
}

void PlayerInspectWindow::ShowFourthTab() {
    SelectTab(3);
    ShowPage(Pages, 2);
    ShowDollFrame();
}

// ---------------------------------------------------------------- per frame

void PlayerInspectWindow::Update() {
    // Read once, so that the preview and the tip judge the same mouse release.
    const bool released = engine::Input::GetMouseButtonUp(0);
    if (Preview && Preview->gameObject()->activeSelf() && PreviewAway.Due(released)) {
        // The flag spares the preview one closing and is used up by it; the next one that falls
        // due hides the preview.
        if (KeepPreviewFlag) {
            KeepPreviewFlag = false;
        } else {
            Preview->SetPartsVisible(false);
            Preview->gameObject()->SetActive(false);
            PreviewAway.Disarm();
        }
    }
    if (TipPanel && TipPanel->activeSelf() && TipAway.Due(released)) {
        TipPanel->SetActive(false);
        TipAway.Disarm();
    }
    AnimateEffect();
    AnimateMount();
    if (LoadingMark) {
        if (MountLoading) {
            SpinnerTimer += engine::Time::deltaTime();
            // The mark appears and turns 25 degrees at each step of at least 0.04 s. It first
            // shows at a step and not at once, so a sheet that arrives sooner shows no mark. The
            // timer restarts from 0, so a long frame gives one turn, not several.
            if (SpinnerTimer >= 0.04f) {
                if (!LoadingMark->activeSelf()) LoadingMark->SetActive(true);
                SpinnerTimer = 0;
                LoadingMark->transform()->Rotate({0, 0, 25});
            }
        } else if (LoadingMark->activeSelf()) {
            LoadingMark->SetActive(false);
        }
    }
}

void PlayerInspectWindow::AnimateEffect() {
    const bool secondPage = Pages.size() > 1 && Pages[1] && Pages[1]->activeSelf();
    if (!HasEffect && !secondPage) return;
    // The loop below advances EffectNext by this interval, so with 0 or less it would never catch
    // up and never end.
    if (EffectInterval <= 0) return;
    EffectElapsed += engine::Time::deltaTime();
    auto sprite = EffectSprite ? EffectSprite->GetComponent<tk2dSprite>() : engine::Ref<tk2dSprite>();
    // Makes one step for each interval that has passed, so a slow frame catches up: 0.2 s at an
    // interval of 0.06 s takes three or four steps.
    while (EffectNext < EffectElapsed) {
        const bool firstPage = !Pages.empty() && Pages[0] && Pages[0]->activeSelf();
        if (firstPage) {
            // The sheet is requested once, when the first page is open, and the flag is cleared at
            // once. Its image may come later, so it is asked for again at each step until it is
            // there.
            if (EffectNeedsLoad && Sheets) {
                EffectSheet = Sheets->GetOrCreate(std::string(EffectSheetPrefix) + std::to_string(EffectId), false);
                EffectNeedsLoad = false;
            }
            if (EffectSheet && sprite)
                if (auto image = EffectSheet->GetImage()) {
                    if (sprite->Collection() != image.get()) sprite->SetCollection(image.get());
                    sprite->SetSpriteByName(std::to_string(EffectFrame));
                }
        }
        // Frame 14 is followed by 1, so the cycle does not return to 0. The count goes on even
        // while the first page is closed or the image is missing.
        EffectFrame = EffectFrame >= 14 ? 1 : EffectFrame + 1;
        EffectNext += EffectInterval;
    }
}

void PlayerInspectWindow::AnimateMount() {
    if (!MountShown || !Sheets) return;
    // Real time: the unscaled frame time stands in for frame time over the time scale.
    MountElapsed += engine::Time::unscaledDeltaTime();
    while (MountNext < MountElapsed) {
        if (MountNeedsLoad) {
            // The map scene's empty sprite stands in while the sheet comes: the mount before stays no longer.
            if (MountSprite && Placeholder) {
                MountSprite->SetCollection(Placeholder.get());
                MountSprite->SetSpriteByName(PlaceholderSprite);
            }
            // Makes Update show the loading mark; it is cleared below once the sheet has an image.
            MountLoading = true;
            MountSheet = Sheets->GetOrCreate(std::string(MountSheetPrefix) + std::to_string(MountNumber + 3), false);
            MountNeedsLoad = false;
        }
        if (MountSheet)
            if (auto image = MountSheet->GetImage()) {
                MountLoading = false;
                if (MountSprite) {
                    if (MountSprite->Collection() != image.get()) MountSprite->SetCollection(image.get());
                    MountSprite->SetSpriteByName(std::to_string(MountFrame));
                    const auto* sheet = MountSheet->Sheet.get();
                    // Without sheet data both offsets count as 0. The shift is added to x and
                    // subtracted from y: a shift of (10, 5) puts the sprite at (-77, -45).
                    const mount_values::FrameShift shift =
                        mount_values::ShiftOf(sheet ? sheet->GetOffsetX(MountFrame) : 0, sheet ? sheet->GetOffsetY(MountFrame) : 0);
                    MountSprite->transform()->SetLocalPosition({static_cast<float>(shift.x - 87), static_cast<float>(-40 - shift.y), -0.002f});
                }
                // Frames run from 0 to 3 and advance only once an image is there, unlike the
                // effect's frames.
                MountFrame = MountFrame >= 3 ? 0 : MountFrame + 1;
            }
        // Time moves on even while the image is missing, so the wait does not build up steps to be
        // made at once when it arrives.
        MountNext += MountFrameInterval;
    }
}
