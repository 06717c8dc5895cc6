// Frames per second of a rendered race-like scene on whatever GL the machine has (llvmpipe here), at a
// landscape phone resolution and at half of it, and the CPU time of the same frame without drawing.
// The scene stands in for a Desert race: a sand plain, a 12 m wide ring road, five karts with wheels,
// rocks and cacti, a shadow-casting sun, dust and skid marks, chased by the kart camera rig.
//   SDL_VIDEODRIVER=offscreen ./bench_render [frames]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/register.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/trail_renderer.hpp"

namespace {

constexpr float kRing = 60.0f;  // m, radius of the road's centre line

std::string Kart(int i) {
    const float a = i * 0.25f;
    const std::string colour = std::to_string(0.2f + 0.15f * i) + ", 0.3, " + std::to_string(0.9f - 0.15f * i);
    std::string wheels;
    const float wx[] = {-0.8f, 0.8f, -0.8f, 0.8f}, wz[] = {0.8f, 0.8f, -0.8f, -0.8f};
    for (int w = 0; w < 4; ++w)
        wheels += std::string(w ? "," : "") + R"({"name": "W)" + std::to_string(w) + R"(", "position": [)" +
                  std::to_string(wx[w]) + ", 0.35, " + std::to_string(wz[w]) +
                  R"(], "components": [{"type": "MeshRenderer"}, {"type": "ProceduralMesh", "shape": "wheel",
                   "radius": 0.35, "size": [0.3, 1, 1], "segments": 20}]})";
    return R"({"name": "Kart)" + std::to_string(i) + R"(", "position": [)" + std::to_string(kRing * std::sin(a)) +
           ", 0, " + std::to_string(kRing * std::cos(a)) + R"(], "children": [
        {"name": "Body", "position": [0, 0.6, 0], "components": [
          {"type": "MeshRenderer", "sharedMaterials": [{"color": [)" + colour + R"(, 1], "glossiness": 0.8,
            "specColor": [0.6, 0.6, 0.6, 1]}]},
          {"type": "ProceduralMesh", "shape": "extrude", "size": [1.3, 1, 1],
           "profile": [[-1.1, -0.2], [1.1, -0.2], [1.2, 0.1], [0.4, 0.3], [0.1, 0.7], [-0.6, 0.7], [-1.1, 0.3]]}]},
        {"name": "Driver", "position": [0, 1.45, -0.2], "components": [
          {"type": "MeshRenderer", "sharedMaterials": [{"color": [1, 0.85, 0.2, 1]}]},
          {"type": "ProceduralMesh", "shape": "sphere", "radius": 0.3, "segments": 16}]},
        {"name": "Skid", "position": [0, 0.05, -0.8], "components": [
          {"type": "TrailRenderer", "alignment": 1, "time": 3, "startWidth": 0.5, "endWidth": 0.5,
           "startColor": [0.1, 0.1, 0.1, 0.6], "endColor": [0.1, 0.1, 0.1, 0],
           "material": {"shader": "Transparent", "mainTexture": "skidmark"}}],
         "children": [{"name": "Dust", "rotation": [-60, 180, 0], "components": [{"type": "ParticleSystem",
           "startColor": [0.9, 0.75, 0.5, 0.7], "emissionRate": 20, "startLifetime": 1.0, "startSize": 0.5}]}]},
        )" + wheels + R"(]})";
}

std::string Scene() {
    std::string props;
    for (int i = 0; i < 160; ++i) {
        const float a = i * 0.61803f * 6.2831853f, r = kRing + (i % 2 ? 14.0f : -14.0f) + (i % 7) * 3.0f;
        const bool rock = i % 3 != 0;
        props += R"(,{"name": "Prop)" + std::to_string(i) + R"(", "position": [)" + std::to_string(r * std::sin(a)) +
                 (rock ? ", 0.4, " : ", 1.5, ") + std::to_string(r * std::cos(a)) + R"(], "components": [
          {"type": "MeshRenderer", "sharedMaterials": [)" +
                 (rock ? R"({"mainTexture": "rock", "color": [0.9, 0.6, 0.45, 1]})" : R"({"color": [0.3, 0.62, 0.3, 1]})") +
                 R"(]}, {"type": "ProceduralMesh", )" +
                 (rock ? R"("shape": "rock", "radius": 1.4, "seed": )" + std::to_string(i % 9)
                       : R"("shape": "capsule", "radius": 0.45, "height": 3, "segments": 14)") + "}]}";
    }
    std::string karts;
    for (int i = 0; i < 5; ++i) karts += "," + Kart(i);
    return R"({"objects": [
      {"name": "Look", "components": [{"type": "RenderSettings", "skyTopColor": [0.2, 0.45, 0.9, 1],
        "skyHorizonColor": [0.95, 0.85, 0.7, 1], "fogColor": [0.95, 0.85, 0.7, 1], "fogStartDistance": 80,
        "fogEndDistance": 400}]},
      {"name": "Sun", "rotation": [45, 40, 0], "components": [{"type": "Light", "shadows": true}]},
      {"name": "Ground", "components": [
        {"type": "MeshRenderer", "castShadows": false, "sharedMaterials": [{"mainTexture": "sand", "mainTextureScale": [0.08, 0.08]}]},
        {"type": "ProceduralMesh", "shape": "plane", "size": [600, 1, 600], "segments": 60}]},
      {"name": "Road", "position": [0, 0.02, 0], "components": [
        {"type": "MeshRenderer", "castShadows": false, "sharedMaterials": [{"mainTexture": "road", "mainTextureScale": [1, 0.05]}]},
        {"type": "ProceduralMesh", "shape": "lathe", "segments": 160,
         "profile": [[66, 0], [54, 0]]}]},
      {"name": "ChaseCam", "tag": "MainCamera", "components": [{"type": "Camera", "fieldOfView": 60},
        {"type": "VirtualCamera", "follow": "Kart0", "lens": {"fieldOfView": 70}}, {"type": "CameraNoise"}]}
      )" + karts + props + "]}";
}

struct Result {
    double fps = 0;
    double cpuMsPerFrame = 0;
};

Result Run(engine::RendererKind kind, int width, int height, int frames) {
    engine::ComponentRegistry registry;
    tricircuit::RegisterAllComponents(registry);
    engine::Engine engine(registry, engine::EngineOptions{TRICIRCUIT_ASSET_DIR, {}, true});
    engine::RendererOptions options;
    options.kind = kind;
    options.width = width;
    options.height = height;
    options.vsync = false;
    auto renderer = engine::CreateRenderer(options);
    if (!renderer) std::exit(1);
    engine.AddSubsystem(renderer.get());
    engine.LoadSceneFromText("bench", Scene());
    std::vector<engine::GameObject*> karts;
    for (int i = 0; i < 5; ++i) karts.push_back(engine.Find("Kart" + std::to_string(i)));
    auto drive = [&](int frame) {
        for (int i = 0; i < 5; ++i) {
            const float a = i * 0.25f + frame * (25.0f / kRing / 60.0f);  // 25 m/s round the ring
            karts[i]->transform.localPosition = {kRing * std::sin(a), 0, kRing * std::cos(a)};
            karts[i]->transform.localRotation = glm::angleAxis(a + 1.5707963f, glm::vec3(0, 1, 0));
        }
    };
    for (int f = 0; f < 30; ++f) {
        drive(f);
        engine.Frame(1.0f / 60.0f);
    }
    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    for (int f = 0; f < frames; ++f) {
        drive(30 + f);
        engine.Frame(1.0f / 60.0f);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    engine.RemoveSubsystem(renderer.get());
    return {frames / wall, cpu * 1000.0 / frames};
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 300;
    engine::Log::SetConsole(false);
    const Result big = Run(engine::RendererKind::Offscreen, 1280, 720, frames);
    const Result small = Run(engine::RendererKind::Offscreen, 640, 360, frames);
    const Result none = Run(engine::RendererKind::Null, 1280, 720, frames * 4);
    std::printf("rendered race scene, 1280x720: %.1f frames per second\n", big.fps);
    std::printf("rendered race scene, 640x360:  %.1f frames per second\n", small.fps);
    std::printf("same frame without rendering:  %.3f ms of CPU per frame\n", none.cpuMsPerFrame);
    return 0;
}
