/*
 * Simulates particles in the object's own space and turns them into textured squares in the world.
 * Update passes the frame's time step to Simulate, which ages and moves the live particles, drops
 * the finished ones and then emits new ones through Emit and Spawn. The renderer, added by Awake
 * if the object has none, reads the particles when Collect is called and leaves them unchanged.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/MessageTable.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/backend/SpriteBatcher.h"
#include "platform/render/backend/Texture.h"

namespace engine {

void ParticleSystem::DescribeMessages(MessageTable& table) {
    table.Add("Play", &ParticleSystem::Play);
    table.Add("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Awake() {
    // Seeded here and not in Play, so a replay goes on with the random sequence instead of
    // repeating it.
    random_.seed(randomSeed);
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    time_ = 0;
    pending_ = 0;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    // The angle is measured from up, hence sine for x and cosine for y: 0 goes straight up, and a
    // spreadAngle of 30 gives anything from -30 to 30 degrees.
    const float angle = unit(random_) * spreadAngle * 3.14159265f / 180.0f;
    Particle p;
    p.velocity = {std::sin(angle) * startSpeed, std::cos(angle) * startSpeed, 0};
    // The lower bound keeps the division by lifetime in Simulate away from zero.
    p.lifetime = std::max(0.01f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.color = Color::Lerp(startColor, endColor, p.age / p.lifetime);
    }
    // Finished particles go before emission, so the room they free under maxParticles can be used
    // in the same step. New particles are first moved in the next step.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Tested after the moving above, so that stopped systems still let their live particles run
    // out.
    if (!playing_) return;
    time_ += dt;
    pending_ += emissionRate * dt;
    // Whole particles are emitted and the fraction is carried over. At 10 per second and steps of
    // 0.016 s, 0.16 is owed per step; the seventh reaches 1.12, emits one and keeps 0.12.
    const int due = static_cast<int>(pending_);
    pending_ -= static_cast<float>(due);
    Emit(due);
    if (time_ >= duration) {
        if (loop)
            time_ = std::fmod(time_, std::max(duration, 0.001f));
        else
            playing_ = false;
    }
}

void ParticleSystemRenderer::Collect(RenderList& list) {
    auto system = GetComponent<ParticleSystem>();
    if (!system) return;
    const Matrix4x4 world = transform()->localToWorldMatrix();
    std::shared_ptr<Texture> texture = system->texture;
    std::shared_ptr<Material> material = sharedMaterial();
    if (!texture && material) texture = material->mainTexture();
    for (const ParticleSystem::Particle& p : system->particles()) {
        // The matrix is applied to the centre alone: scaling or turning the object moves the
        // particles but neither resizes nor turns their squares.
        const Vector3 c = world.MultiplyPoint3x4(p.position);
        const float h = p.size / 2;
        render::SpriteQuad quad;
        quad.corners[0] = {c.x - h, c.y - h, c.z};
        quad.corners[1] = {c.x + h, c.y - h, c.z};
        quad.corners[2] = {c.x + h, c.y + h, c.z};
        quad.corners[3] = {c.x - h, c.y + h, c.z};
        quad.color = render::ToColor32({p.color.r, p.color.g, p.color.b, p.color.a});
        quad.texture = texture ? texture->native().get() : nullptr;
        if (material) quad.material = material->Snapshot();
        list.Add(quad);
    }
}

}  // namespace engine
