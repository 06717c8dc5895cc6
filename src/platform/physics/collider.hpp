#pragma once
// Collision shapes on scene objects. A collider belongs to the nearest rigid body on its object or above
// it; without one it is static. Triggers report overlaps instead of pushing back.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"
#include "platform/geometry/mesh.hpp"
#include "platform/physics/physic_material.hpp"
#include "platform/physics/pose_record.hpp"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // Designer fields
    bool isTrigger = false;
    PhysicMaterial* material = nullptr;  // shared; none: friction 0.6, no bounce
    glm::vec3 center{0.0f};              // m, in the object's local frame

    Rigidbody* attachedRigidbody() const { return attached_; }
    // The value used at contacts: the material's, or the default.
    float dynamicFriction() const { return material ? material->dynamicFriction : 0.6f; }

    void OnEnable() override;
    void OnDisable() override;
    void DeclareFields(FieldSet& f) override;
    // Builds the shape at load, active or not, so that switching the object on later builds nothing.
    void Prepare() override;

    // Rebuilds the shape after its size, centre or trigger flag changed (done before the next step).
    void Rebuild();

protected:
    // The shape at the given world scale; null when the collider has nothing to collide with yet.
    virtual std::shared_ptr<btCollisionShape> CreateShape(PhysicsWorld& world, const glm::vec3& scale) = 0;
    // The values CreateShape builds from at the given world scale: a shape built from the same values
    // again is the same shape, so the one built last is kept. None: the shape is built every time.
    virtual std::optional<glm::vec4> ShapeValues(const glm::vec3&) const { return std::nullopt; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    friend struct PhysicsWorldState;
    friend class StaticPoses;

    // Parents found unchanged up to the root earlier in one sync of the physics world, the one found
    // last first.
    struct VerifiedParents {
        static constexpr int kMost = 16;
        const GameObject* last = nullptr;
        const GameObject* others[kMost] = {};
        int count = 0;
        bool Contains(const GameObject* t) const {
            if (t == last) return true;
            for (int i = 0; i < count; ++i)
                if (others[i] == t) return true;
            return false;
        }
        void Add(const GameObject* t) {
            if (last && count < kMost) others[count++] = last;
            last = t;
        }
    };
    // Whether the object and its parents still hold the local poses recorded last. `pass` counts the
    // physics world's syncs; `verified` holds the parents found unchanged earlier in this one, whose
    // chains up to the root this collider need not compare again when it was itself confirmed in the
    // previous sync (colliders under one parent, such as a track's checkpoints, are confirmed together).
    bool PoseUnchanged(std::uint64_t pass, VerifiedParents& verified);
    void RecordPose(std::uint64_t pass);
    // Builds the shape for `scale` unless the one kept from before was built from the same values; a
    // shape it replaces goes to `retired` (a body's compound may still refer to it).
    void MakeShape(PhysicsWorld& world, const glm::vec3& scale,
                   std::vector<std::shared_ptr<btCollisionShape>>& retired);
    // Whether the shape is kept while the collider is out of the world (it has values to check it by).
    bool keepsShape() const { return shapeValues_.has_value(); }

    // Run-time state, kept by the physics world
    // The local pose of the object and each parent (nearest first) when the collider was last put in
    // place: while none changes, neither did its world pose, which costs far more to work out every step.
    std::vector<RecordedPose> syncedChain_;
    std::uint64_t verifiedPass_ = 0;  // the last sync that found syncedChain_ true; 0: none
    PhysicsWorld* world_ = nullptr;
    Rigidbody* attached_ = nullptr;
    std::shared_ptr<btCollisionShape> shape_;
    std::optional<glm::vec4> shapeValues_;       // what shape_ was built from, when it may be kept
    std::unique_ptr<btCollisionObject> object_;  // static colliders and triggers have their own
    std::uint64_t id_ = 0;                       // registration order, for a stable event order
    int childIndex_ = -1;                        // in the attached body's shape
    int appliedLayer_ = -1;
    bool pending_ = false;
    glm::vec3 syncedPosition_{0.0f};
    glm::quat syncedRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

class SphereCollider : public Collider {
public:
    // Designer fields
    float radius = 0.5f;  // m, before the object's scale

    void DeclareFields(FieldSet& f) override;

protected:
    std::shared_ptr<btCollisionShape> CreateShape(PhysicsWorld& world, const glm::vec3& scale) override;
    std::optional<glm::vec4> ShapeValues(const glm::vec3& scale) const override;
};

class BoxCollider : public Collider {
public:
    // Designer fields
    glm::vec3 size{1.0f};  // m, full edge lengths before the object's scale

    void DeclareFields(FieldSet& f) override;

protected:
    std::shared_ptr<btCollisionShape> CreateShape(PhysicsWorld& world, const glm::vec3& scale) override;
    std::optional<glm::vec4> ShapeValues(const glm::vec3& scale) const override;
};

// Static triangle geometry (track surfaces, walls). The mesh comes from code that builds it.
class MeshCollider : public Collider {
public:
    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr mesh);
    // Whether the mesh has triangles whose corners all exist (else the collider collides with nothing).
    bool MeshUsable() const;

protected:
    std::shared_ptr<btCollisionShape> CreateShape(PhysicsWorld& world, const glm::vec3& scale) override;

private:
    MeshPtr mesh_;
};

}  // namespace engine
