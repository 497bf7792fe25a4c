/*
 * Lists the entries a server text describes, shows the selected one and plays the result of its
 * action. Start asks for the list, BuildList places one object per entry and selects the first or
 * the preset one, and OnActionClick sends the selected entry's argument. ShowResult only names the
 * result's sprites and starts the roll; Update then carries the sequence on through flags, from
 * roll to zoom, fade and countdown, until HideResult ends it. The selection is kept as
 * SelectedArgument together with the sprite name held by EntrySprite.
 */
#include "windows/panels/CommandListPanel.h"

#include <algorithm>
#include <charconv>
#include <mutex>

#include "core/GameGlobals.h"
#include "platform/base/Pattern.h"
#include "platform/base/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIButtonMessage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterStatRecord.h"
#include "protocol/records/StatNames.h"
#include "ui/MainUiManager.h"
#include "windows/widgets/Templates.h"
#include "windows/widgets/CleanDescription.h"
#include "windows/widgets/PopupCommon.h"
#include "windows/panels/CommandListItem.h"

namespace {

// Works on its own copy and returns it, so a replacement can be nested inside a larger expression,
// which the in-place version does not allow.
std::string ReplaceAll(std::string text, std::string_view what, std::string_view with) {
    pops::ReplaceAll(text, what, with);
    return text;
}

using base::Split;

}  // namespace

void CommandListPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("RequestList", &CommandListPanel::RequestList);
    table.Add("PresetEntry", &CommandListPanel::PresetEntry);
    table.Add("BuildList", &CommandListPanel::BuildList);
    table.Add("ShowResult", &CommandListPanel::ShowResult);
    table.Add("SelectEntry", &CommandListPanel::SelectEntry);
    table.Add("RefreshEntryStats", &CommandListPanel::RefreshEntryStats);
    table.Add("OnActionClick", &CommandListPanel::OnActionClick);
    table.Add("HideResult", &CommandListPanel::HideResult);
    table.Add("PlayClick", &CommandListPanel::PlayClick);
}

void CommandListPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandListPanel>("CommandListPanel")
        .Field("entryParent", &CommandListPanel::EntryParent)
        .Field("backdrop", &CommandListPanel::Backdrop)
        .Field("entryMarker", &CommandListPanel::EntryMarker)
        .Field("resultPanel", &CommandListPanel::ResultPanel)
        .Field("entryPrefab", &CommandListPanel::EntryPrefab)
        .Field("entryNameLabel", &CommandListPanel::EntryNameLabel)
        .Field("ticketLabel", &CommandListPanel::TicketLabel)
        .Field("countdownLabel", &CommandListPanel::CountdownLabel)
        .Field("entrySprite", &CommandListPanel::EntrySprite)
        .Field("entrySpriteAlt", &CommandListPanel::EntrySpriteAlt)
        .Field("scrollSwitch", &CommandListPanel::ScrollSwitch)
        .Field("statLabels", &CommandListPanel::StatLabels)
        .Field("speedCaption", &CommandListPanel::SpeedCaption)
        .Field("descriptionLabel", &CommandListPanel::DescriptionLabel)
        .Field("resultSprites", &CommandListPanel::ResultSprites)
        .Field("rollSprite", &CommandListPanel::RollSprite)
        .Field("resultZoom", &CommandListPanel::ResultZoom)
        .Field("noticeLabel", &CommandListPanel::NoticeLabel);
}

// ---- Texts

// The shared cleaning, but the separator mark becomes a text of its own here.
std::string CommandListPanel::FilterText(const std::string& text) {
    if (text.empty()) return text;
    // The separator has to be replaced before the cleaning, so that the cleaner no longer meets
    // the mark.
    return CleanDescription(ReplaceAll(text, SeparatorMark, SpecialTextReplacement));
}

std::string CommandListPanel::WithoutSuffix(std::string name) { return ReplaceAll(std::move(name), SpriteSuffix, ""); }

// Adds up stack sizes, not records: stacks of 3 and 4 tickets give 7. Without a session or player
// the count is 0.
int32_t CommandListPanel::CountTickets() {
    auto session = GameGlobals::Session.Get();
    auto player = session ? session->GetPlayer() : nullptr;
    if (!player) return 0;
    int32_t sum = 0;
    // Held until the return, so the bag cannot be changed under the loop by code that takes the
    // same monitor.
    std::lock_guard lock(player->Monitor());
    for (const auto& [position, record] : player->BagItems)
        if (record && InterGoodsTemplate::IsBagPosition(record->Position) && record->GoodsId == TicketGoodsId) sum += record->StackCount;
    return sum;
}

void CommandListPanel::UpdateTickets() {
    if (TicketLabel) TicketLabel->SetText(std::string(TicketPrefix) + std::to_string(CountTickets()) + std::string(TicketSuffix));
}

// ---- Start and the list

void CommandListPanel::Start() {
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
    // Twice the screen's width and height, which leaves a margin on every side when the backdrop
    // is centred.
    if (Backdrop)
        Backdrop->transform()->SetLocalScale({2.0f * static_cast<float>(engine::Screen::width()), 2.0f * static_cast<float>(engine::Screen::height()), 1});
    RequestList();
}

void CommandListPanel::RequestList() {
    // Without a session nothing is sent, but the ticket line is still written.
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(std::string(CommandName), "", std::string(ListArgument));
    UpdateTickets();
}

void CommandListPanel::PresetEntry(int32_t n) {
    // n counts from 1, so 2 picks PresetSprites[1]; a number outside 1 to 3 leaves the earlier
    // preset in place. The preset is read while BuildList places entries, so it has to be set
    // before the list's text arrives.
    if (n >= 1 && n <= 3) PresetSpriteName = std::string(PresetSprites[static_cast<size_t>(n - 1)]);
}

void CommandListPanel::ShowValues(const std::array<int32_t, 10>& values) {
    // A range whose low stands above its high (bad data) still reads low to high.
    for (size_t k = 0; k < StatLabels.size() && k < 4; ++k)
        if (StatLabels[k]) {
            // minmax returns references to its arguments. They stay valid here because both are
            // elements of values; passing temporaries would leave them dangling.
            const auto [low, high] = std::minmax(values[2 * k], values[2 * k + 1]);
            StatLabels[k]->SetText(std::to_string(low) + std::string(ValueSeparator) + std::to_string(high));
        }
    // The fifth pair is no range: speed less slowness, as an item's tip sums them.
    const int64_t net = int64_t{values[8]} - values[9];
    // The sign goes into the caption and the label shows only the size: 30 speed and 50 slowness
    // give net -20, shown as 20 under the slowness caption. The 64-bit type keeps both the
    // subtraction and the negation from overflowing.
    if (StatLabels.size() > 4 && StatLabels[4]) StatLabels[4]->SetText(std::to_string(net < 0 ? -net : net));
    if (SpeedCaption) SpeedCaption->SetText(std::string(net < 0 ? stat_names::Slowness : stat_names::Speed));
}

// Each entry stands between its own pair of @ signs and holds five parts joined by underscores:
// definition, sprite, display name, argument, description. No part may contain an underscore
// itself, since the split would shift the parts after it and anything past the fifth is ignored.
void CommandListPanel::BuildList(std::string text) {
    if (text.empty()) return;
    static const base::Pattern entry("@[^@]*@");
    int i = 0;
    for (const std::string_view match : entry.FindAll(text)) {
        const std::string value(match);
        if (value.empty()) continue;
        const std::vector<std::string> tokens = Split(ReplaceAll(value, EntryMark, ""), '_');
        // A short entry is skipped before i is raised, so it leaves no gap in the row.
        if (tokens.size() < 5) continue;
        // Entries stand EntryStep apart along x. They must end up below this panel, because an
        // entry finds it through its parents when its values arrive.
        auto object = templates::Place(EntryPrefab, EntryParent ? EntryParent.get() : transform(), {EntryStep * static_cast<float>(i), 0, -1});
        if (!object) break;
        // Points the copied buttons at this panel, so their messages reach the methods registered
        // above.
        for (auto& button : object->GetComponents<UIButtonMessage>()) button->target = engine::Ref<engine::GameObject>(gameObject());
        auto item = object->GetComponent<CommandListItem>();
        // Has to run before the values are shown below: if the definition is already in the table,
        // Set fills Values at once.
        if (item) item->Set(tokens[0], tokens[1], tokens[2], tokens[3], tokens[4]);
        // Replacing the placeholder uses it up, so the notice keeps the name put in first.
        if (tokens[1] == SpecialSprite && NoticeLabel) NoticeLabel->SetText(ReplaceAll(NoticeLabel->text(), NamePlaceholder, tokens[2]));
        // The first entry becomes the selection, so the action button has an argument without a
        // click.
        if (i == 0) {
            SelectedArgument = tokens[3];
            if (EntryMarker) EntryMarker->transform()->SetLocalPosition(object->transform()->localPosition());
            if (EntrySprite) {
                EntrySprite->SetSpriteName(tokens[1]);
                EntrySprite->MakePixelPerfect();
            }
            if (EntrySpriteAlt) EntrySpriteAlt->SetSpriteName(WithoutSuffix(tokens[1]));
            // Needed even though Set may already have called RefreshEntryStats: at that moment
            // EntrySprite did not yet carry this entry's sprite name. If the definition is still
            // missing, this shows zeros until the entry reports again.
            if (item) ShowValues(item->Values);
            if (EntryNameLabel) EntryNameLabel->SetText(tokens[2]);
            if (DescriptionLabel) DescriptionLabel->SetText(FilterText(tokens[4]));
        }
        // Comes after the first-entry block, so a matching preset replaces the default selection.
        if (!PresetSpriteName.empty() && tokens[1] == PresetSpriteName) SelectEntry(object);
        ++i;
    }
    if (ScrollSwitch) ScrollSwitch->SetEnabled(i >= ScrollFrom);
}

void CommandListPanel::SelectEntry(engine::Ref<engine::GameObject> entry) {
    auto item = entry ? entry->GetComponent<CommandListItem>() : engine::Ref<CommandListItem>();
    // An object without a list item leaves the current selection as it was.
    if (!item) return;
    const std::string sprite = item->SpriteName();
    if (EntryMarker) EntryMarker->transform()->SetLocalPosition(entry->transform()->localPosition());
    if (EntrySprite) {
        EntrySprite->SetSpriteName(sprite);
        EntrySprite->MakePixelPerfect();
    }
    if (EntrySpriteAlt) EntrySpriteAlt->SetSpriteName(WithoutSuffix(sprite));
    SelectedArgument = item->Argument;
    if (EntryNameLabel) EntryNameLabel->SetText(item->DisplayName);
    // This entry never loads a definition and its Values are all zero, so fixed texts stand in for
    // them.
    if (sprite == SpecialSprite) {
        for (size_t k = 0; k < StatLabels.size(); ++k)
            if (StatLabels[k]) StatLabels[k]->SetText(std::string(k < 4 ? SpecialValueText : SpecialSpeedText));
        if (SpeedCaption) SpeedCaption->SetText(std::string(stat_names::Speed));
        if (DescriptionLabel) DescriptionLabel->SetText(std::string(SpecialDescription));
    } else {
        ShowValues(item->Values);
        if (DescriptionLabel) DescriptionLabel->SetText(FilterText(item->Description));
    }
}

// Called by an entry when its definition is found, which may be long after it was selected.
// Entries are told apart by sprite name alone, so two entries with the same sprite would both
// count as the one on show.
void CommandListPanel::RefreshEntryStats(engine::Ref<engine::GameObject> entry) {
    auto item = entry ? entry->GetComponent<CommandListItem>() : engine::Ref<CommandListItem>();
    if (item && EntrySprite && item->SpriteName() == EntrySprite->spriteName()) ShowValues(item->Values);
}

void CommandListPanel::OnActionClick() {
    // Empty until a list has been built, so an early click sends nothing.
    if (SelectedArgument.empty()) return;
    if (auto session = GameGlobals::Session.Get()) session->SendTextCommand(std::string(CommandName), "", SelectedArgument);
}

void CommandListPanel::PlayClick() { GameGlobals::PlayClickSound(); }

// ---- The result

void CommandListPanel::ShowResult(std::string text) {
    if (text.empty()) return;
    // Done before the marker is looked for, so the ticket count is refreshed even by a text that
    // carries no result.
    UpdateTickets();
    const size_t marker = text.find(ResultMarker);
    if (marker == std::string::npos) return;
    // What stands before the marker is the sprite name of the result. It is set now, but the first
    // result sprite is not made visible until the roll reaches HitFrame.
    const std::string name = text.substr(0, marker);
    if (ResultSprites.size() > 0 && ResultSprites[0]) ResultSprites[0]->SetSpriteName(name);
    if (ResultSprites.size() > 1 && ResultSprites[1]) ResultSprites[1]->SetSpriteName(WithoutSuffix(name));
    Rolling = true;
    if (RollSprite) RollSprite->gameObject()->SetActive(true);
}

void CommandListPanel::Update() {
    const float dt = engine::Time::deltaTime();
    UISprite* result = ResultSprites.empty() ? nullptr : ResultSprites[0].get();
    // Stands before the roll block, so a zoom started by the hit frame takes its first step on the
    // next update, after the start values have been drawn.
    if (Zooming) {
        if (result && result->alpha() < 1) {
            if (ResultZoom) {
                auto* t = ResultZoom->transform();
                // Size and alpha finish together: from 1.5 the scale loses 1 per second and
                // reaches 1 after 0.5 s, while alpha gains 2 per second and goes from 0 to 1 in
                // the same time.
                const engine::Vector3 s = t->localScale();
                t->SetLocalScale({s.x - dt, s.y - dt, s.z});
            }
            result->SetAlpha(result->alpha() + 2 * dt);
        } else {
            // Removes the small overshoot left by the last step. Without a result sprite the zoom
            // ends here at once.
            if (ResultZoom) ResultZoom->transform()->SetLocalScale({1, 1, 1});
            Zooming = false;
        }
    }
    if (Rolling && RollSprite) {
        // Time past RollStep is dropped when the timer is reset, so the roll shows at most one new
        // frame per update, however long that update took.
        if (RollTimer < RollStep) {
            RollTimer += dt;
        } else {
            RollTimer = 0;
            if (RollSprite->spriteName() == EndFrame) {
                Rolling = false;
                RollSprite->gameObject()->SetActive(false);
                RollSprite->SetSpriteName(std::string(FirstFrame));
                if (ResultPanel) {
                    // Made transparent before it is activated, so the panel does not flash at full
                    // strength ahead of the fade.
                    ResultPanel->SetAlpha(0);
                    ResultPanel->gameObject()->SetActive(true);
                }
                CountdownRunning = true;
                FadingIn = true;
            }
            if (RollSprite->spriteName() == HitFrame) {
                if (result) {
                    result->SetAlpha(0);
                    result->gameObject()->SetActive(true);
                }
                if (ResultZoom) ResultZoom->transform()->SetLocalScale({1.5f, 1.5f, 1});
                Zooming = true;
            }
            int32_t frame = 0;
            const std::string& name = RollSprite->spriteName();
            // The roll's sprite names are numbers, so the next frame is the current name plus one:
            // "12" becomes "13". A name that does not start with a digit leaves frame at 0 and
            // leads to "1".
            std::from_chars(name.data(), name.data() + name.size(), frame);
            RollSprite->SetSpriteName(std::to_string(frame + 1));
        }
    }
    if (FadingIn) {
        // Alpha rises by 1 per second, so the fade lasts one second; min keeps the last step from
        // passing 1.
        if (ResultPanel && ResultPanel->alpha() < 1)
            ResultPanel->SetAlpha(std::min(1.0f, ResultPanel->alpha() + dt));
        else
            FadingIn = false;
    }
    if (CountdownRunning) {
        // Elapsed time is cut to whole seconds: with a limit of 5 and 3.7 s gone, the label shows
        // 5 - 3 = 2. It starts at the full limit and reads 1 during the last second.
        if (CountdownTime < CountdownSeconds) {
            if (CountdownLabel)
                CountdownLabel->SetText(std::string(CountdownPrefix) + std::to_string(static_cast<int>(CountdownSeconds) - static_cast<int>(CountdownTime)) +
                                        std::string(CountdownSuffix));
            // Real seconds, whatever the time scale.
            CountdownTime += engine::Time::unscaledDeltaTime();
        } else {
            HideResult();
        }
    }
}

// Ends the display both when the time runs out and when called by message. The first result sprite
// is hidden as well as the panel, so the next result stays unseen until its own hit frame, and the
// time goes back to zero so the next countdown starts in full.
void CommandListPanel::HideResult() {
    if (!ResultSprites.empty() && ResultSprites[0]) ResultSprites[0]->gameObject()->SetActive(false);
    if (ResultPanel) ResultPanel->gameObject()->SetActive(false);
    CountdownRunning = false;
    CountdownTime = 0;
}
