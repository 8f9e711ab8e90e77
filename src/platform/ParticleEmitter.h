#pragma once
// A small particle emitter simulated by the host. Particles live in world space, which is
// screen pixels (origin bottom-left, y up), born at the emitter object's world position; a
// renderer draws Particles() with their sprite, size and colour.
//
// Like the engines our effects were first made for, an emitter starts playing when its object
// becomes active (if playOnActivate), and deactivating the object ends its particles at once.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace Host {

struct Sprite;

struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.0f;
    Color color;
};

class ParticleEmitter : public Component {
public:
    // ---- content ----
    bool playOnActivate = true;
    bool emissionEnabled = true;  // the emission switch; Play without it only runs existing particles
    bool looping = true;
    float duration = 5.0f;  // seconds of emission per play when not looping
    float rate = 10.0f;     // particles per second while emitting
    int burst = 0;          // particles emitted at once when a play starts
    int maxParticles = 100;
    float lifetime = 1.0f;
    float lifetimeRandom = 0.0f;                // lifetime spread, 0..1 of lifetime
    float speedMin = 50.0f, speedMax = 100.0f;  // units per second
    float direction = 90.0f;                    // degrees, counter-clockwise from +x
    float spread = 30.0f;                       // degrees either side of direction
    Vector2 emitArea{0, 0};  // size of the box particles are born in, centred on the object
    Vector2 gravity{0, 0};   // units per second squared
    float startSize = 16.0f, endSize = 16.0f;
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};
    std::string spriteName;  // empty: a plain square

    // ---- control ----
    void Play();
    // Stops emitting; live particles run out.
    void Stop();
    // Stops and removes every particle at once.
    void Clear();
    void Emit(int count);
    // Playing from Play until Stop, or until a non-looping play has emitted its duration and
    // its last particle has died.
    bool IsPlaying() const { return m_playing; }
    // Playing or holding live particles.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    size_t ParticleCount() const { return m_particles.size(); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    const Sprite* GetSprite() const;

    void OnCreate() override;
    void OnDestroy() override;
    void OnActivate() override;
    void OnDeactivate() override { Clear(); }
    void OnUpdate(float dt) override;
    void Fields(FieldVisitor& v) override;

private:
    void Spawn(Vector2 origin);

    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_playTime = 0.0f;
    float m_emitDebt = 0.0f;  // fractional particles owed by the rate
    Random m_random;
};

}  // namespace Host

namespace Host {

// Marks a Camera as one that shows particles. While any such camera exists, particles are
// drawn only when at least one of them is active; with none, every emitter is drawn.
class ParticleCamera : public Component {
public:
    void OnCreate() override;
    void OnDestroy() override;
};

// Where the particles go in the drawing order: a renderer draws them when it reaches an active
// object carrying this (over everything drawn before it, under its children and everything
// after it, such as windows and popups). With none active they are drawn over everything.
class ParticleLayer : public Component {};

struct ParticleDrawing {
    // The emitters a renderer draws this frame, in creation order, skipping inactive ones.
    static void CollectVisible(std::vector<const ParticleEmitter*>& out);
    static bool CamerasShowParticles();
};

}  // namespace Host
