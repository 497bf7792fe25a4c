/*
 * Shows a number from an underscore-separated text as a label and a growing bar, cycles sprite
 * frames, and sends a talk request on demand. Open stores the id and sets BarTarget, BarStep and
 * BarGrowing, from which Update widens the clip range call by call until the target is reached.
 * OnGoClick later sends the stored id, but first checks the hero's distance to a matching
 * character on the current map.
 */
#include "windows/guide/ParameterTextPanel.h"

#include <cstdlib>
#include <mutex>
#include <memory>

#include "core/GameGlobals.h"
#include "core/MessageEnvelope.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/GameSession.h"
#include "protocol/KeyedTable.h"
#include "protocol/PayloadKeys.h"
#include "protocol/records/InterCharacter.h"
#include "protocol/records/InterMapInfo.h"
#include "scene/DisplayPixesObject.h"
#include "windows/widgets/ServerText.h"

void ParameterTextPanel::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Open", &ParameterTextPanel::OpenArg);
    table.Add("OnCloseClick", &ParameterTextPanel::OnCloseClick);
    table.Add("OnGoClick", &ParameterTextPanel::OnGoClick);
    table.Add("ReportObject", &ParameterTextPanel::ReportObject);
    table.Add("PlayClick", &ParameterTextPanel::PlayClick);
}

void ParameterTextPanel::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<ParameterTextPanel>("ParameterTextPanel")
        .Field("value", &ParameterTextPanel::ValueLabel)
        .Field("detail", &ParameterTextPanel::DetailLabel)
        .Field("sprites", &ParameterTextPanel::AnimatedSprites)
        .Field("bar", &ParameterTextPanel::BarPanel)
        .Field("barEnd", &ParameterTextPanel::BarEnd)
        .Requires({"Bar", "Bar/End"});
}

void ParameterTextPanel::OpenArg(engine::MessageArg arg) {
    // A bare text opens with id 0, which is then the id OnGoClick sends; an argument of neither
    // kind changes nothing.
    if (const std::string* text = arg.TryGet<std::string>()) {
        Open(0, *text);
    } else if (auto table = arg.GetObject<KeyedTable>()) {
        Open(static_cast<int>(table->GetUInt32(PayloadKey::CharacterId)), table->GetText(PayloadKey::Text));
    }
}

void ParameterTextPanel::Open(int value, const std::string& text) {
    // The id is stored before the text is checked, so a text with fewer than three fields still
    // replaces it while labels and bar stay as they were.
    Value = value;
    const auto fields = server_text::Split(server_text::Head(text, '?'), '_');
    if (fields.size() < 3) return;
    if (ValueLabel) ValueLabel->SetText(fields[2]);
    const int n = server_text::ToInt(fields[2]);
    if (n != 0) {
        // The number is the third field: "a_b_25_more" gives a share of 0.5, a target of 450 and a
        // step of 10. Target and step scale alike, so a positive number takes 45 updates from
        // width zero, whatever its size.
        const float share = static_cast<float>(n) / 50.0f;
        BarTarget = FullWidth * share;
        BarStep = share * 20.0f;
        BarGrowing = true;
    } else if (BarPanel) {
        BarPanel->SetClipRange({1, 0, 1, BarHeight});
    }
    if (fields.size() > 3 && DetailLabel) DetailLabel->SetText(fields[3]);
}

void ParameterTextPanel::Update() {
    if (BarGrowing) {
        if (!BarPanel) {
            BarGrowing = false;
        } else {
            engine::Vector4 range = BarPanel->clipRange();
            // A bar that would shrink (a negative server number) stops at once.
            if (range.z >= BarTarget || BarStep <= 0) {
                BarGrowing = false;
            } else {
                range.z += BarStep;
                BarPanel->SetClipRange(range);
                // Half the clip width keeps the end piece on the bar's right edge: at width 450 it
                // sits at x 225.
                if (BarEnd) BarEnd->transform()->SetLocalPosition({range.z / 2, 0, -1});
            }
        }
    }
    if (FrameTimer >= SpriteSeconds) {
        FrameTimer = 0;
        ++SpriteFrame;
        for (const auto& sprite : AnimatedSprites) {
            if (!sprite) continue;
            std::string name = sprite->spriteName();
            // The last character of the name is taken as its frame number, so "star3" becomes
            // "star4" when SpriteFrame is 4. One character is enough because the frames run from 1
            // to 6.
            if (!name.empty()) name.pop_back();
            sprite->SetSpriteName(name + std::to_string(SpriteFrame));
        }
        // Reset after the names are set, so the next increment shows frame 1 and frame 0 is never
        // used.
        if (SpriteFrame == 6) SpriteFrame = 0;
    } else {
        FrameTimer += engine::Time::deltaTime();
    }
}

void ParameterTextPanel::OnGoClick() {
    auto session = session_view::Session();
    auto map = session_view::CurrentMap();
    engine::Ref<DisplayPixesObject> hero = WorldState::Hero;
    bool near = false;
    if (map && hero) {
        // The map's characters are read under its monitor, and the lock is released before the
        // notice or the request goes out.
        std::lock_guard lock(map->Monitor());
        for (const auto& [key, record] : map->CharactersByKey) {
            if (!record || record->Kind.Get() != 500) continue;
            const std::string name = record->Name.Get();
            if (name.empty() || name.find(CharacterText) == std::string::npos) continue;
            // Both axes must be within NearCells: a hero at (10, 10) is near a character at (15,
            // 5) but not one at (16, 10).
            near = std::abs(hero->CellX - record->CellX.Get()) <= NearCells &&
                   std::abs(hero->CellY - record->CellY.Get()) <= NearCells;
            // The first character that matches decides; later ones with the same text in their
            // name are not looked at.
            break;
        }
    }
    if (!near) {
        GameGlobals::ShowNotice(FarNotice);
        return;
    }
    if (!session) return;
    session->SendIdTextRequest(static_cast<uint32_t>(Value), std::string(TalkText));
    TalkActionSent = true;
}

void ParameterTextPanel::OnCloseClick() { GameGlobals::SendToUi(std::make_shared<MessageEnvelope>(0x1023, EnvelopeData{})); }

void ParameterTextPanel::ReportObject() {
    GameGlobals::SendToUi(
        std::make_shared<MessageEnvelope>(0x3000, EnvelopeData(std::make_shared<engine::Ref<engine::GameObject>>(gameObject()))));
}

void ParameterTextPanel::PlayClick() { GameGlobals::PlayClickSound(); }
