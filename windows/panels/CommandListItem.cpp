/*
 * Fills one list entry and finds the ten values behind it. Set takes one of two paths: the special
 * sprite needs no definition and gets a turning picture, while other entries go through
 * LoadDefinition, which searches the goods table by name and arms itself again after a miss. Once
 * the values are in, the entry tells the panel above it, which redraws them if that entry is the
 * one on show.
 */
#include "windows/panels/CommandListItem.h"

#include <mutex>

#include "core/GameGlobals.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/records/InterGoodsTemplate.h"
#include "ui/MainUiManager.h"
#include "windows/panels/CommandListPanel.h"

void CommandListItem::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    // Invoke and CancelInvoke below find the method by this text, so the retry depends on the
    // entry.
    table.Add("LoadDefinition", &CommandListItem::LoadDefinition);
}

void CommandListItem::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<CommandListItem>("CommandListItem")
        .Field("sprite", &CommandListItem::Sprite)
        .Field("specialMark", &CommandListItem::SpecialMark)
        .Field("nameLabel", &CommandListItem::NameLabel);
}

void CommandListItem::Start() {
    if (GameGlobals::UiRoot) Manager = GameGlobals::UiRoot->GetComponent<MainUiManager>();
}

std::string CommandListItem::SpriteName() const { return Sprite ? Sprite->spriteName() : std::string(); }

void CommandListItem::Set(const std::string& definition, const std::string& sprite, const std::string& display,
                          const std::string& argument, const std::string& description) {
    DefinitionName = definition;
    if (Sprite) Sprite->SetSpriteName(sprite);
    DisplayName = display;
    if (NameLabel) NameLabel->SetText(display);
    Argument = argument;
    Description = description;
    if (sprite == CommandListPanel::SpecialSprite) {
        // Counts as found without a search, so Values stay at zero and the panel shows fixed texts
        // for this entry instead.
        DefinitionFound = true;
        if (SpecialMark) SpecialMark->SetActive(true);
        if (Sprite) Sprite->MakePixelPerfect();
    } else {
        if (SpecialMark) SpecialMark->SetActive(false);
        LoadDefinition();
    }
}

void CommandListItem::LoadDefinition() {
    auto session = GameGlobals::Session.Get();
    auto table = session ? session->GetGoodsTemplates() : nullptr;
    if (!table) return;
    bool found = false;
    {
        // The lock covers the search alone and is released before the panel is called or a command
        // is sent.
        std::lock_guard lock(table->Monitor());
        for (const auto& [id, goods] : *table) {
            // The loop runs on after a match, so if two definitions share the name, the last one
            // visited supplies the values.
            if (!goods || goods->Name.Get() != DefinitionName) continue;
            found = true;
            // Fields 15 to 24 of the definition, the name text counting as field 1.
            for (int k = 0; k < 10; ++k) {
                const auto* value = goods->Integer(14 + k);
                Values[static_cast<size_t>(k)] = value ? value->Get() : 0;
            }
        }
    }
    if (found) {
        DefinitionFound = true;
        if (auto panel = gameObject()->GetComponentInParent<CommandListPanel>())
            panel->RefreshEntryStats(engine::Ref<engine::GameObject>(gameObject()));
        return;
    }
    // With a miss every 0.3 s, the tenth request goes out about 2.7 s after the first.
    if (DefinitionRequests < MaxDefinitionRequests) {
        ++DefinitionRequests;
        session->SendGoodsCommand(0, DefinitionName);
    }
    // Drops a retry that is already waiting, so repeated calls never leave more than one pending.
    CancelInvoke("LoadDefinition");
    Invoke("LoadDefinition", RetryDelay);
}

void CommandListItem::Update() {
    if (!SpecialMark || !SpecialMark->activeSelf() || !Sprite) return;
    SpinAngle += 5;
    // The step is per frame, not per second: 360 / 5 = 72 frames make one turn.
    if (SpinAngle >= 360) SpinAngle = 0;
    Sprite->transform()->SetLocalEulerAngles({0, SpinAngle, 0});
}
