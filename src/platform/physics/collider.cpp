/*
 * Registers colliders with the physics world and builds their Bullet shapes from the designer
 * fields and the object's scale. MakeShape is the common way in: it asks ShapeValues whether the
 * present shape still fits and calls the kind's CreateShape if not. Spheres and boxes get a shape
 * of their own, while mesh colliders share one prepared MeshShape per mesh, obtained from the
 * world's state, and wrap it when the object is scaled.
 */
#include "platform/physics/collider.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cstring>

#include "platform/base/log.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/bullet_convert.hpp"
#include "platform/physics/bullet_node_pool.hpp"
#include "platform/physics/grid_mesh_shape.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_state.hpp"

namespace engine {

Collider::Collider() = default;
// A collider destroyed while still registered must take itself out, or the world would keep a
// dangling pointer.
Collider::~Collider() {
    if (world_) world_->RemoveCollider(this);
}

void Collider::DeclareFields(FieldSet& f) { f("isTrigger", isTrigger)("material", material)("center", center); }

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->AddCollider(this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(this);
}

// Finds the world through the engine instead of world_, so it does not depend on the collider
// having been added.
void Collider::Prepare() {
    if (PhysicsWorld* w = PhysicsWorld::Of(engine())) w->Prepare(this);
}

void Collider::MakeShape(PhysicsWorld& world, const glm::vec3& scale,
                         std::vector<std::shared_ptr<btCollisionShape>>& retired) {
    const std::optional<glm::vec4> values = ShapeValues(scale);
    // Bit for bit: the shape is made from these values alone.
    if (shape_ && values && shapeValues_ && std::memcmp(&*values, &*shapeValues_, sizeof(glm::vec4)) == 0) return;
    // The old shape is handed to the caller instead of being freed here, so the caller decides how
    // long it outlives the swap.
    if (shape_) retired.push_back(std::move(shape_));
    shape_ = CreateShape(world, scale);
    // Without a shape the values are cleared too. A kind that returns no values is built anew on
    // every call.
    shapeValues_ = shape_ ? values : std::nullopt;
}

void Collider::Rebuild() {
    if (world_) world_->ShapeChanged(this);
}

void SphereCollider::DeclareFields(FieldSet& f) {
    Collider::DeclareFields(f);
    f("radius", radius);
}

namespace {

// A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, -3, 2) gives
// 1.5. The lower bound keeps a zero scale from making a sphere without size.
float SphereRadius(float radius, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const float largest = std::max(s.x, std::max(s.y, s.z));
    return std::max(radius * largest, 1e-4f);
}

glm::vec3 BoxHalfSize(const glm::vec3& size, const glm::vec3& scale) {
    return glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
}

}  // namespace

std::shared_ptr<btCollisionShape> SphereCollider::CreateShape(PhysicsWorld&, const glm::vec3& scale) {
    return std::make_shared<btSphereShape>(SphereRadius(radius, scale));
}

// Must cover everything CreateShape uses, or a change would keep the old shape; sharing
// SphereRadius ensures that.
std::optional<glm::vec4> SphereCollider::ShapeValues(const glm::vec3& scale) const {
    return glm::vec4(SphereRadius(radius, scale), 0.0f, 0.0f, 0.0f);
}

void BoxCollider::DeclareFields(FieldSet& f) {
    Collider::DeclareFields(f);
    f("size", size);
}

std::shared_ptr<btCollisionShape> BoxCollider::CreateShape(PhysicsWorld&, const glm::vec3& scale) {
    const glm::vec3 half = BoxHalfSize(size, scale);
    // The margin is half the thinnest half size, at most 0.04: a wall with half sizes (2, 1, 0.05)
    // gets 0.025.
    auto box = std::make_shared<btBoxShape>(ToBt(half));
    // Bullet's default margin would round thin boxes (walls, triggers) noticeably.
    box->setMargin(std::min(0.04f, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return box;
}

std::optional<glm::vec4> BoxCollider::ShapeValues(const glm::vec3& scale) const {
    return glm::vec4(BoxHalfSize(size, scale), 0.0f);
}

// Bullet reads vertices by index without a range check, so each index is tested before a shape is
// built.
bool MeshCollider::MeshUsable() const {
    if (!mesh_ || mesh_->triangleCount() == 0 || mesh_->positions.empty()) return false;
    for (std::uint32_t index : mesh_->indices)
        if (index >= mesh_->positions.size()) return false;
    return true;
}

// Bullet gets pointers into the mesh's index and position arrays, not copies. The mesh must
// therefore stay alive and its arrays unchanged as long as the shape is used.
void MeshShape::Build() {
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh->triangleCount());
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(mesh->positions.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
    part.m_vertexStride = sizeof(glm::vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    vertices = std::make_unique<btTriangleIndexVertexArray>();
    vertices->addIndexedMesh(part, PHY_INTEGER);
    shape = std::make_unique<GridMeshShape>(vertices.get());
}

// Needs Build first. Bullet stores a pointer to the map in the shape, so the two must live equally
// long.
void MeshShape::BuildEdges() {
    edges = std::make_unique<btTriangleInfoMap>();
    btGenerateInternalEdgeInfo(shape.get(), edges.get());
}

void MeshCollider::SetMesh(MeshPtr mesh) {
    mesh_ = std::move(mesh);
    Rebuild();
}

std::shared_ptr<btCollisionShape> MeshCollider::CreateShape(PhysicsWorld& world, const glm::vec3& scale) {
    if (!MeshUsable()) {
        // Without triangles there is nothing to collide with yet; triangles without corners are a fault.
        if (mesh_ && mesh_->triangleCount() > 0 && !mesh_->positions.empty())
            Log::Error("Mesh collider on '" + gameObject()->Path() + "': mesh '" + mesh_->name +
                       "' has a triangle index past its vertices");
        return nullptr;
    }
    bool made = false;
    // The prepared shape may already serve other colliders; made is true only when it is new and
    // still has to be built.
    const std::shared_ptr<MeshShape> prepared = world.state().MeshShapeOf(mesh_, made);
    if (made) {
        const BulletNodePool::HeapOnly heap;  // as mesh_shape_builds.cpp builds them
        prepared->Build();
    }
    // Smooth contacts across the shared edges of neighbouring triangles; triggers push nothing, so only
    // solid uses of a mesh pay for it.
    if (!isTrigger && !prepared->edges) {
        const BulletNodePool::HeapOnly heap;
        prepared->BuildEdges();
    }
    if (glm::abs(scale - glm::vec3(1.0f)) == glm::vec3(0.0f)) {
        btBvhTriangleMeshShape* raw = prepared->shape.get();
        // Points at the Bullet shape but shares ownership of the whole MeshShape, which keeps the
        // vertex array and edge map alive with it.
        return std::shared_ptr<btCollisionShape>(prepared, raw);
    }
    // The scaled wrapper keeps the prepared mesh alive as long as it exists.
    struct Scaled {
        // Declared before the wrapper, so it is destroyed after it and the wrapped shape is there
        // to the end.
        std::shared_ptr<MeshShape> prepared;
        btScaledBvhTriangleMeshShape shape;
    };
    auto scaled =
        std::shared_ptr<Scaled>(new Scaled{prepared, btScaledBvhTriangleMeshShape(prepared->shape.get(), ToBt(scale))});
    return std::shared_ptr<btCollisionShape>(scaled, &scaled->shape);
}

}  // namespace engine
