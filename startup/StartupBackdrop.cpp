/*
 * Scrolls two picture pieces to the left by moving whichever has left the view behind the other,
 * and at random replays an effect object. Start sets textures and the starting gap; Update does
 * the rest and needs both pieces.
 */
#include "startup/StartupBackdrop.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Texture.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/layout/UILayout.h"

void StartupBackdrop::DescribeMessages(engine::MessageTable& table) { MonoBehaviour::DescribeMessages(table); }

void StartupBackdrop::RegisterLayout() {
    UILayoutRegistry::AddBehaviour<StartupBackdrop>("StartupBackdrop")
        .Field("pieceA", &StartupBackdrop::PieceA)
        .Field("pieceB", &StartupBackdrop::PieceB)
        .Field("textureA", &StartupBackdrop::TextureAPath)
        .Field("textureB", &StartupBackdrop::TextureBPath)
        .Field("pictures", &StartupBackdrop::Pictures)
        .Field("effects", &StartupBackdrop::Effects)
        .Field("speed", &StartupBackdrop::Speed);
}

void StartupBackdrop::Start() {
    if (!TextureA && !TextureAPath.empty()) TextureA = engine::Resources::Load<engine::Texture>(TextureAPath);
    if (!TextureB && !TextureBPath.empty()) TextureB = engine::Resources::Load<engine::Texture>(TextureBPath);
    for (size_t i = 0; i < Pictures.size(); ++i)
        if (Pictures[i]) Pictures[i]->SetMainTexture(i % 2 == 0 ? TextureA : TextureB);
    if (PieceA && PieceB) PieceB->transform()->SetLocalPosition({PieceA->transform()->localPosition().x + PieceWidth, 0, 0});
}

void StartupBackdrop::Update() {
    if (!PieceA || !PieceB) return;
    Accumulator += engine::Time::deltaTime();
    // The accumulator goes back to zero and is not reduced by one step, so a frame of 0.05 seconds
    // still moves the pieces once and the remaining time is dropped.
    if (Accumulator >= StepSeconds) {
        Accumulator = 0;
        for (auto* piece : {&PieceA, &PieceB}) {
            const float x = (*piece)->transform()->localPosition().x;
            (*piece)->transform()->SetLocalPosition({x - Speed, 0, 0});
        }
    }
    // The new place is taken from the other piece, which keeps the seam closed: with A at -2600.5
    // and B at -302.5, A moves to -302.5 + 2298 = 1995.5.
    auto a = PieceA->transform();
    auto b = PieceB->transform();
    // Only one piece wraps in a frame.
    if (a->localPosition().x < WrapX)
        a->SetLocalPosition({b->localPosition().x + PieceWidth, 0, 0});
    else if (b->localPosition().x < WrapX)
        b->SetLocalPosition({a->localPosition().x + PieceWidth, 0, 0});
    // The draw is made once a frame, so effects come more often at a higher frame rate. The size
    // test comes first because the second draw indexes the first two effects.
    if (engine::Random::Range(0, 100) == 1 && Effects.size() >= 2) {
        auto& effect = Effects[static_cast<size_t>(engine::Random::Range(0, 2))];
        if (effect) {
            // The effect object plays when shown again.
            effect->SetActive(false);
            effect->SetActive(true);
            ++EffectsPlayed;
        }
    }
}
