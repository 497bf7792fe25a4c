// The effects kit: particles and frame-sheet animations.
#include "platform/fx/FxSpriteAnimation.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/render/QuadRenderer.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

class FxTest : public UiTest {};

TEST_F(FxTest, ParticlesEmitLiveAndDieAfterStop) {
    auto object = engine::GameObject::Create("sparks");
    auto fx = object->AddComponent<engine::ParticleSystem>();
    EXPECT_TRUE(fx->isPlaying()) << "plays on awake";
    // The system already plays by now, so it is stopped and emptied first; otherwise particles
    // made under the default settings could be counted.
    fx->Stop();
    fx->Clear();
    fx->emissionRate = 20;
    fx->startLifetime = 0.5f;
    fx->duration = 1;
    fx->Play();
    Frames(15, 1.0 / 30);  // half a second
    // 20 a second for half a second makes about 10, so the bound leaves room for how emission
    // falls on frames.
    EXPECT_GT(fx->particleCount(), 5);
    Step();
    EXPECT_GT(Frame().draws.size(), 5u) << "each particle is a sprite";
    fx->Stop();
    EXPECT_TRUE(fx->IsAlive()) << "live particles keep it alive";
    // 20 frames take 0.67 s, longer than the 0.5 s lifetime, so even the youngest particle has
    // died.
    Frames(20, 1.0 / 30);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(FxTest, EmitBurstsRespectTheLimitAndOneShotsEnd) {
    auto object = engine::GameObject::Create("burst");
    auto fx = object->AddComponent<engine::ParticleSystem>();
    fx->Stop();
    fx->maxParticles = 10;
    fx->Emit(50);
    EXPECT_EQ(fx->particleCount(), 10);
    fx->Clear();
    fx->loop = false;
    fx->duration = 0.2f;
    fx->Play();
    // Ten frames of 0.05 s outlast the 0.2 s duration, and without looping the system stops by
    // itself.
    Frames(10, 0.05);
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(FxTest, SpriteAnimationStepsThroughTheSheet) {
    auto object = engine::GameObject::Create("flash");
    auto anim = object->AddComponent<FxSpriteAnimation>();
    anim->sheet = engine::Texture2D::Create(64, 32);
    anim->columns = 4;
    anim->rows = 2;
    anim->frameCount = 8;
    anim->fps = 10;
    anim->destroyWhenDone = true;
    anim->Play();
    auto quad = object->GetComponent<engine::QuadRenderer>();
    EXPECT_NEAR(quad->uvRect.y, 0.5f, 1e-5) << "the first frame is top-left";
    Frames(5, 0.1);
    // Frame 5 in a sheet of four columns is column 1 of the second row, so x = 1/4; y counts from
    // the bottom, so that row is at 0.
    EXPECT_EQ(anim->currentFrame(), 5);
    EXPECT_NEAR(quad->uvRect.x, 0.25f, 1e-5);
    EXPECT_NEAR(quad->uvRect.y, 0.0f, 1e-5);
    // This reaches 0.7 s of the 0.8 s that 8 frames last; the next two steps reach 0.9 s, past the
    // end.
    Frames(2, 0.1);
    EXPECT_TRUE(anim->IsAlive());
    Frames(2, 0.1);
    EXPECT_FALSE(object) << "destroyed when done";
}

}  // namespace
}  // namespace uitest
