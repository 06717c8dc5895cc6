#pragma once
// Named meshes: assets/meshes/<name>.json describes a shape with the fields of ProceduralMesh. Designer
// fields of type MeshPtr are written as such a name, so two objects naming the same mesh hold the very
// same mesh (code compares meshes by identity: "is this the wheel the player picked?"). Meshes are small
// and immutable, so the library keeps every one it built for the rest of the run.
#include <filesystem>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/geometry/mesh.hpp"

namespace engine {

class MeshLibrary {
public:
    // The mesh of that name; a missing or broken file logs an error naming the file and gives nothing.
    static MeshPtr Get(const std::filesystem::path& assetDir, const std::string& name);
};

template <>
struct FieldCodec<MeshPtr> {
    static void Read(const Json& j, MeshPtr& v, LoadContext& c);
    static Json Write(const MeshPtr& v) { return v ? Json(v->name) : Json(nullptr); }
};

// Gives the MeshRenderer on its object a named mesh from the library.
class MeshFilter : public Component {
public:
    // Designer fields
    MeshPtr mesh;

    void Awake() override;
    void DeclareFields(FieldSet& f) override { f("mesh", mesh); }
};

}  // namespace engine
