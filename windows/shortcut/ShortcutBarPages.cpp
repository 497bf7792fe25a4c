// The shortcut bar's page wheel, its two arrangements, the layout file, the edit mode and the fly-in.
#include <cmath>
#include <mutex>

#include "core/loading/CachedIcon.h"
#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "platform/base/Files.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UIAnchor.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/SessionTables.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "tasks/PlayerContext.h"
#include "tween/TweenEngine.h"
#include "ui/HudSeams.h"
#include "ui/MainUiManager.h"
#include "windows/shortcut/ShortcutBar.h"
#include "windows/shortcut/ShortcutSlot.h"

namespace {

// Page -> its three slots in increasing order, and the group (0 A, 1 B, 2 C) shown with it.
constexpr int32_t PageSlots[4][3] = {{0, 0, 0}, {0, 1, 2}, {6, 7, 8}, {3, 4, 5}};
// Row 0 is never a real page, since Page runs from 1 to 3. Both tables must agree: group g holds
// slots 3g to 3g+2, so page 2 shows group 2 and slots 6, 7, 8, while page 3 shows group 1 and
// slots 3, 4, 5.
constexpr int PageGroup[4] = {0, 0, 2, 1};

// The finish handler is passed by name along with the object that receives it, so renaming
// ShowPageGroup or OnFlyComplete means changing the name constants too. An empty result from
// BuildArgs is handed on unchanged, and the payload key is left out when there is no payload.
std::optional<ArgTable> BarTweenArgs(std::string_view valueKey, engine::Vector3 value, float seconds, bool local,
                                  engine::GameObject* receiver, std::string_view finish, std::optional<int32_t> payload) {
    auto args = TweenEngine::BuildArgs({std::string(valueKey), value, std::string(TweenKeys::DurationKey), seconds,
                                        std::string(TweenKeys::InLocalSpaceKey), local, std::string(TweenKeys::EasingKey),
                                        static_cast<TweenEase>(21)});
    if (args) {
        args->Set(TweenKeys::OnFinishKey, std::string(finish));
        args->Set(std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::ReceiverSuffix), TweenObjectRef(receiver));
        if (payload) args->Set(std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix), *payload);
    }
    return args;
}

// Null while there is no session, so callers test the result before they read the name or the bag.
std::shared_ptr<InterPlayer> Player() {
    auto session = GameGlobals::Session.Get();
    return session ? session->Player.Get() : nullptr;
}

// An entry that is present but null counts as missing, just like an absent one. The monitor is
// held for the lookup only.
bool HasTemplate(int32_t goodsId) {
    auto session = GameGlobals::Session.Get();
    auto templates = session ? session->GetGoodsTemplates() : nullptr;
    if (!templates) return false;
    std::lock_guard lock(templates->Monitor());
    const auto* found = templates->Find(goodsId);
    return found && *found;
}

}  // namespace

// ---- The page wheel

void ShortcutBar::RotatePages(std::string direction) {
    // Any text other than "previous" turns forward. Pages wrap in a ring of three: back from 1
    // gives 3, forward from 3 gives 1. The wheel however moves by quarter turns, so three steps
    // forward return to the same page with the wheel at 270, not 0; AlignPageGroups makes up for
    // that difference.
    if (direction == PreviousPage) {
        WheelAngle -= 90;
        Page = Page - 1 == 0 ? 3 : Page - 1;
    } else {
        WheelAngle += 90;
        Page = Page + 1 == 4 ? 1 : Page + 1;
    }
    // Both the leaving and the entering group must be visible during the turn. ShowPageGroup hides
    // the others again when the tween finishes.
    for (auto& group : PageGroups)
        if (group) group->gameObject()->SetActive(true);
    // The exact comparison works because the angle changes in steps of 90, which a float holds
    // without rounding.
    if (std::fabs(WheelAngle) == 360) WheelAngle = 0;
    TweenEngine::RotateTo(engine::Ref<engine::GameObject>(gameObject()),
                          BarTweenArgs(TweenKeys::RotationKey, {0, 0, WheelAngle}, 0.3f, true, gameObject(), ShowPageGroupName, std::nullopt));
    // Must come after Page has changed, as the group tables and the dots are looked up by the new
    // page.
    AlignPageGroups(direction);
    // The first empty slot is counted within the current page, so ModeValue goes stale if this is
    // not redone after a page change.
    UpdateModeValue();
}

// Takes off one full turn only when the sum exceeds 360: 300 + 90 becomes 30, while exactly 360
// and negative sums such as 30 - 90 = -60 pass through unchanged.
float ShortcutBar::WrapAngle(float a, float b) {
    double sum = static_cast<double>(a) + static_cast<double>(b);
    if (sum > 360) sum -= 360;
    return static_cast<float>(sum);
}

// Prepares the step after the current one. The source is the group of the page just selected, and
// the turned group is the one that a further step in the same direction would show. Going forward
// to page 2, the source is C and B is laid at C's angle minus 90, ready for page 3.
void ShortcutBar::AlignPageGroups(std::string_view direction) {
    auto group = [this](int i) -> engine::Transform* {
        return static_cast<size_t>(i) < PageGroups.size() ? PageGroups[static_cast<size_t>(i)].get() : nullptr;
    };
    const bool previous = direction == PreviousPage;
    // The group coming into view lies a quarter turn from the one leaving.
    static constexpr int From[4][2] = {{0, 0}, {0, 0}, {2, 2}, {1, 1}};  // [page][previous?] source group
    static constexpr int To[4][2] = {{0, 0}, {2, 1}, {1, 0}, {0, 2}};    // [page][previous?] turned group
    const int p = Page;
    engine::Transform* source = group(From[p][previous ? 1 : 0]);
    engine::Transform* turned = group(To[p][previous ? 1 : 0]);
    if (source && turned) {
        const float base = source->localEulerAngles().z;
        // The offset is the opposite of the wheel's own step: forward adds 90 to the wheel and
        // lays the group at -90, so after the next turn that group stands where the present one
        // stands now.
        turned->SetLocalEulerAngles({0, 0, WrapAngle(base, previous ? 90.0f : -90.0f)});
    }
    // Dot i stands for page i + 1.
    for (size_t i = 0; i < PageDots.size(); ++i)
        if (PageDots[i]) PageDots[i]->SetSpriteName(std::string(static_cast<int32_t>(i) + 1 == Page ? ActiveDotSprite : InactiveDotSprite));
}

// Runs as the finish handler of the wheel tween and as the last step of ResetRoutine. Before
// either, the groups have been switched on together.
void ShortcutBar::ShowPageGroup() {
    for (size_t i = 0; i < PageGroups.size(); ++i)
        if (PageGroups[i]) PageGroups[i]->gameObject()->SetActive(static_cast<int>(i) == PageGroup[Page]);
}

// An Id of 0 marks a slot as empty. Slots are tried in increasing order and missing ones are
// skipped: on page 2 with slot 6 taken and 7 free, the result is 7.
int32_t ShortcutBar::FirstEmptyPageSlot() const {
    for (int32_t index : PageSlots[Page])
        if (static_cast<size_t>(index) < Slots.size() && Slots[static_cast<size_t>(index)] && Slots[static_cast<size_t>(index)]->Id == 0)
            return index;
    return -1;
}

// Missing slots are left out, so a position in this list equals the slot number only when no slot
// before it is missing. The pointers do not own the objects.
std::vector<engine::GameObject*> ShortcutBar::SlotObjects() const {
    std::vector<engine::GameObject*> objects;
    for (const auto& slot : Slots)
        if (slot) objects.push_back(slot->gameObject());
    return objects;
}

// Switches between 0 and 1 and does nothing for other values. The parts get fixed coordinates
// rather than offsets, so repeated switching does not make them drift; only part 0 keeps its own y
// and z.
void ShortcutBar::ToggleHandedness() {
    bool mirrored = false;
    if (MirroredLayout == 0) {
        MirroredLayout = 1;
        mirrored = true;
    } else if (MirroredLayout == 1) {
        MirroredLayout = 0;
    } else {
        return;
    }
    auto part = [this](size_t i) -> engine::Transform* {
        return i < MovedParts.size() && MovedParts[i] ? MovedParts[i]->transform() : nullptr;
    };
    if (auto* p = part(0)) {
        auto at = p->localPosition();
        p->SetLocalPosition({mirrored ? 97.0f : -94.8f, at.y, at.z});
    }
    if (auto* p = part(1)) p->SetLocalPosition({mirrored ? 204.0f : -204.0f, 348.5f, 0});
    if (auto* p = part(2)) {
        p->SetLocalPosition(mirrored ? engine::Vector3{100, 210, 0} : engine::Vector3{-195, 74.7f, 1});
        p->SetLocalEulerAngles({0, 0, mirrored ? 255.57f : 0.0f});
    }
    if (auto* p = part(3)) {
        p->SetLocalPosition(mirrored ? engine::Vector3{209, 119, 0} : engine::Vector3{-115, 203.5f, 1});
        p->SetLocalEulerAngles({0, 0, mirrored ? 264.6f : 0.0f});
    }
    // Page stays as it is; the wheel makes a quarter turn at once, without a tween, and the
    // opposite switch takes it back. The accumulated angle is kept, so later page turns continue
    // from here.
    WheelAngle += mirrored ? -90.0f : 90.0f;
    if (std::fabs(WheelAngle) == 360) WheelAngle = 0;
    transform()->SetEulerAngles({0, 0, WheelAngle});
    const size_t turned = mirrored ? 9 : 10;
    // The icon angle goes from 180 to 270 while the wheel goes down by 90, so the icons on the
    // wheel keep their direction on screen in both arrangements.
    for (size_t i = 0; i < Slots.size() && i < turned; ++i)
        if (Slots[i] && Slots[i]->IconObject()) Slots[i]->IconObject()->transform()->SetLocalEulerAngles({0, 0, mirrored ? 270.0f : 180.0f});
    static constexpr engine::Vector3 MirroredDots[3] = {{111, 212.5f, 0}, {153.4f, 180, 0}, {180.7f, 133.2f, 0}};
    static constexpr engine::Vector3 StandardDots[3] = {{-212, 129.5f, 0}, {-182, 180, 0}, {-134.2f, 212.4f, 0}};
    for (size_t i = 0; i < PageDots.size() && i < 3; ++i)
        if (PageDots[i]) PageDots[i]->transform()->SetLocalPosition(mirrored ? MirroredDots[i] : StandardDots[i]);
}

// ---- The layout file

void ShortcutBar::ResetSelectionMark() {
    // The groups stay on until ResetRoutine has loaded the layout and released the slots; its
    // final ShowPageGroup leaves only the current page visible.
    for (auto& group : PageGroups)
        if (group) group->gameObject()->SetActive(true);
    if (Anchor) {
        Anchor->relativeOffset = {0, 0};
        auto at = Anchor->transform()->localPosition();
        Anchor->transform()->SetLocalPosition({at.x, at.y, 0});
    }
    StartCoroutine(ResetRoutine());
}

// Spread over two frames: the entries are loaded on the first, and every slot is told of a release
// on the next. Hiding the other pages comes last, after the slots of all pages have been served.
engine::Coroutine ShortcutBar::ResetRoutine() {
    co_await engine::NextFrame{};
    HideSelectionMark();
    OnIconReady();
    co_await engine::NextFrame{};
    for (auto& slot : Slots)
        if (slot) slot->OnPress(false);
    ShowPageGroup();
}

// Loads this character's layout. With no player, no usable path or no file, the default layout is
// applied, which also tries to save itself.
void ShortcutBar::OnIconReady() {
    auto player = Player();
    std::optional<std::filesystem::path> path;
    if (player) path = shortcut_layout::FileFor(GameGlobals::LocalCacheFolder, player->Name.Get());
    if (!path || !base::files::Exists(*path)) {
        ApplyDefaultLayout();
        return;
    }
    const auto text = base::files::ReadAll(*path);
    const auto read = text ? shortcut_layout::ParseDocument(*text) : shortcut_layout::ReadResult{};
    if (read.status == shortcut_layout::ReadResult::Status::Damaged) {
        engine::Debug::LogWarning("shortcut bar: the layout file " + path->filename().string() + " is damaged; the default layout replaces it");
        ApplyDefaultLayout();
        return;
    }
    // Layouts are applied in the order read, so where several cover the same slot the last one
    // wins. Slots beyond the end of a layout keep what they had.
    for (const auto& layout : read.layouts)
        for (size_t i = 0; i < Slots.size() && i < layout.size(); ++i)
            if (Slots[i]) Slots[i]->SetEntry(layout[i].Id, layout[i].Kind, layout[i].Position, layout[i].IconId);
    // Fills slot 9 if the file left it empty.
    ItemSlotStep();
}

void ShortcutBar::ItemSlotStep() {
    // Slot 9 is filled only while it is empty, so an item already placed there is kept.
    if (SlotEntryId(ItemSlot) != 0 || Slots.size() <= static_cast<size_t>(ItemSlot)) return;
    auto player = Player();
    if (!player) return;
    // Copied out of the bag so that the player's monitor is free again before the slot is changed
    // or the server is asked.
    std::optional<std::pair<int32_t, int32_t>> found;  // goods id, position
    {
        std::lock_guard lock(player->Monitor());
        for (const auto& [key, record] : player->BagItems) {
            if (!record) continue;
            const int32_t position = record->Position.Get();
            // Only bag positions 0 to 99 count, and the search stops at the first match; the same
            // goods at position 100 are passed over.
            if (position >= 0 && position < 100 && record->GoodsId.Get() == ReservedGoodsId) {
                found = std::pair{record->GoodsId.Get(), position};
                break;
            }
        }
    }
    if (!found) return;
    if (HasTemplate(found->first)) {
        AssignReservedItem(found->first, found->second);
        return;
    }
    // Without the definition there is no icon id yet, so it is requested once and the assignment
    // is left to the retry coroutine.
    if (auto session = GameGlobals::Session.Get()) session->SendGoodsCommand(found->first, "");
    StartCoroutine(ReservedItemRetry(found->first, found->second));
}

engine::Coroutine ShortcutBar::ReservedItemRetry(int32_t goodsId, int32_t position) {
    // Asked once; checked every second until the definition is in.
    for (;;) {
        co_await engine::WaitForSeconds{1.0f};
        if (HasTemplate(goodsId)) {
            AssignReservedItem(goodsId, position);
            co_return;
        }
    }
}

// The icon stays 0 if the definition is absent. Nothing is saved here: ApplyDefaultLayout saves
// after its call, and otherwise the entry reaches the file with the next BuildLayoutXml.
void ShortcutBar::AssignReservedItem(int32_t goodsId, int32_t position) {
    if (Slots.size() <= static_cast<size_t>(ItemSlot) || !Slots[ItemSlot]) return;
    int32_t icon = 0;
    auto session = GameGlobals::Session.Get();
    if (auto templates = session ? session->GetGoodsTemplates() : nullptr) {
        std::lock_guard lock(templates->Monitor());
        if (const auto* t = templates->Find(goodsId); t && *t) icon = (*t)->IconId.Get();
    }
    Slots[ItemSlot]->SetEntry(goodsId, ShortcutSlot::GoodsKind, position, icon);
}

void ShortcutBar::ApplyDefaultLayout() {
    if (Slots.size() > static_cast<size_t>(MainSlot) && Slots[MainSlot]) Slots[MainSlot]->SetEntry(MainSkillId, ShortcutSlot::SkillKind, 0, 0);
    // Clearing has to come before the two steps below: it would wipe the skill in slot 2, and
    // ItemSlotStep acts only when slot 9 holds 0.
    for (size_t i = 0; i < Slots.size() && i < static_cast<size_t>(MainSlot); ++i)
        if (Slots[i]) Slots[i]->SetEntry(0, 0, 0, 0);
    if (Slots.size() > 2 && Slots[2]) Slots[2]->SetEntry(PickUpSkillId, ShortcutSlot::SkillKind, 0, 0);
    ItemSlotStep();
    // If the item definition is still awaited, the file is saved with slot 9 empty, and the next
    // load runs ItemSlotStep again.
    if (base::files::CreateDirectories(shortcut_layout::Folder(GameGlobals::LocalCacheFolder))) BuildLayoutXml();
}

void ShortcutBar::BuildLayoutXml() {
    auto player = Player();
    if (!player || GameGlobals::LocalCacheFolder.empty()) return;
    const auto path = shortcut_layout::FileFor(GameGlobals::LocalCacheFolder, player->Name.Get());
    if (!path) {
        engine::Debug::LogWarning("shortcut bar: no layout file for this character name; the layout is not kept");
        return;
    }
    // Closing any window asks again: a layout the file already holds is not written (and flushed)
    // once more on the frame.
    const std::string document = shortcut_layout::FormatDocument(CurrentEntries());
    // A missing or unreadable file gives no text, which never equals the document, so the layout
    // is then written.
    if (base::files::ReadAll(*path) == document) return;
    if (!base::files::WriteAtomic(*path, document)) engine::Debug::LogWarning("shortcut bar: the layout file could not be written");
}

// ---- Edit mode

void ShortcutBar::SetEditMark(engine::GameObject& mark, ShortcutSlot& slot) {
    // The parent is set first because the scale and position that follow are relative to the slot.
    mark.transform()->SetParent(slot.transform(), false);
    const float s = slot.MarkScale();
    mark.transform()->SetLocalScale({s, s, 1});
    mark.transform()->SetLocalPosition({0, 0, -2});
    mark.SetActive(true);
}

void ShortcutBar::CreateSlotObjects(int32_t skillId) {
    // Tops the marks up to one per slot, so marks still there from an earlier call are reused.
    // Mark i belongs to slot i. If a clone fails, the remaining slots enter edit mode without a
    // mark.
    while (SelectionMark && EditMarks.size() < Slots.size()) {
        auto clone = UILayoutClone(*SelectionMark, SelectionMark->transform()->parentPointer());
        if (!clone) break;
        clone->SetActive(false);
        clone->transform()->SetLocalPosition(SelectionMark->transform()->localPosition());
        clone->transform()->SetLocalScale(SelectionMark->transform()->localScale());
        EditMarks.push_back(clone);
    }
    for (size_t i = 0; i < Slots.size(); ++i) {
        if (!Slots[i]) continue;
        Slots[i]->EditMode = true;
        if (i < EditMarks.size() && EditMarks[i]) SetEditMark(*EditMarks[i], *Slots[i]);
    }
    if (Anchor) {
        Anchor->relativeOffset = {0, 0.13f};
        auto at = Anchor->transform()->localPosition();
        Anchor->transform()->SetLocalPosition({at.x, at.y, at.z - 200});
    }
    if (UIPanel* panel = UIPanel::Find(transform())) {
        // Saved only once: a second call before ClearSlotObjects would otherwise record the edit
        // depth of 13 as the bar's own.
        if (!DepthBeforeEdit) DepthBeforeEdit = panel->depth();
        panel->SetDepth(EditPanelDepth);
    }
    EditValue = skillId;
}

// Only moves the preview onto the tapped slot; no entry changes until ClearSlotObjects. The player
// can therefore tap several slots in turn, and the last one counts.
void ShortcutBar::PickEditSlot(ShortcutSlot* slot) {
    if (!slot || !PreviewIcon) return;
    engine::GameObject* preview = PreviewIcon->gameObject();
    // The icon is fetched while the preview is still hidden, that is on the first tap of an edit;
    // later taps just move it.
    if (!preview->activeSelf() && GameGlobals::Images) {
        auto material = std::make_shared<engine::Material>(engine::Shader::Find("Sprites/Default"));
        if (auto texture = cached_icon::Texture(SkillIconKey(EditValue), IconRequester)) {
                material->SetMainTexture(texture);
                PreviewIcon->SetMaterial(material);
                PreviewIcon->SetMainTexture(texture);
            }
    }
    // The skill would otherwise be seen twice, in its old slot and in the preview.
    // ClearSlotObjects shows this icon again.
    for (auto& other : Slots)
        if (other && other->Id == EditValue) {
            if (auto* icon = other->IconObject()) icon->SetActive(false);
            break;
        }
    TappedSlot = engine::Ref<ShortcutSlot>(slot);
    preview->transform()->SetParent(slot->transform(), false);
    const float s = slot->IconScale();
    preview->transform()->SetLocalScale({s, s, 1});
    preview->transform()->SetLocalPosition({0, 0, slot->NormalSize ? -0.07f : -1.1f});
    // Copies the world rotation, so it must follow the change of parent; the preview then points
    // the same way as the slot's icon whatever the wheel angle.
    if (auto* icon = slot->IconObject()) preview->transform()->SetRotation(icon->transform()->rotation());
    preview->SetActive(true);
    auto manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>() : engine::Ref<MainUiManager>();
    if (manager && manager->WindowExists(5)) manager->WindowObject(5)->SendMessage("ResetSlots");
}

// Ends edit mode and carries out the placement. Marks, anchor and panel depth are restored in any
// case, and the entries change only if a slot was tapped.
void ShortcutBar::ClearSlotObjects() {
    for (auto it = EditMarks.rbegin(); it != EditMarks.rend(); ++it)
        if (*it) engine::Object::Destroy(it->get());
    EditMarks.clear();
    for (auto& slot : Slots)
        if (slot) slot->EditMode = false;
    if (Anchor) {
        Anchor->relativeOffset = {0, HudOverlayBase::PendingState != 0 ? 0.13f : 0.0f};
        auto at = Anchor->transform()->localPosition();
        Anchor->transform()->SetLocalPosition({at.x, at.y, 0});
    }
    if (UIPanel* panel = DepthBeforeEdit ? UIPanel::Find(transform()) : nullptr) panel->SetDepth(*DepthBeforeEdit);
    DepthBeforeEdit.reset();
    // A visible preview is the sign that PickEditSlot ran. It is hidden again below, so the next
    // edit fetches its own icon.
    if (PreviewIcon && PreviewIcon->gameObject()->activeSelf()) {
        for (auto& other : Slots)
            if (other && other->Id == EditValue) {
                if (auto* icon = other->IconObject()) icon->SetActive(true);
                break;
            }
        UseSkillEntry(EditValue, -1);
        if (TappedSlot) TappedSlot->SetEntry(EditValue, ShortcutSlot::SkillKind, -1, EditValue);
        PreviewIcon->gameObject()->SetActive(false);
        // Back under the bar, so the preview does not stay a child of the slot it was shown on.
        PreviewIcon->transform()->SetParent(transform(), false);
    }
    TappedSlot = nullptr;
    BuildLayoutXml();
}

// ---- Fly-in of a newly learned skill

void ShortcutBar::StartRoutine(int32_t slotIndex, int32_t skillId, engine::Vector3 position) {
    // Drops the request when there is no slot for it, such as the -1 that FirstEmptyPageSlot
    // returns for a full page.
    if (slotIndex < 0) return;
    StartCoroutine(FlyInRoutine(slotIndex, skillId, position));
}

engine::Coroutine ShortcutBar::FlyInRoutine(int32_t slotIndex, int32_t skillId, engine::Vector3 position) {
    co_await engine::WaitForSeconds{1.0f};
    // A skill that is not in the table after the one-second wait starts no flight, and its slot
    // stays unchanged.
    for (const PlayerContext::SkillRow& row : PlayerContext::SkillTable) {
        if (row[0] != skillId) continue;
        if (GameGlobals::Images) GameGlobals::Images->GetImageBytes(SkillIconKey(skillId), FlyInIconRequester);
        FlyIconToSlot(position.x, position.y, position.z, slotIndex, skillId);
    }
}

void ShortcutBar::FlyIconToSlot(float x, float y, float z, int32_t slotIndex, int32_t skillId) {
    if (!FlyerTemplate || slotIndex < 0 || static_cast<size_t>(slotIndex) >= Slots.size() || !Slots[static_cast<size_t>(slotIndex)]) return;
    engine::Transform* parent = FlyerParent ? FlyerParent->transform() : transform()->parentPointer();
    auto flyer = UILayoutClone(*FlyerTemplate, parent);
    if (!flyer) return;
    flyer->SetActive(true);
    flyer->transform()->SetPosition({x, y, z});
    if (auto icon = flyer->GetComponentInChildren<UITexture>(); icon && GameGlobals::Images)
        if (auto texture = cached_icon::Texture(SkillIconKey(skillId), FlyInIconRequester)) icon->SetMainTexture(texture);
    // Each flight carries its own flyer, so overlapping flights never destroy each other's.
    const int32_t flight = nextFlight_++;
    flights_[flight] = {skillId, slotIndex, flyer};
    // The goal is read once at the start. If the wheel turns during the 1.2 seconds, the flyer
    // still heads for the old spot, but the entry goes to the right slot because the flight stores
    // the slot index.
    const engine::Vector3 goal = Slots[static_cast<size_t>(slotIndex)]->transform()->position();
    TweenEngine::MoveTo(flyer, BarTweenArgs(TweenKeys::PositionKey, {goal.x, goal.y, -0.8f}, 1.2f, false, gameObject(), FlyCompleteName, flight));
}

// The flight number comes back as a float and is rounded to find its record: 3.0 finds flight 3.
// An unknown number is ignored, so a repeated call for the same flight does nothing.
void ShortcutBar::OnFlyComplete(float flight) {
    auto it = flights_.find(static_cast<int32_t>(std::lround(flight)));
    if (it == flights_.end()) return;
    // A copy is needed because erasing the record invalidates the iterator.
    const Flight done = it->second;
    flights_.erase(it);
    // The slot receives the skill only now, on arrival, and the layout is saved at once. The flyer
    // is destroyed below even if the slot has gone.
    if (static_cast<size_t>(done.slotIndex) < Slots.size() && Slots[static_cast<size_t>(done.slotIndex)]) {
        Slots[static_cast<size_t>(done.slotIndex)]->SetEntry(done.skillId, ShortcutSlot::SkillKind, 0, 0);
        BuildLayoutXml();
    }
    if (done.flyer) engine::Object::Destroy(done.flyer.get());
}
