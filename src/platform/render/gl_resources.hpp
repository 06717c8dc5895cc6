#pragma once
// GPU copies of what the scene holds on the CPU: programs, meshes (by mesh object), textures (by serial
// and version) and colour targets. Entries nobody drew for a while are freed, so scenes that come and go
// do not pile up GPU memory. Needs a current GL context.
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/geometry/mesh.hpp"
#include "platform/render/mesh_chunks.hpp"
#include "platform/render/texture.hpp"

namespace engine {

enum class U {
    Model,
    ViewProj,
    NormalMatrix,
    ShadowMatrix,
    UvTransform,
    Texture,
    ShadowMap,
    Color,
    SpecColor,
    Emission,
    SpecPower,
    Unlit,
    SunDir,
    SunColor,
    ShadowStrength,
    AmbientSky,
    AmbientGround,
    CameraPos,
    FogColor,
    Fog,
    InvViewProj,
    Top,
    Horizon,
    Ground,
    SunSize,
    Ambient,
    Screen,
    Source,
    Saturation,
    Contrast,
    Brightness,
    Vignette,
    Count
};

struct GlProgram {
    GLuint id = 0;
    std::array<GLint, static_cast<int>(U::Count)> locations{};
    GLint operator[](U u) const { return locations[static_cast<int>(u)]; }
};

// Compiles and links, with `defines` (such as "#define SHADOWS\n") after the version line of both
// stages; false and the compiler's log in *error on failure.
bool BuildProgram(GlProgram& program, bool gles, const char* vertex, const char* fragment, std::string* error,
                  const char* defines = "");

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    std::vector<MeshChunk> chunks;  // ranges of the index buffer culled one by one; empty: drawn whole
    unsigned long long lastUsed = 0;
};

struct RenderTarget {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    bool inUse = false;
};

class GlResources {
public:
    GlResources() = default;
    GlResources(const GlResources&) = delete;
    GlResources& operator=(const GlResources&) = delete;
    ~GlResources();

    const GpuMesh& Mesh(const MeshPtr& mesh, unsigned long long frame);
    // Binds the texture (white for null) to the texture unit.
    void BindTexture(const Texture* texture, int unit, unsigned long long frame);
    // Frees what has not been used for a few seconds of frames.
    void Sweep(unsigned long long frame);

    static void CreateTarget(RenderTarget& target, int width, int height, bool withDepth);
    static void DestroyTarget(RenderTarget& target);

private:
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        unsigned long long lastUsed = 0;
    };
    void Upload(GpuMesh& gpu, const engine::Mesh& mesh);

    std::unordered_map<const engine::Mesh*, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::vector<float> staging_;
};

}  // namespace engine
