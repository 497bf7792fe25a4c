/*
 * Drives the moving parts of one goods cell from its public fields. Start hides the effect sprite
 * and gives it the manager's atlas; Update then reads the fields anew each frame, so whoever fills
 * the cell sets them and need not switch the spinner or the effect itself. The comparison marker
 * is outside this loop and changes only through SetMarker.
 */
#include "windows/widgets/EquipSpr.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/UIAtlas.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIScrollPanel.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"
#include "windows/widgets/BagCellDragHandle.h"
#include "windows/widgets/ManagerParts.h"

void EquipSpr::DescribeMessages(engine::MessageTable& table) {
    MonoBehaviour::DescribeMessages(table);
    table.Add("SetMarker", &EquipSpr::SetMarker);
}

void EquipSpr::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<EquipSpr>("EquipSpr")
        .Field("dragHandle", &EquipSpr::DragHandle)
        .Field("icon", &EquipSpr::Icon)
        .Field("countLabel", &EquipSpr::CountLabel)
        .Field("spinner", &EquipSpr::Spinner)
        .Field("marker", &EquipSpr::Marker)
        .Field("effectSprite", &EquipSpr::EffectSprite)
        .Field("effectFrameTime", &EquipSpr::EffectFrameTime);
}

void EquipSpr::SetMarker(int state) {
    // Without an atlas the marker is left as it is, shown or hidden.
    if (!Marker || !Marker->atlas()) return;
    if (state == 0 || state == 1) {
        Marker->SetSpriteName(std::string(state == 0 ? WorseMarker : BetterMarker));
        Marker->gameObject()->SetActive(true);
    } else {
        Marker->gameObject()->SetActive(false);
    }
}

void EquipSpr::Start() {
    if (!EffectSprite) return;
    EffectSprite->gameObject()->SetActive(false);
    if (auto atlas = ManagerParts::SharedAtlas(Manager)) EffectSprite->SetAtlas(atlas);
}

void EquipSpr::Update() {
    const float dt = engine::Time::deltaTime();
    if (Spinner) {
        // An icon without a material counts as still missing, which keeps the spinner turning.
        if (Icon && !Icon->material()) {
            SpinnerTimer += dt;
            if (SpinnerTimer >= SpinStep) {
                if (!Spinner->activeSelf()) Spinner->SetActive(true);
                // The timer restarts from zero, so a long frame gives one step and no catching up.
                // At 25 degrees per 0.04 seconds a full turn takes at least about 0.58 seconds.
                SpinnerTimer = 0;
                Spinner->transform()->Rotate({0, 0, SpinDegrees}, engine::Space::Self);
            }
        } else if (Spinner->activeSelf()) {
            Spinner->SetActive(false);
        }
    }
    if (EffectOn && EffectSprite && EffectSprite->atlas() && !EffectBaseName.empty()) {
        if (!EffectSprite->gameObject()->activeSelf()) EffectSprite->gameObject()->SetActive(true);
        EffectTimer += dt;
        if (EffectTimer >= EffectFrameTime) {
            EffectTimer = 0;
            EffectSprite->SetSpriteName(EffectBaseName + std::string(EffectSeparator) + std::to_string(EffectFrame));
            EffectSprite->SetColor({1, 1, 1, 0.5f});
            // The frames run 0, 1, 2, 3 and back to 0; at the default 0.25 seconds each, a round
            // lasts about one second.
            EffectFrame = EffectFrame >= 3 ? 0 : EffectFrame + 1;
        }
    } else if (EffectSprite && EffectSprite->gameObject()->activeSelf()) {
        EffectSprite->gameObject()->SetActive(false);
    }
}
