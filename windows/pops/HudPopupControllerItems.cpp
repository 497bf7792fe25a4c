// The controller's gain reports, the new-item decision, and the link actions: item tip and player menu.
#include <charconv>

#include "core/GameGlobals.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "protocol/GameSession.h"
#include "protocol/IntegerTable.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "startup/StartupFlowController.h"
#include "ui/MainUiManager.h"
#include "windows/pops/HudPopupController.h"
#include "windows/widgets/ItemTipPanel.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"

namespace {

// Returns null for an id the table does not hold. The functions below call it with the goods
// table's monitor already held; keep it so, because the found entry is read straight out of the
// table.
std::shared_ptr<InterGoodsTemplate> FindTemplate(const GoodsTemplateTable& goods, int32_t id) {
    const auto* found = goods.Find(id);
    return found ? *found : nullptr;
}

// The rule that selects the equipped position(s) a new goods id is compared with.
enum class Rule { None, BetterOrEmpty, TwoPositions, EmptyOnly, Registered };
// Positions are the negative numbers of worn places, unlike the bag's 0 to 99. TwoPositions is the
// one rule that reads second; with None neither number is used.
struct Compare {
    Rule rule = Rule::None;
    int32_t first = 0;
    int32_t second = 0;
};

// Picks the rule by the id's ten-thousands, after the separate test for ids from 310001. Integer
// division drops the rest: 52345 / 10000 is 5, so that id is compared with positions -10 and -11.
// Ids of no listed group get Rule::None and never lead to a pop-up.
Compare CompareFor(int32_t id) {
    if (InterGoodsTemplate::IsIdFrom310001(id)) return {Rule::BetterOrEmpty, -62};
    switch (id / 10000) {
        case 2: return {Rule::Registered, -4};
        case 3: return {Rule::Registered, -6};
        case 4: return {Rule::BetterOrEmpty, -8};
        case 5: return {Rule::TwoPositions, -10, -11};
        case 6: return {Rule::TwoPositions, -12, -13};
        case 7: return {Rule::BetterOrEmpty, -14};
        case 8: return {Rule::BetterOrEmpty, -16};
        case 9: return {Rule::BetterOrEmpty, -18};
        case 10: return {Rule::BetterOrEmpty, -20};
        case 11: return {Rule::BetterOrEmpty, -22};
        case 12: return {Rule::EmptyOnly, -24};
        default: return {};
    }
}

// Fields of an item payload; a field that is not a decimal number (another player may have written
// it) counts as 0.
std::vector<int32_t> ParsePayload(const std::string& payload) {
    // An empty payload gives no fields at all, which ReadItemLink takes as no link. Otherwise
    // there is one field more than there are commas, so "5,,7" gives 5, 0, 7 and "5," gives 5, 0.
    // Empty parts must keep their place because the fields are read by index.
    std::vector<int32_t> fields;
    if (payload.empty()) return fields;
    size_t start = 0;
    while (true) {
        const size_t comma = payload.find(',', start);
        const size_t end = comma == std::string::npos ? payload.size() : comma;
        int32_t value = 0;
        auto [at, error] = std::from_chars(payload.data() + start, payload.data() + end, value);
        // from_chars stops at the first character that is no digit, so "12a" would leave 12
        // behind; the test against the part's end turns it into 0. A number too large for 32 bits
        // reports an error and becomes 0 as well.
        if (error != std::errc() || at != payload.data() + end) value = 0;
        fields.push_back(value);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields;
}

}  // namespace

// ---------------------------------------------------------------- gains and the new-item queue

void HudPopupController::EndItemNoticePause() { ItemNoticesPaused = false; }

// Turns one reported gain into a notice and, for goods the player could wear, an entry of the
// new-item queue that DecideNewItemPopup works off later. The table carries just a position and a
// count; the goods id comes from the bag record at that position, so the bag must already hold the
// item.
void HudPopupController::HandleItemGain(std::shared_ptr<IntegerTable> data) {
    if (!data) return;
    // While paused, a gain is dropped without notice or queue entry. Each one restarts the half
    // second, so the pause ends 0.5 s after the last gain of a burst; without the cancel, the
    // first gain's timer would end it in the middle.
    if (ItemNoticesPaused) {
        CancelInvoke("EndItemNoticePause");
        Invoke("EndItemNoticePause", 0.5f);
        return;
    }
    const auto pos = data->Find(PayloadKey::ItemPosition);
    const auto count = data->Find(PayloadKey::ItemValue22);
    if (!pos || !count) {
        engine::Debug::LogWarning("item gain: the table lacks the position or the count; ignored");
        return;
    }
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    auto player = session ? session->GetPlayer() : nullptr;
    if (!goods || !player) return;
    std::lock_guard goodsLock(goods->Monitor());
    std::lock_guard itemLock(player->Monitor());
    for (const auto& [key, record] : player->BagItems) {
        // A count below 1 reports nothing, even when the position holds a record.
        if (!record || record->Position != *pos || *count < 1) continue;
        const int32_t id = record->GoodsId;
        auto t = FindTemplate(*goods, id);
        if (!t) continue;
        HudNotice notice;
        notice.Kind = 1;
        notice.Text = std::string(GainPrefix) + t->Name.Get();
        // A single item shows its name alone: a count of 1 reads "+ Name", a count of 3 "+ Name
        // x3".
        if (*count >= 2) notice.Text += std::string(GainCountSeparator) + std::to_string(*count);
        if (id == 10040) {
            auto entry = std::make_shared<KeyedTable>();
            entry->Set(ShortcutKeys[0], Value::Int32(id));
            entry->Set(ShortcutKeys[1], Value::Int32(*pos));
            entry->Set(ShortcutKeys[2], Value::Int32(1027));
            entry->Set(ShortcutKeys[3], Value::Int32(t->IconId));
            entry->Set(ShortcutKeys[4], Value::Int32(9));
            entry->Set(ShortcutKeys[5], Value::Int32(0));
            pops::PostLocalEvent(0x0D05, Value::Table(entry));
        }
        // The notice is queued before the tests below, so goods the player cannot wear are still
        // announced; the tests decide only about the new-item queue.
        WaitingNotices.push_back(notice);
        // Ids 120000 to 129999 are tested by hand because CompareFor has a rule for them too
        // (EmptyOnly).
        const bool kind = InterGoodsTemplate::IsItemId(id) || InterGoodsTemplate::IsIdFrom310001(id) || id / 10000 == 12 ||
                          InterGoodsTemplate::IsRegisteredId(id);
        const bool level = player->Level >= t->LevelRequirement;
        // A class requirement of 0 fits every class.
        const bool profession = t->ClassRequirement == player->ClassCode || t->ClassRequirement == 0;
        bool grade = true;
        if (InterGoodsTemplate::IsIdFrom30001(id)) {
            const int32_t g = t->ClassExtraRequirement;
            // A player whose ClassExtra is 200 needs a non-zero requirement below 1000, anyone
            // else one above 1000. So 500 passes only for the first and 1500 only for the others,
            // while 0 and exactly 1000 pass for nobody. Ids outside this family skip the test.
            grade = player->ClassExtra == 200 ? (g != 0 && g < 1000) : g > 1000;
        }
        if (!(kind && level && profession && grade)) continue;
        const bool idQueued = std::find(NewItemIds.begin(), NewItemIds.end(), id) != NewItemIds.end();
        const bool posQueued = std::find(NewItemPositions.begin(), NewItemPositions.end(), *pos) != NewItemPositions.end();
        // Repeated reports of the same item at the same place must not queue it twice; the same
        // goods at a position not yet queued are queued again.
        if (idQueued && posQueued) continue;
        // The two lists run in parallel: both grow here together and DecideNewItemPopup removes
        // the front of both, so a change to one must be matched in the other.
        NewItemIds.push_back(id);
        NewItemPositions.push_back(*pos);
    }
}

// Answers through fields, not a return value. A filled position sets EquippedPower and
// EquippedRegistered; an empty one sets only SlotEmpty and leaves the other two as the last call
// left them. Callers therefore test SlotEmpty beside the power, and clear it themselves, since a
// filled position does not. With no player nothing changes.
void HudPopupController::ReadEquippedSlot(int32_t position) {
    auto session = pops::Session();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return;
    std::lock_guard itemLock(player->Monitor());
    for (const auto& [key, record] : player->BagItems) {
        if (!record || record->Position != position) continue;
        if (auto goods = session->GetGoodsTemplates()) {
            std::lock_guard goodsLock(goods->Monitor());
            auto t = FindTemplate(*goods, record->GoodsId);
            // Worn goods without a template count as power 0, so any new item with a positive
            // rating beats them.
            EquippedPower = t ? static_cast<int32_t>(t->Rating) : 0;
        }
        EquippedRegistered = InterGoodsTemplate::IsRegisteredId(record->GoodsId);
        return;
    }
    SlotEmpty = true;
}

// Posts the new-item pop-up when the position is empty or the new rating is strictly higher: 120
// against 100 posts, 100 against 100 does not. The event carries the front of NewItemIds, so the
// queue must not be empty here. posted is only ever set, so that a later failed comparison does
// not undo an earlier success.
bool HudPopupController::PostWhenBetterOrEmpty(int32_t position, int32_t newPower, bool& posted) {
    ReadEquippedSlot(position);
    if (newPower > EquippedPower || SlotEmpty) {
        posted = true;
        SlotEmpty = false;
        pops::PostLocalEvent(0x1304, Value::Int32(NewItemIds.front()));
        return true;
    }
    return false;
}

// Handles one queue entry: compares the goods with what is worn and posts event 0x1304 when they
// are worth putting on. The entry is used up whatever the result, also when the session, player or
// template is missing.
void HudPopupController::DecideNewItemPopup(int32_t id) {
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    auto player = session ? session->GetPlayer() : nullptr;
    bool posted = false;
    if (goods && player) {
        // ReadEquippedSlot takes both monitors again on this thread while they are held here, so
        // this depends on monitors that one thread may enter more than once.
        std::lock_guard goodsLock(goods->Monitor());
        std::lock_guard itemLock(player->Monitor());
        auto t = FindTemplate(*goods, id);
        const int32_t newPower = t ? static_cast<int32_t>(t->Rating) : 0;
        const Compare compare = CompareFor(id);
        // A copy: posting the pop-up runs the manager's handler, which must not see a table walk in flight.
        std::vector<std::shared_ptr<InterStatRecord>> bag;
        // Only bag places 0 to 99 count. If the item has been worn, sold or moved elsewhere since
        // it was queued, the copy stays empty and no pop-up is posted.
        for (const auto& [key, record] : player->BagItems)
            if (record && record->Position >= 0 && record->Position <= 99 && record->GoodsId == id) bag.push_back(record);
        // The queue is tested before every turn because each post reads its front, and a handler
        // that runs during the post may have emptied it.
        for (size_t i = 0; i < bag.size() && !NewItemIds.empty(); ++i) {
            switch (compare.rule) {
                case Rule::BetterOrEmpty: PostWhenBetterOrEmpty(compare.first, newPower, posted); break;
                case Rule::TwoPositions:
                    // The second position is tried only when the first did not post, so one turn
                    // posts at most once. A rating of 90 against 100 at the first and 80 at the
                    // second posts because of the second.
                    if (!PostWhenBetterOrEmpty(compare.first, newPower, posted)) PostWhenBetterOrEmpty(compare.second, newPower, posted);
                    break;
                case Rule::EmptyOnly:
                    ReadEquippedSlot(compare.first);
                    if (SlotEmpty) {
                        posted = true;
                        SlotEmpty = false;
                        pops::PostLocalEvent(0x1304, Value::Int32(NewItemIds.front()));
                    }
                    break;
                // Being registered outranks power. A registered item rated 50 is offered over an
                // unregistered one rated 80, but an unregistered 80 is not offered over a
                // registered 50. Power decides only when both are registered or neither is. An
                // empty position always posts, which also makes sure SlotEmpty is cleared.
                case Rule::Registered: {
                    ReadEquippedSlot(compare.first);
                    bool post = false;
                    if (InterGoodsTemplate::IsRegisteredId(id))
                        post = !EquippedRegistered || SlotEmpty || newPower > EquippedPower;
                    else if (EquippedRegistered)
                        post = SlotEmpty;
                    else
                        post = newPower > EquippedPower || SlotEmpty;
                    if (post) {
                        posted = true;
                        SlotEmpty = false;
                        pops::PostLocalEvent(0x1304, Value::Int32(NewItemIds.front()));
                    }
                    // ReadEquippedSlot leaves this flag alone when it finds an empty position, so
                    // it is reset here and does not carry over to the next comparison.
                    EquippedRegistered = false;
                    break;
                }
                case Rule::None: break;
            }
        }
    }
    // The front entry goes only now, after the loop, because the posts above read their goods id
    // from it.
    if (!NewItemIds.empty()) NewItemIds.erase(NewItemIds.begin());
    if (!NewItemPositions.empty()) NewItemPositions.erase(NewItemPositions.begin());
    // With nothing posted, the busy mark is released here so that the next pop-up can have its
    // turn. After a post it stays set for the pop-up just asked for.
    if (!posted) PopupBusy = false;
}

// ---------------------------------------------------------------- link actions

void HudPopupController::OnLinkClicked(std::string link) {
    // ShowItemLinkTip and ShowPlayerMenu place themselves at LinkPosition, so it is stored before
    // the link is opened. With nothing under the pointer it keeps the place of the click before.
    if (link.empty()) return;
    // The clicked part is what the interface camera pressed last.
    if (auto part = UICamera::hoveredObject()) LinkPosition = part->transform()->position();
    if (PopSeams::OpenLink)
        PopSeams::OpenLink(link);
    else
        engine::Debug::Log("HUD link " + link + ": no task manager to open it");
}

// The payload may end early: each block is copied only when the payload is long enough for all of
// it, and the rest of the record stays untouched. That is why the record must be reset first.
// Fields after the 31st are ignored.
void HudPopupController::FillRecordFromPayload(InterStatRecord& record, const std::vector<int32_t>& f) {
    // Record ints are numbered from 1; Field() counts from 0.
    auto set = [&record](int recordInt, int32_t value) {
        // Record ints that the record does not have are skipped.
        if (auto* field = record.Field(recordInt - 1)) field->Set(value);
    };
    const size_t n = f.size();
    if (n >= 1) set(2, f[0]);
    // With 2 to 15 fields only the goods id is taken, since this block is copied whole or not at
    // all.
    if (n >= 16) {
        set(9, f[1]);
        set(23, f[2]);
        set(4, f[3]);
        set(5, f[4]);
        set(8, f[5]);
        set(11, f[6]);
        for (int i = 0; i < 4; ++i) set(12 + i, f[static_cast<size_t>(7 + i)]);
        // Fields 11 to 15 go to ints 18 to 22. Ints 16 and 17 are left out between the two loops
        // because they come later in the payload, from fields 17 and 18.
        for (int i = 0; i < 5; ++i) set(18 + i, f[static_cast<size_t>(11 + i)]);
    }
    if (n >= 17) set(24, f[16]);
    if (n >= 18) set(16, f[17]);
    if (n >= 19) set(17, f[18]);
    if (n >= 27) {
        for (int i = 0; i < 7; ++i) set(30 + i, f[static_cast<size_t>(19 + i)]);
        set(3, f[26]);
    }
    if (n >= 31)
        for (int i = 0; i < 4; ++i) set(52 + i, f[static_cast<size_t>(27 + i)]);
}

// Clearing TipIcon along with the tip matters: OnIconReady tests it to see whether there is still
// a picture to fill.
void HudPopupController::DestroyTip() {
    if (Tip) engine::Object::Destroy(Tip);
    Tip.reset();
    TipIcon.reset();
    TipPanel.reset();
}

std::optional<HudPopupController::ItemLinkTip> HudPopupController::ReadItemLink(const std::string& payload, bool& fetchAllowed) {
    const std::vector<int32_t> fields = ParsePayload(payload);
    if (fields.empty()) return std::nullopt;
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    if (!goods) return std::nullopt;
    std::lock_guard goodsLock(goods->Monitor());
    const int32_t id = fields[0];
    auto t = FindTemplate(*goods, id);
    if (!t) {
        if (fetchAllowed) {
            session->SendGoodsCommand(id, "");
            // Cleared so that further clicks do not send the request again. This click shows
            // nothing; the link has to be opened again once the template has arrived.
            fetchAllowed = false;
        }
        return std::nullopt;
    }
    ItemLinkTip tip;
    tip.GoodsId = id;
    tip.Name = t->Name.Get();
    tip.IconKey = pops::GoodsIconKey(t->IconId);
    tip.Record = std::make_shared<InterStatRecord>();
    // The order counts: reset, then defaults from the template, then the payload, whose values
    // stand wherever both set the same field.
    tip.Record->Reset();
    tip.Record->GoodsId = id;
    tip.Record->Capacity = static_cast<int32_t>(t->Capacity);
    tip.Record->Remaining = static_cast<int32_t>(t->Capacity);
    FillRecordFromPayload(*tip.Record, fields);
    tip.Text = FilterText(session->BuildGoodsDescription(tip.Record.get(), *t, nullptr, nullptr, false, false, false, 0, -1, 0));
    // Goods outside the described families get no text from their record: the tip then says what the
    // goods' own definition says, so that it never shows an empty frame.
    if (tip.Text.empty())
        tip.Text = FilterText(session->BuildGoodsDescription(nullptr, *t, nullptr, nullptr, false, false, false, 0, -1, 0));
    return tip;
}

// Reads the link before touching anything on screen, so a link that yields no tip leaves an open
// tip or menu as it was. True means that a tip now stands.
bool HudPopupController::ShowItemLinkTip(const std::string& payload) {
    auto content = ReadItemLink(payload, FetchAllowed);
    if (!content) return false;
    if (!WorldState::ItemLinkShown) TapCloseArmed = true;
    if (auto* manager = GameGlobals::UiRoot ? GameGlobals::UiRoot->GetComponent<MainUiManager>().get() : nullptr)
        if (manager->LoadingIndicator) manager->LoadingIndicator->SetActive(false);
    // OnIconReady compares finished icons with this id, so it has to name the new goods before
    // their icon is asked for.
    TipGoodsId = content->GoodsId;
    auto material = pops::IconMaterial(IconShader, content->IconKey, pops::HudIconRequester);
    // Tip and player menu never stand together, and they share ReleaseAway, so it is disarmed when
    // one makes way for the other.
    if (PlayerMenu) {
        engine::Object::Destroy(PlayerMenu);
        PlayerMenu.reset();
        ReleaseAway.Disarm();
    }
    // Only one tip at a time: a new link replaces an open tip.
    if (Tip) DestroyTip();
    if (!TipPrefab) {
        engine::Debug::LogWarning("HUD item tip: no tip prefab");
        return false;
    }
    Tip = engine::Object::Instantiate(*TipPrefab);
    if (!Tip) return false;
    TipPanel = Tip->GetComponent<ItemTipPanel>();
    if (TipPanel) TipPanel->ShowAt(*content->Record, content->Name, *transform(), LinkPosition, TipAnchor.get(), -200);
    TipIcon = TipPanel ? TipPanel->Picture : engine::Ref<UIWidget>();
    if (TipIcon) ItemTipPanel::ShowIcon(*TipIcon, material);
    if (auto label = Tip->GetComponentInChildren<UILabel>(true)) label->SetText(content->Text);
    // A shown tip allows the next missing template to be fetched.
    FetchAllowed = true;
    return true;
}

// Called with the key of any icon that has finished, so it goes on only while a tip with a picture
// is open and the key is that of the tip's goods. The picture is replaced only if the material
// reports its image as loaded.
void HudPopupController::OnIconReady(std::string key) {
    auto session = pops::Session();
    auto goods = session ? session->GetGoodsTemplates() : nullptr;
    if (!goods || !TipIcon) return;
    std::lock_guard goodsLock(goods->Monitor());
    auto t = FindTemplate(*goods, TipGoodsId);
    if (!t || key != pops::GoodsIconKey(t->IconId)) return;
    bool loaded = false;
    auto material = pops::IconMaterial(IconShader, key, pops::HudIconRequester, &loaded);
    if (loaded) ItemTipPanel::ShowIcon(*TipIcon, material);
}

// Puts the menu beside the clicked name, in place of any open menu or tip. It does not set
// MenuPlayerName, which the four button handlers read, so the name has to be set by whoever opens
// the menu.
void HudPopupController::ShowPlayerMenu() {
    if (PlayerMenu) engine::Object::Destroy(PlayerMenu);
    PlayerMenu.reset();
    if (Tip) {
        WorldState::ItemLinkShown = false;
        DestroyTip();
        ReleaseAway.Disarm();
    }
    if (!PlayerMenuPrefab) {
        engine::Debug::LogWarning("HUD player menu: no menu prefab");
        return;
    }
    PlayerMenu = engine::Object::Instantiate(*PlayerMenuPrefab);
    if (!PlayerMenu) return;
    PlayerMenu->transform()->SetParent(transform(), false);
    PlayerMenu->transform()->SetPosition(LinkPosition);
    const auto p = PlayerMenu->transform()->localPosition();
    // The offset is in the parent's units, so the parent and the world position come first. A
    // local place of (-100, 50) becomes (100, 250), with the depth fixed at -20.
    PlayerMenu->transform()->SetLocalPosition({p.x + 200, p.y + 200, -20});
    PlayerMenu->transform()->SetLocalScale({1, 1, 1});
    // A name near the top of the screen put the menu's first buttons off it.
    pops::KeepOnScreen(*PlayerMenu);
    // The prefab's buttons cannot know this object, so each is pointed here, inactive ones
    // included; otherwise their presses would not reach the OnPlayerMenuButton handlers.
    for (auto& button : PlayerMenu->GetComponentsInChildren<UIButtonMessage>(true)) button->target = engine::Ref<engine::GameObject>(gameObject());
    TapCloseArmed = true;
}

// Clears the name as well, so the button handlers must post their event before they call this.
void HudPopupController::ClosePlayerMenu() {
    if (PlayerMenu) engine::Object::Destroy(PlayerMenu);
    PlayerMenu.reset();
    MenuPlayerName.clear();
}

void HudPopupController::OnPlayerMenuButtonA() {
    pops::PostLocalEvent(0x0F03, Value::Text(MenuPlayerName), 1);
    ClosePlayerMenu();
}

void HudPopupController::OnPlayerMenuButtonB() {
    pops::PostLocalEvent(0x0202, Value::Text(MenuPlayerName));
    ClosePlayerMenu();
}

void HudPopupController::OnPlayerMenuButtonC() {
    pops::PostLocalEvent(0x0C04, Value::Text(MenuPlayerName));
    ClosePlayerMenu();
}

void HudPopupController::OnPlayerMenuButtonD() {
    auto player = pops::Player();
    if (player && MenuPlayerName == player->Name.Get()) {
        // The menu stays open after this notice, so another button can still be chosen.
        GameGlobals::ShowNotice(OwnNameNotice);
        return;
    }
    pops::PostLocalEvent(0x0102, Value::Text(MenuPlayerName));
    ClosePlayerMenu();
}

// Closes the open tip or menu on a suitable release of the press. endFrame is set only when a tip
// closes; a closing menu leaves it as it was passed in.
void HudPopupController::StepTapToClose(bool& endFrame) {
    const bool released = engine::Input::GetMouseButtonUp(0);
    // Both stand over the map: a press beside them only puts them away.
    ReleaseAway.Guard(Tip ? Tip.get() : PlayerMenu.get());
    if (Tip) {
        // A tip without its panel closes like the menu.
        if (TipPanel ? ReleaseAway.DueUnlessHeld(released, TipPanel->Pressed, TipPanel->CloseRequested) : ReleaseAway.Due(released)) {
            ReleaseAway.Disarm();
            DestroyTip();
            TapCloseArmed = false;
            endFrame = true;
        }
        // An open tip takes the release for itself, whether or not it closes, so the menu branch
        // below is not reached in the same call.
        return;
    }
    if (ReleaseAway.Due(released)) {
        ReleaseAway.Disarm();
        TapCloseArmed = false;
        if (PlayerMenu) engine::Object::Destroy(PlayerMenu);
        PlayerMenu.reset();
    }
}

// Puts the interface camera back to its stored size once after a zoom: the flags are cleared
// first, so further calls change no camera until the next zoom. CameraRestored is set even when
// there was nothing to undo.
void HudPopupController::RestoreCameraSize() {
    CameraRestored = true;
    if (!WorldState::UiZoomChanged) return;
    WorldState::UiZoomChanged = false;
    StartupFlowController::ZoomActive = false;
    for (UICamera* camera : UICamera::All())
        if (camera && camera->enabled())
            if (auto* c = camera->gameObject()->GetComponent<engine::Camera>().get()) {
                c->SetOrthographicSize(WorldState::CameraSize);
                // Only the first enabled interface camera that has a camera component is resized.
                break;
            }
}

void HudPopupController::RestoreCameraAndLines() {
    RestoreCameraSize();
    // Only the flag changes here; the line objects themselves are not removed.
    LinesVisible = false;
}

void HudPopupController::PlayClick() { GameGlobals::PlayClickSound(); }
