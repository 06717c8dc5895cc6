#include "platform/render/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/base/random.hpp"
#include "platform/core/engine.hpp"

namespace engine {

void ParticleSystem::DeclareFields(FieldSet& f) {
    f("startColor", startColor)("startSize", startSize)("startSizeSpread", startSizeSpread)("startSpeed", startSpeed)(
        "startLifetime", startLifetime)("emissionRate", emissionRate)("burstCount", burstCount)(
        "maxParticles", maxParticles)("gravityModifier", gravityModifier)("drag", drag)("coneAngle", coneAngle)(
        "radius", radius)("endSizeFactor", endSizeFactor)("playOnAwake", playOnAwake)("looping", looping)(
        "duration", duration)("material", material);
}

void ParticleSystem::Awake() {
    if (!material) {
        material = std::make_shared<Material>();
        material->name = "Particles";
        material->shader = "Transparent";
        material->mainTexture = TextureLibrary::Get(engine().options().assetDir, "particle");
    }
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    Clear();
}

void ParticleSystem::Play() {
    if (playing_) return;
    playing_ = true;
    playTime_ = 0.0f;
    emitCarry_ = 0.0f;
    hasLastOrigin_ = false;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    for (int i = 0; i < count; ++i) Spawn(origin, rotation);
}

void ParticleSystem::Spawn(const glm::vec3& origin, const glm::quat& rotation) {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    const float tau = 6.2831853f;
    const float spin = Random::EffectRange(0.0f, tau);
    const float tilt = glm::radians(coneAngle) * std::sqrt(Random::effectValue());
    const glm::vec3 local(std::sin(tilt) * std::cos(spin), std::sin(tilt) * std::sin(spin), std::cos(tilt));
    const float r = radius * std::sqrt(Random::effectValue());
    const glm::vec3 offset(r * std::cos(spin), r * std::sin(spin), 0.0f);
    Particle p;
    p.position = origin + rotation * offset;
    p.velocity = rotation * local * startSpeed;
    p.color = startColor;
    p.size = startSize * (1.0f - startSizeSpread * Random::effectValue());
    p.age = 0.0f;
    p.lifetime = std::max(0.01f, startLifetime * Random::EffectRange(0.8f, 1.0f));
    particles_.push_back(p);
}

void ParticleSystem::LateUpdate() {
    const float dt = engine().time.deltaTime;
    // A system at rest (not playing, nothing left to age) has nothing to do: most of a race's are.
    if (dt <= 0.0f || (!playing_ && particles_.empty())) return;
    const bool drawn = FramesDrawn();
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        if (!drawn) continue;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    playTime_ += dt;
    if (!looping && playTime_ > duration) {
        playing_ = false;
        return;
    }
    // Particles only ever show in a drawn frame (nothing else reads them, and their random draws come
    // from the effects' own generator): a run that draws none keeps the play time and the bursts but
    // emits no stream.
    if (!drawn) return;
    // Spread this frame's particles along the path the emitter moved, so a fast kart leaves a stream
    // rather than clumps.
    const glm::vec3 origin = transform().position();
    const glm::quat rotation = transform().rotation();
    const glm::vec3 from = hasLastOrigin_ ? lastOrigin_ : origin;
    emitCarry_ += std::max(0.0f, emissionRate) * dt;
    const int count = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(count);
    for (int i = 0; i < count; ++i) Spawn(glm::mix(from, origin, (i + 1.0f) / count), rotation);
    lastOrigin_ = origin;
    hasLastOrigin_ = true;
}

void ParticleSystem::Gather(RenderFrame& frame) {
    if (!particles_.empty()) frame.particles.push_back(this);
}

}  // namespace engine
