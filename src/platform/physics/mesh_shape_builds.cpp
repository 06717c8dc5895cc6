// The mesh shapes of a flush's new mesh colliders (a track's road, walls, terrain and triggers, tens of
// thousands of triangles each) are built side by side on the machine's cores: each build reads its own
// mesh and writes its own shape, so the shapes are the same however many threads there are. The builds
// take Bullet's memory from the heap on every thread, the main one too, so the order of the pooled
// allocations (which decides the broadphase's trees) is the same whichever thread built which mesh.
#include <algorithm>
#include <thread>
#include <vector>

#include "platform/physics/bullet_node_pool.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/physics_world_state.hpp"

namespace engine {

void PhysicsWorld::BuildMeshShapes() {
    PhysicsWorldState& s = *state_;
    struct Job {
        MeshShape* shape;
        bool build, edges;
    };
    std::vector<Job> jobs;
    for (Collider* c : s.pendingColliders) {
        const auto* m = dynamic_cast<const MeshCollider*>(c);
        // Unusable meshes are reported as their colliders are built.
        if (!m || c->world_ != this || !m->MeshUsable()) continue;
        bool made = false;
        const std::shared_ptr<MeshShape> prepared = s.MeshShapeOf(m->mesh(), made);
        if (made) {
            s.builtMeshes.push_back(prepared);
            jobs.push_back({prepared.get(), true, false});
        } else if (std::none_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.shape == prepared.get(); })) {
            if (c->isTrigger || prepared->edges) continue;
            s.builtMeshes.push_back(prepared);
            jobs.push_back({prepared.get(), false, false});
        }
        for (Job& j : jobs)
            if (j.shape == prepared.get()) j.edges = j.edges || (!c->isTrigger && !prepared->edges);
    }
    if (jobs.empty()) return;
    const auto run = [](const Job& j) {
        const BulletNodePool::HeapOnly heap;
        if (j.build) j.shape->Build();
        if (j.edges) j.shape->BuildEdges();
    };
    if (jobs.size() == 1 || std::thread::hardware_concurrency() < 2) {
        for (const Job& j : jobs) run(j);
        return;
    }
    // Biggest first, one thread each beside the main thread, which builds the last.
    std::sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) {
        return a.shape->mesh->triangleCount() > b.shape->mesh->triangleCount();
    });
    const std::size_t threads = std::min<std::size_t>(jobs.size() - 1, std::thread::hardware_concurrency() - 1);
    std::vector<std::thread> helpers;
    for (std::size_t t = 0; t < threads; ++t)
        helpers.emplace_back([&jobs, &run, t, threads] {
            for (std::size_t i = t; i < jobs.size(); i += threads + 1) run(jobs[i]);
        });
    for (std::size_t i = threads; i < jobs.size(); i += threads + 1) run(jobs[i]);
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace engine
