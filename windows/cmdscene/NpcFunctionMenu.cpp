#include "windows/cmdscene/NpcFunctionMenu.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/GameGlobals.h"
#include "core/map/EntityRegistry.h"
#include "core/map/WorldState.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "scene/ActorObject.h"
#include "tasks/TaskManager.h"
#include "ui/MainUiManager.h"
#include "ui/WindowCommand.h"
#include "windows/widgets/ServerText.h"

namespace {

void SetSprite(const engine::Ref<UISprite>& sprite, std::string_view name, engine::Vector3 scale) {
    if (!sprite) return;
    sprite->SetSpriteName(std::string(name));
    sprite->transform()->SetLocalScale(scale);
}

}  // namespace

void NpcFunctionMenu::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &NpcFunctionMenu::OpenFrom);
    table.Add("PlayClick", &NpcFunctionMenu::PlayClick);
    table.Add("Close", &NpcFunctionMenu::Close);
    table.Add("SelectTab", &NpcFunctionMenu::SelectTab);
    table.Add("SendValueAction", &NpcFunctionMenu::SendValueAction);
    table.Add("SendOption", &NpcFunctionMenu::SendOption);
    table.Add("Toggle", &NpcFunctionMenu::Toggle);
    table.Add("NoAction", &NpcFunctionMenu::NoAction);
}

void NpcFunctionMenu::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<NpcFunctionMenu>("NpcFunctionMenu")
        .Field("titleLabel", &NpcFunctionMenu::TitleLabel)
        .Field("infoLabel", &NpcFunctionMenu::InfoLabel)
        .Field("countdownLabel", &NpcFunctionMenu::CountdownLabel)
        .Field("tabSprites", &NpcFunctionMenu::TabSprites)
        .Field("toggleSprite", &NpcFunctionMenu::ToggleSprite)
        .Field("animSpriteA", &NpcFunctionMenu::AnimSpriteA)
        .Field("animSpriteB", &NpcFunctionMenu::AnimSpriteB)
        .Field("pages", &NpcFunctionMenu::Pages);
}

void NpcFunctionMenu::Start() {
    for (size_t i = 1; i < Pages.size(); ++i)
        if (Pages[i]) Pages[i]->SetActive(false);
    if (!CountdownCaption && CountdownLabel && CountdownLabel->transform()->parent())
        if (auto caption = CountdownLabel->transform()->parent()->Find("CountdownCaption"))
            CountdownCaption = engine::Ref<engine::GameObject>(caption->gameObject());
    if (CountdownCaption && CountdownLabel) CountdownCaption->SetActive(!CountdownLabel->text().empty());
    if (!ToggleState && ToggleSprite && ToggleSprite->transform()->parent())
        if (auto state = ToggleSprite->transform()->parent()->Find("State")) ToggleState = state->gameObject()->GetComponent<UILabel>();
    ShowToggleState();
    if (!Tasks && GameGlobals::UiRoot)
        if (auto manager = GameGlobals::UiRoot->GetComponent<MainUiManager>(); manager && manager->TaskManagerObject)
            Tasks = manager->TaskManagerObject->GetComponent<TaskManager>();
}

void NpcFunctionMenu::OpenFrom(engine::MessageArg payload) {
    if (auto command = payload.GetObject<WindowCommand>()) {
        Open(command->text, command->id);
    } else if (auto table = payload.GetObject<KeyedTable>()) {
        Open(table->GetText(PayloadKey::Text), table->GetUInt32(PayloadKey::CharacterId));
    } else {
        engine::Debug::LogWarning("NPC function menu: opened with " + payload.Describe() + "; ignored");
    }
}

void NpcFunctionMenu::Open(const std::string& text, uint32_t entityId) {
    HeadText = server_text::Head(text, '?');
    const auto fields = server_text::Split(HeadText, '_');
    const size_t mark = text.find('?');
    // Without the flag part or the three fields the menu keeps what it had.
    if (fields.size() < 3 || mark == std::string::npos) return;
    TotalSeconds = server_text::ToInt(fields[1]);
    const auto bits = GameGlobals::HexToBits(server_text::Head(std::string_view(text).substr(mark + 1), '_'));
    if (GameGlobals::BitsToInt(bits, ToggleBit, 1) == 1) {
        SetSprite(ToggleSprite, ToggleOnSprite, {153, 29, 1});
        Counting = TotalSeconds > 0;
        if (Counting) Elapsed = HalfSecondTimer = 0;
    } else {
        SetSprite(ToggleSprite, ToggleOffSprite, {154, 29, 1});
        Counting = false;
    }
    ShowToggleState();
    const bool worded = std::any_of(fields[0].begin(), fields[0].end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
    if (TitleLabel) TitleLabel->SetText(worded ? std::string(fields[0]) : std::string(OwnTitle));
    if (InfoLabel) InfoLabel->SetText(fields[2]);
    if (CountdownLabel) CountdownLabel->SetText(fields[1]);
    if (CountdownCaption) CountdownCaption->SetActive(!fields[1].empty());
    Tracking = true;
    EntityId = entityId;
}

void NpcFunctionMenu::ShowToggleState() {
    if (!ToggleState || !ToggleSprite) return;
    const std::string current = ToggleSprite->spriteName();
    // The two sprites differ only by colour: the switch says its state in a word as well.
    ToggleState->SetText(current == ToggleOnSprite ? std::string(ToggleOnText) : current == ToggleOffSprite ? std::string(ToggleOffText) : std::string());
}

void NpcFunctionMenu::Update() { Tick(); }

void NpcFunctionMenu::Tick() {
    AnimTimer += engine::Time::deltaTime();
    if (AnimTimer >= 0.1f) {
        AnimTimer = 0;
        FrameA = FrameA >= 9 ? 1 : FrameA + 1;
        FrameB = FrameB >= 8 ? 1 : FrameB + 1;
        if (AnimSpriteA) AnimSpriteA->SetSpriteName(std::string(AnimPrefixA) + std::to_string(FrameA));
        if (AnimSpriteB) AnimSpriteB->SetSpriteName(std::string(AnimPrefixB) + std::to_string(FrameB));
    }
    if (Tracking) CheckDistance();
    // Real time: the menu keeps its pace whatever the time scale (also at 0).
    const float real = engine::Time::unscaledDeltaTime();
    RefreshTimer += real;
    if (RefreshTimer >= RefreshSeconds) {
        RefreshTimer = 0;
        SendTalk(RefreshOption);
    }
    if (!Counting) return;
    Elapsed += real;
    HalfSecondTimer += real;
    if (HalfSecondTimer < 0.5f) return;
    HalfSecondTimer = 0;
    const auto e = static_cast<int32_t>(Elapsed);
    if (TotalSeconds >= e) {
        Remaining = std::max(0, TotalSeconds - e);
        if (CountdownLabel) CountdownLabel->SetText(std::to_string(Remaining));
    } else {
        Counting = false;
    }
}

void NpcFunctionMenu::CheckDistance() {
    const uint32_t id = Tasks ? static_cast<uint32_t>(Tasks->talkId) : 0;
    auto* entity = WorldState::Registry ? WorldState::Registry->FindById(id) : nullptr;
    auto* actor = dynamic_cast<ActorObject*>(entity);
    auto* hero = WorldState::Hero ? WorldState::Hero.get() : nullptr;
    if (!actor || !hero || std::abs(actor->CellX - hero->CellX) + std::abs(actor->CellY - hero->CellY) > MaxCellDistance) {
        PostClose();
        Tracking = false;
    }
}

void NpcFunctionMenu::PlayClick() { GameGlobals::PlayClickSound(); }

void NpcFunctionMenu::Close() { PostClose(); }

void NpcFunctionMenu::PostClose() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(CloseKind, EnvelopeData())); }

void NpcFunctionMenu::SelectTab(int32_t tab) {
    if (tab == CurrentTab) return;
    CurrentTab = tab;
    ShowTab();
}

void NpcFunctionMenu::ShowTab() {
    if (CurrentTab < 0 || CurrentTab > 2) return;
    for (size_t i = 0; i < 3; ++i) {
        const bool selected = static_cast<int32_t>(i) == CurrentTab;
        if (i < TabSprites.size())
            SetSprite(TabSprites[i], selected ? TabSelectedSprite : TabNormalSprite, selected ? engine::Vector3{170, 50, 1} : engine::Vector3{170, 39, 1});
        if (i < Pages.size() && Pages[i]) Pages[i]->SetActive(selected);
    }
}

void NpcFunctionMenu::SendTalk(std::string_view option) {
    if (auto session = GameGlobals::Session.Get()) session->SendIdTextRequest(EntityId, option);
}

void NpcFunctionMenu::SendOption(int32_t i) {
    if (i >= 0 && static_cast<size_t>(i) < Options.size()) SendTalk(Options[static_cast<size_t>(i)]);
}

void NpcFunctionMenu::SendValueAction() {
    if (auto session = GameGlobals::Session.Get()) session->SendIdValueRequest(EntityId, 0);
}

void NpcFunctionMenu::Toggle() {
    const std::string current = ToggleSprite ? ToggleSprite->spriteName() : std::string();
    if (current == ToggleOffSprite) {
        SendTalk(ToggleOption1);
        SetSprite(ToggleSprite, ToggleOffSprite, {154, 29, 1});
    } else if (current == ToggleOnSprite) {
        SendTalk(ToggleOption2);
        SetSprite(ToggleSprite, ToggleOnSprite, {153, 29, 1});
    }
}
