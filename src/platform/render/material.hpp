#pragma once
// How a surface looks: a shader, a main colour and texture (with offset and scale), a specular colour and
// named numbers the shader reads. Materials are shared: every renderer naming "KartPaint" draws with the
// same one, so changing it changes them all, unless a renderer asks for its own copy (MeshRenderer::
// material()). Named materials live in assets/materials/<name>.json; a renderer may also write one inline.
//
// Shaders: "Lit" (sun, shadows, fog; the default), "Unlit" (colour and texture only, fogged),
// "Transparent" (lit, alpha blended), "Additive" (unlit, added to the image: flames, glows) and the
// full-screen effects for camera passes: "Effect/Copy", "Effect/ColorGrade" (floats "saturation",
// "contrast", "brightness", "vignette"), "Effect/Tint" (mixes in the colour by its alpha).
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/fields.hpp"
#include "platform/render/texture.hpp"

namespace engine {

struct Material {
    // Designer fields
    std::string name;
    std::string shader = "Lit";
    glm::vec4 color{1.0f};  // main colour, multiplied with the texture and vertex colours
    TexturePtr mainTexture;
    glm::vec2 mainTextureOffset{0.0f};  // in texture repeats
    glm::vec2 mainTextureScale{1.0f};   // repeats per mesh uv unit
    glm::vec4 specColor{0.2f, 0.2f, 0.2f, 1.0f};
    float glossiness = 0.4f;        // 0..1, the tightness of the highlight
    glm::vec4 emissionColor{0.0f};  // added after lighting
    bool doubleSided = false;       // draw back faces too (leaves, flags, thin props)
    std::map<std::string, float> floats;

    float GetFloat(const std::string& key, float fallback = 0.0f) const {
        auto it = floats.find(key);
        return it == floats.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& key, float value) { floats[key] = value; }
    // Colour properties by their shader names: "_Color" (main), "_SpecColor", "_EmissionColor". False for
    // any other name.
    bool SetColor(const std::string& property, const glm::vec4& value) {
        if (property == "_Color") color = value;
        else if (property == "_SpecColor") specColor = value;
        else if (property == "_EmissionColor") emissionColor = value;
        else return false;
        return true;
    }
    bool transparent() const { return shader == "Transparent" || shader == "Additive"; }

    void DeclareFields(FieldSet& f) {
        f("name", name)("shader", shader)("color", color)("mainTexture", mainTexture)(
            "mainTextureOffset", mainTextureOffset)("mainTextureScale", mainTextureScale)("specColor", specColor)(
            "glossiness", glossiness)("emissionColor", emissionColor)("doubleSided", doubleSided)("floats", floats);
    }
};

using MaterialPtr = std::shared_ptr<Material>;

// Named materials, shared while any renderer holds them. A missing or broken file logs an error naming
// the file and gives a plain white material of that name.
class MaterialLibrary {
public:
    static MaterialPtr Get(const std::filesystem::path& assetDir, const std::string& name);
    // Whether a material came from the library under its name (and so is written back as that name).
    static bool IsNamed(const Material& material);
};

// In designer files a material is either a name from the library or an inline object of the fields above.
template <>
struct FieldCodec<MaterialPtr> {
    static void Read(const Json& j, MaterialPtr& v, LoadContext& c);
    static Json Write(const MaterialPtr& v);
};

template <>
struct FieldCodec<std::map<std::string, float>> {
    static void Read(const Json& j, std::map<std::string, float>& v, LoadContext& c);
    static Json Write(const std::map<std::string, float>& v) { return Json(v); }
};

}  // namespace engine
