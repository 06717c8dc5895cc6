#pragma once
// Smoke, dust, sparks and confetti: particles emitted from the object's position in a cone about its +Z,
// simulated in world space, drawn as camera-facing dots that grow and fade over their lifetime. Playing
// emits `emissionRate` particles a second (and `burstCount` at once when play starts); stopping ends the
// emission and lets the living particles run out. The object's activation plays it when `playOnAwake`.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/material.hpp"
#include "platform/render/render_frame.hpp"

namespace engine {

struct Particle {
    glm::vec3 position;  // world, m
    glm::vec3 velocity;  // m/s
    glm::vec4 color;     // colour at birth
    float size;          // m at birth
    float age;           // s
    float lifetime;      // s
};

class ParticleSystem : public RenderComponent {
public:
    // Designer fields
    glm::vec4 startColor{1.0f};
    float startSize = 0.5f;        // m
    float startSizeSpread = 0.3f;  // 0..1, random share taken off the size
    float startSpeed = 2.0f;       // m/s
    float startLifetime = 1.0f;    // s
    float emissionRate = 10.0f;    // particles per second while playing
    int burstCount = 0;            // particles emitted at once when play starts
    int maxParticles = 200;
    float gravityModifier = 0.0f;  // share of 9.81 m/s2 pulling down (negative rises)
    float drag = 0.0f;             // 1/s, velocity lost per second
    float coneAngle = 20.0f;       // degrees off the object's +Z
    float radius = 0.1f;           // m, the emitting disc
    float endSizeFactor = 2.0f;    // size at the end of life relative to birth
    bool playOnAwake = true;
    bool looping = true;
    float duration = 1.0f;  // s of emission when not looping
    MaterialPtr material;   // default: soft white dots, alpha blended

    // Run-time state (read by the renderer)
    const std::vector<Particle>& particles() const { return particles_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_; }

    void Play();
    void Stop();   // stops emitting; living particles run out
    void Clear();  // removes the living particles
    void Emit(int count);

    void Prepare() override { Awake(); }  // its material and particle store at load; Awake repeats nothing
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Gather(RenderFrame& frame) override;
    void DeclareFields(FieldSet& f) override;

private:
    void Spawn(const glm::vec3& origin, const glm::quat& rotation);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;   // s since play started
    float emitCarry_ = 0.0f;  // fraction of a particle owed to the next frame
    glm::vec3 lastOrigin_{0.0f};
    bool hasLastOrigin_ = false;
};

}  // namespace engine
