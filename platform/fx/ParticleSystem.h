#pragma once
// Particles drawn as camera-facing sprites: emitted at a rate (or in bursts by Emit), moving from the
// object along random directions within a cone around its up axis, fading out over their lifetime.
// Play starts emission; Stop ends it and lets live particles finish; IsAlive holds while either lasts.
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Renderer.h"

namespace engine {

class Texture;

class ParticleSystem : public MonoBehaviour {
public:
    struct Particle {
        Vector3 position;  // in the object's space
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
        Color color;
    };

    float duration = 1;          // seconds of emission per cycle
    bool loop = false;
    bool playOnAwake = true;
    float emissionRate = 10;     // per second
    float startLifetime = 1;
    float startSpeed = 50;       // units per second
    float startSize = 8;
    Color startColor = Color::white();
    Color endColor = Color{1, 1, 1, 0};
    float gravity = 0;           // units per second per second, down
    float spreadAngle = 30;      // degrees either side of up
    int maxParticles = 500;
    std::shared_ptr<Texture> texture;
    std::uint32_t randomSeed = 1;

    void Play();
    // Ends emission; particles already out live on.
    void Stop();
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    // Moves the effect on by dt seconds (the frame does this with its time step).
    void Simulate(float dt);
    static void DescribeMessages(MessageTable& table);

protected:
    void Awake() override;
    void Update() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0;
    float pending_ = 0;  // emission owed, in particles
    std::mt19937 random_;
};

class ParticleSystemRenderer : public Renderer {
public:
    void Collect(RenderList& list) override;
};

}  // namespace engine
