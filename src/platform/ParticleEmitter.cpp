/*
 * Simulates particle emitters and decides which of them a renderer should draw. Emitters and
 * particle cameras enter a shared list on creation and leave it on destruction, and CollectVisible
 * filters the emitter list through the camera check. Play starts a run with an optional burst.
 * OnUpdate then ages the live particles before it emits new ones, and both ways of emitting go
 * through Emit and Spawn, where the particle cap is applied.
 */
#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/LayoutRect.h"
#include "platform/Widgets.h"

namespace Host {

namespace {
// Holds plain pointers and owns nothing, so OnDestroy has to take an emitter out before its memory
// goes. New entries go at the back, which gives the drawing order.
std::vector<ParticleEmitter*>& Emitters() {
    static std::vector<ParticleEmitter*> list;
    return list;
}
std::vector<ParticleCamera*>& ParticleCameras() {
    static std::vector<ParticleCamera*> list;
    return list;
}
}  // namespace

const Sprite* ParticleEmitter::GetSprite() const {
    return spriteName.empty() ? nullptr : Sprites::Find(spriteName);
}

void ParticleEmitter::OnCreate() {
    m_particles.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    Emitters().push_back(this);
}

void ParticleEmitter::OnDestroy() {
    std::erase(Emitters(), this);
}

void ParticleCamera::OnCreate() {
    ParticleCameras().push_back(this);
}
void ParticleCamera::OnDestroy() {
    std::erase(ParticleCameras(), this);
}

bool ParticleDrawing::CamerasShowParticles() {
    if (ParticleCameras().empty()) return true;
    for (const ParticleCamera* c : ParticleCameras())
        if (c->IsActive()) return true;
    return false;
}

void ParticleDrawing::CollectVisible(std::vector<const ParticleEmitter*>& out) {
    out.clear();
    if (!CamerasShowParticles()) return;
    for (const ParticleEmitter* e : Emitters())
        if (e->IsActive() && e->ParticleCount() > 0) out.push_back(e);
}

void ParticleEmitter::OnActivate() {
    if (playOnActivate) Play();
}

// Restarting resets the clock and the owed fraction but keeps particles that are still alive, so a
// burst may find less room under maxParticles.
void ParticleEmitter::Play() {
    m_playing = true;
    m_playTime = 0.0f;
    m_emitDebt = 0.0f;
    if (emissionEnabled && burst > 0) Emit(burst);
}

void ParticleEmitter::Stop() {
    m_playing = false;
}

void ParticleEmitter::Clear() {
    m_playing = false;
    m_particles.clear();
}

void ParticleEmitter::Emit(int count) {
    const Vector2 origin = Rect().WorldPosition();
    for (int i = 0; i < count; ++i) Spawn(origin);
}

void ParticleEmitter::Spawn(Vector2 origin) {
    // At the cap the particle is dropped, not postponed: OnUpdate has already taken it off
    // m_emitDebt.
    if (static_cast<int>(m_particles.size()) >= maxParticles) return;
    Particle p;
    // The offset is centred on the origin: an emitArea.x of 40 gives -20 to 20.
    p.position = origin + Vector2{(m_random.Range(0.0f, 1.0f) - 0.5f) * emitArea.x,
                                  (m_random.Range(0.0f, 1.0f) - 0.5f) * emitArea.y};
    const float angle = (direction + m_random.Range(-spread, spread)) * kDeg2Rad;
    const float speed = speedMax > speedMin ? m_random.Range(speedMin, speedMax) : speedMin;
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    const float jitter = std::clamp(lifetimeRandom, 0.0f, 1.0f);
    // A lifetime of 2 with a jitter of 0.25 gives 1.5 to 2 seconds. The floor of 0.01 keeps
    // OnUpdate from dividing by zero.
    p.lifetime = std::max(0.01f, lifetime * (1.0f - m_random.Range(0.0f, jitter + 1e-6f)));
    p.size = startSize;
    p.color = startColor;
    m_particles.push_back(p);
}

void ParticleEmitter::OnUpdate(float dt) {
    // Age and move what is alive; dead particles are swapped out so the vector never reallocates.
    for (size_t i = 0; i < m_particles.size();) {
        Particle& p = m_particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle takes the dead one's place and has not been updated yet, so i
            // stays put to visit it next. Particle order is not preserved.
            p = m_particles.back();
            m_particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float t = p.age / p.lifetime;
        p.size = startSize + (endSize - startSize) * t;
        p.color = Color::Lerp(startColor, endColor, t);
        ++i;
    }
    // Checked after the loop above, so particles already born go on moving and dying after Stop.
    if (!m_playing) return;
    m_playTime += dt;
    const bool emitting = looping || m_playTime <= duration;
    if (emitting && emissionEnabled && rate > 0.0f) {
        // Carries the fraction between frames. At rate 10 and dt 0.016 a frame owes 0.16: the
        // seventh reaches 1.12, emits one and keeps 0.12. Without the carry, truncation would give
        // 0 on each of those frames.
        m_emitDebt += rate * dt;
        const int n = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(n);
        if (n > 0) Emit(n);
    }
    if (!emitting && m_particles.empty()) m_playing = false;
}

void ParticleEmitter::Fields(FieldVisitor& v) {
    v("m_playOnActivate", playOnActivate);
    v("m_emissionEnabled", emissionEnabled);
    v("m_looping", looping);
    v("m_duration", duration);
    v("m_rate", rate);
    v("m_burst", burst);
    v("m_maxParticles", maxParticles);
    v("m_lifetime", lifetime);
    v("m_lifetimeRandom", lifetimeRandom);
    v("m_speedMin", speedMin);
    v("m_speedMax", speedMax);
    v("m_direction", direction);
    v("m_spread", spread);
    v("m_emitArea", emitArea);
    v("m_gravity", gravity);
    v("m_startSize", startSize);
    v("m_endSize", endSize);
    v("m_startColor", startColor);
    v("m_endColor", endColor);
    v("m_sprite", spriteName);
    if (v.IsReading()) {
        // Bounds the value before the cast below, where a negative number would become an enormous
        // size.
        maxParticles = std::clamp(maxParticles, 0, 10000);
        m_particles.reserve(static_cast<size_t>(maxParticles));
    }
}

}  // namespace Host
