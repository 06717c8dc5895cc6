/*
 * Builds shader programs and keeps GPU copies of meshes and textures, made on first use and reused
 * from then on. A draw asks for its mesh and textures with the current frame number; a missing or
 * outdated copy is uploaded there and then, and the entry is stamped with that frame. Sweep reads
 * those stamps to decide what to free, so both sides must be given the same rising frame counter.
 * Render targets stand apart: they live in structs the caller holds and are neither cached nor
 * swept.
 */
#include "platform/render/gl_resources.hpp"

#include <algorithm>

#include "platform/render/gl_shaders.hpp"

namespace engine {

namespace {
// Indexed by U, so the order here must follow the enum exactly. The assertion below only compares
// the counts: two swapped names would still compile and send values to the wrong uniforms.
constexpr const char* kUniformNames[] = {
    "uModel",      "uViewProj", "uNormalMatrix",   "uShadowMatrix", "uUvTransform",   "uTexture",
    "uShadowMap",  "uColor",    "uSpecColor",      "uEmission",     "uSpecPower",     "uUnlit",
    "uSunDir",     "uSunColor", "uShadowStrength", "uAmbientSky",   "uAmbientGround", "uCameraPos",
    "uFogColor",   "uFog",      "uInvViewProj",    "uTop",          "uHorizon",       "uGround",
    "uSunSize",    "uAmbient",  "uScreen",         "uSource",       "uSaturation",    "uContrast",
    "uBrightness", "uVignette"};
static_assert(std::size(kUniformNames) == static_cast<std::size_t>(U::Count));

// Age in frames, about ten seconds at 60 frames a second, that an entry must exceed before Sweep
// frees it.
constexpr unsigned long long kUnusedFrames = 600;

// Returns 0 on failure, with the log in *error and the shader already deleted; otherwise the
// caller owns the shader.
GLuint Compile(GLenum kind, bool gles, const char* defines, const char* body, std::string* error) {
    const char* header = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                "precision highp sampler2DShadow;\n"
                              : "#version 330 core\n";
    // The order matters: GLSL wants #version before anything else, and the defines must come
    // before the code whose #ifdef blocks test them. The fog helpers go to vertex stages only.
    const char* sources[] = {header, defines, kind == GL_VERTEX_SHADER ? gl_shaders::kVertexCommon : "", body};
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 4, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        *error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

// Both stages get the same defines, so that the outputs of one variant's vertex stage match the
// inputs of its fragment stage.
bool BuildProgram(GlProgram& program, bool gles, const char* vertex, const char* fragment, std::string* error,
                  const char* defines) {
    GLuint vs = Compile(GL_VERTEX_SHADER, gles, defines, vertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, gles, defines, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    // A shader attached to a program is only marked for deletion here; GL frees it once the
    // program goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
        *error = log;
        return false;
    }
    // A uniform the program lacks, or that the linker dropped, gets location -1, which glUniform
    // calls silently ignore. That lets one enum serve every program.
    for (int i = 0; i < static_cast<int>(U::Count); ++i)
        program.locations[i] = glGetUniformLocation(program.id, kUniformNames[i]);
    return true;
}

GlResources::~GlResources() {
    for (auto& [key, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
}

// Fills the buffers from the mesh, creating the GL objects only the first time, so that an entry
// taken over by another mesh reuses its names. Vertices are interleaved as 12 floats: position 3,
// normal 3, texture coordinates 2, colour 4.
void GlResources::Upload(GpuMesh& gpu, const engine::Mesh& mesh) {
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    const std::size_t n = mesh.positions.size();
    staging_.clear();
    staging_.reserve(n * 12);
    // Starting from the first vertex rather than zero keeps the origin out of the box of a mesh
    // that lies away from it. An empty mesh gets a box of no size at the origin.
    gpu.boundsMin = n ? mesh.positions[0] : glm::vec3(0.0f);
    gpu.boundsMax = gpu.boundsMin;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3 p = mesh.positions[i];
        gpu.boundsMin = glm::min(gpu.boundsMin, p);
        gpu.boundsMax = glm::max(gpu.boundsMax, p);
        // Attribute lists may be shorter than the positions: the vertices left over point up, take
        // texture coordinate zero and are white, which leaves the material's colour unchanged.
        const glm::vec3 nrm = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        const glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1.0f);
        staging_.insert(staging_.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
    }
    // Bound before the rest because the vertex array records the index buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(staging_.size() * sizeof(float)), staging_.data(),
                 GL_STATIC_DRAW);
    // Indices past the vertex list would read outside the buffer; such triangles are dropped.
    std::vector<std::uint32_t> indices;
    indices.reserve(mesh.indices.size());
    // Only whole triangles are taken: with 7 indices t stops after 0 and 3, and the last index is
    // ignored.
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        if (mesh.indices[t] < n && mesh.indices[t + 1] < n && mesh.indices[t + 2] < n)
            indices.insert(indices.end(), {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]});
    // Works on the filtered list, before it is uploaded, so that the chunks' ranges fit the index
    // buffer as drawn.
    gpu.chunks = SplitIntoChunks(mesh.positions, indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<GLsizei>(indices.size());
    const GLsizei stride = 12 * sizeof(float);
    const auto offset = [](int floats) {
        // Counts in floats of 4 bytes: offset(6), the texture coordinates, is byte 24 of a 48-byte
        // vertex.
        return reinterpret_cast<const void*>(static_cast<std::uintptr_t>(floats * 4));
    };
    // Locations 0 to 3 are those the lit vertex shader declares; the shadow shader reads only
    // location 0.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, offset(8));
    // Unbound so that a later index buffer binding does not end up in this mesh's vertex array.
    glBindVertexArray(0);
}

// A new entry has an empty weak pointer, so it fails the comparison below and is uploaded. Only
// the object's identity is compared: a mesh edited in place keeps its earlier upload. The
// reference stays valid until Sweep erases the entry.
const GpuMesh& GlResources::Mesh(const MeshPtr& mesh, unsigned long long frame) {
    GpuMesh& gpu = meshes_[mesh.get()];
    // A freed mesh's address can come back for a new one: the weak pointer tells them apart.
    if (gpu.source.lock() != mesh) {
        gpu.source = mesh;
        Upload(gpu, *mesh);
    }
    gpu.lastUsed = frame;
    return gpu;
}

void GlResources::BindTexture(const Texture* texture, int unit, unsigned long long frame) {
    static const TexturePtr white = TextureLibrary::White();
    // A texture on the GPU as it is now needs no texels: a painted one has let them go after its upload,
    // and reading them would paint it again.
    const auto uploaded = [this](const Texture* t) {
        const auto it = textures_.find(t->serial);
        return it != textures_.end() && it->second.version == t->version;
    };
    // The order of the tests counts: the size comes first, and texels are borrowed only if the
    // upload is out of date. A 64 by 64 texture must supply 16384 bytes, or white is bound
    // instead.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        (!uploaded(texture) &&
         texture->BorrowTexels().size() < static_cast<std::size_t>(texture->width) * texture->height * 4))
        texture = white.get();
    GpuTexture& gpu = textures_[texture->serial];
    glActiveTexture(GL_TEXTURE0 + unit);
    if (!gpu.id) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    if (gpu.version != texture->version) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Storage of the same size is overwritten in place. A new entry has width 0 and so takes
        // the other branch, which allocates.
        if (gpu.width == texture->width && gpu.height == texture->height)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->width, texture->height, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->pixels.data());
        else
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width, texture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         texture->pixels.data());
        // Wrapping and filtering are set only along with an upload, so a change to repeat or
        // smooth shows once the version changes too.
        const GLint wrap = texture->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        if (texture->smooth) {
            // Uploading replaces level 0 alone; the smaller levels have to be rebuilt from it each
            // time.
            glGenerateMipmap(GL_TEXTURE_2D);
            // Mipmaps without blending between levels: a software rasteriser fetches half the texels,
            // and the ground's noise hides the change of level.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        } else {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        gpu.version = texture->version;
        gpu.width = texture->width;
        gpu.height = texture->height;
        // GL has copied the pixels by the time the upload call returns, so they can be given back.
        texture->ReturnTexels();
    }
    gpu.lastUsed = frame;
}

// Does its work on frame numbers divisible by 120. A texture last used at frame 1000 survives the
// pass at 1560 (age 560) and goes at 1680 (age 680).
void GlResources::Sweep(unsigned long long frame) {
    if (frame % 120 != 0) return;
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        // A mesh whose owner has let it go is freed without waiting for its age; textures keep no
        // such link and go by age alone.
        if (frame - it->second.lastUsed > kUnusedFrames || it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame - it->second.lastUsed > kUnusedFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

// Frees what the target held before, so it also serves to resize. The new framebuffer is left
// bound.
void GlResources::CreateTarget(RenderTarget& target, int width, int height, bool withDepth) {
    DestroyTarget(target);
    target.width = width;
    target.height = height;
    glGenFramebuffers(1, &target.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    // On desktop GL the colour is kept blue first: Mesa's software rasteriser runs a plain stretched copy
    // between such targets (the upscale to the output) through its 8-bit fast path, at some 40 % of
    // the cost. OpenGL ES has no such format.
    if (epoxy_is_desktop_gl())
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    else glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The target has one level only; GL's default minifying filter expects mipmaps and would leave
    // the texture incomplete for sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (withDepth) {
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    }
}

// Resetting the struct clears the names, so a second call does nothing and CreateTarget can start
// from any state.
void GlResources::DestroyTarget(RenderTarget& target) {
    if (target.fbo) glDeleteFramebuffers(1, &target.fbo);
    if (target.color) glDeleteTextures(1, &target.color);
    if (target.depth) glDeleteRenderbuffers(1, &target.depth);
    target = RenderTarget{};
}

}  // namespace engine
