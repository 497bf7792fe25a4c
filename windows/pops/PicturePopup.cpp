/*
 * Show looks the skill up among the player's skills, sets its name and tries to draw its picture
 * from the icon cache. When the picture is not there yet, OnIconReady can draw it later, once a
 * ready key equals PictureKey. Update counts unscaled seconds after Show and then starts a
 * shrinking tween, whose finish message PostDone sends the close event. EnsureMaterial has to run
 * before ApplyBytes, which writes to Material without testing it.
 */
#include "windows/pops/PicturePopup.h"

#include "core/GameGlobals.h"
#include "core/loading/ImageCache.h"
#include "core/map/WorldState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "protocol/KeyedTable.h"
#include "protocol/records/InterPlayer.h"
#include "protocol/records/InterSkillEntry.h"
#include "scene/PlayerActor.h"
#include "tween/TweenEngine.h"
#include "windows/widgets/PopSeams.h"
#include "windows/widgets/PopupCommon.h"
#include "core/loading/CachedIcon.h"

void PicturePopup::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("Show", &PicturePopup::Show);
    table.Add("OnIconReady", &PicturePopup::OnIconReady);
    table.Add("PostDone", &PicturePopup::PostDone);
}

void PicturePopup::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<PicturePopup>("PicturePopup")
        .Field("nameLabel", &PicturePopup::NameLabel)
        .Field("picture", &PicturePopup::Picture);
}

// Skill 401 gives "Skills/pict401.png". The same string serves as the cache key and as the key
// OnIconReady compares, so both must be built here.
std::string PicturePopup::PictureKey() const {
    return std::string(PicturePrefix) + std::to_string(SkillId) + std::string(PictureSuffix);
}

void PicturePopup::EnsureMaterial() {
    if (!Material) Material = std::make_shared<engine::Material>(Shader ? Shader : engine::Shader::Find("Sprites/Default"));
}

bool PicturePopup::ApplyBytes() {
    auto texture = cached_icon::Texture(PictureKey(), pops::PictureIconRequester);
    if (!texture) return false;
    Material->SetTexture(FirstTextureProperty, texture);
    Material->SetTexture(SecondTextureProperty, SecondTexture);
    if (Picture) {
        Picture->SetMaterial(Material);
        Picture->SetMainTexture(texture);
        Picture->gameObject()->SetActive(true);
    }
    return true;
}

void PicturePopup::Show(int32_t skillId) {
    // Counting starts before the early returns, so the popup still runs out and closes when there
    // is no player or the skill is not found.
    Counting = true;
    if (Picture) Picture->gameObject()->SetActive(false);
    EnsureMaterial();
    auto player = pops::Player();
    if (!player) return;
    bool found = false;
    {
        // The skills are walked under the player's monitor. The match is by the entry's own Id,
        // not by the map key, and null entries are passed over.
        std::lock_guard lock(player->Monitor());
        for (const auto& [id, entry] : player->Skills)
            if (entry && entry->Id == skillId) {
                found = true;
                break;
            }
    }
    if (!found) return;
    SkillId = skillId;
    if (NameLabel && PopSeams::SkillLabel) NameLabel->SetText(PopSeams::SkillLabel(skillId));
    if (skillId == 401 || skillId == 504 || skillId == 405) {
        if (auto* hero = dynamic_cast<PlayerActor*>(WorldState::Hero.get())) hero->ResolveBodyModel(skillId);
        WorldState::AutoSkillId = skillId;
    }
    const int rows = PopSeams::SkillRowsWithoutStage ? PopSeams::SkillRowsWithoutStage(skillId) : 0;
    for (int i = 0; i < rows; ++i) {
        // One 0x0D03 event goes out per row, each with a table of its own. The position travels as
        // text "x,y,z", taken from the picture, or from this object when there is none.
        auto table = std::make_shared<KeyedTable>();
        table->Set(SkillKey, Value::Int32(skillId));
        const engine::Vector3 at = Picture ? Picture->transform()->position() : transform()->position();
        table->Set(PositionKey, Value::Text(std::to_string(at.x) + "," + std::to_string(at.y) + "," + std::to_string(at.z)));
        pops::PostLocalEvent(0x0D03, Value::Table(table));
    }
    ApplyBytes();
}

void PicturePopup::OnIconReady(std::string key) {
    if (Picture) Picture->gameObject()->SetActive(false);
    EnsureMaterial();
    if (key == PictureKey()) ApplyBytes();
}

void PicturePopup::Update() {
    if (!Counting) return;
    Timer += engine::Time::unscaledDeltaTime();
    if (Timer <= 5.0f) return;
    // Cleared before the tween starts, so the following frames return early and the tween is not
    // started again.
    Counting = false;
    // "PostDone" has to match the name given in DescribeMessages. The payload true arrives as its
    // unload argument and becomes the body of event 0x1301.
    TweenEngine::ScaleTo(engine::Ref<engine::GameObject>(gameObject()),
                         TweenEngine::BuildArgs({std::string(TweenKeys::ScaleKey), engine::Vector3{0.001f, 0.001f, 1},
                                                 std::string(TweenKeys::DurationKey), 0.4f, std::string(TweenKeys::EasingKey),
                                                 static_cast<TweenEase>(21), std::string(TweenKeys::InLocalSpaceKey), true,
                                                 std::string(TweenKeys::OnFinishKey), std::string("PostDone"),
                                                 std::string(TweenKeys::OnFinishKey) + std::string(TweenKeys::PayloadSuffix), true}));
}

void PicturePopup::PostDone(bool unload) { pops::PostLocalEvent(0x1301, Value::Bool(unload)); }
