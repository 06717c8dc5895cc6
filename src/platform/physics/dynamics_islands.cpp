// Bullet's island pass (btSimulationIslandManager::buildAndProcessIslands) in the world's own code, with
// the same results in the same order: each island's sleeping is settled, kinematic bodies wake what they
// touch, the manifolds that need a response are sorted by island with Bullet's own sort and handed over
// island by island. Bullet makes a library call for every comparison of that sort and every lookup of
// an island's bodies; here they are worked out in line.
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include "platform/physics/dynamics_world.hpp"

#include <cstring>

namespace engine {
namespace {

// The island a manifold belongs to: its first body's, or its second's when the first is in none.
int IslandOf(const btPersistentManifold* m) {
    const int first = m->getBody0()->getIslandTag();
    return first >= 0 ? first : m->getBody1()->getIslandTag();
}

}  // namespace

const btAlignedObjectArray<int>& DynamicsWorld::SortOrder::Of(const btAlignedObjectArray<int>& keys) {
    const int n = keys.size();
    if (known_ && n == keys_.size() && (n == 0 || std::memcmp(&keys[0], &keys_[0], sizeof(int) * n) == 0))
        return order_;
    // Each comparison Bullet's sort makes of two entries is one of their keys: sorting the keys with
    // the entries' places makes the same comparisons and the same swaps.
    keys_.resize(n);
    sorting_.resize(n);
    for (int i = 0; i < n; ++i) {
        keys_[i] = keys[i];
        sorting_[i] = {keys[i], i};
    }
    sorting_.quickSort([](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    order_.resize(n);
    for (int i = 0; i < n; ++i) order_[i] = sorting_[i].index;
    known_ = true;
    return order_;
}

void DynamicsWorld::SettleIslands() {
    btUnionFind& unions = m_islandManager->getUnionFind();
    // btUnionFind::sortIslands: every body takes its island's root, and the bodies are sorted by it (each
    // keeps its place among the world's objects, which the island pass worked out).
    const int elements = unions.getNumElements();
    sortKeys_.resize(elements);
    unsortedElements_.resize(elements);
    for (int i = 0; i < elements; ++i) {
        unions.getElement(i).m_id = unions.find(i);
        unsortedElements_[i] = unions.getElement(i);
        sortKeys_[i] = unsortedElements_[i].m_id;
    }
    const btAlignedObjectArray<int>& order = elementOrder_.Of(sortKeys_);
    for (int i = 0; i < elements; ++i) unions.getElement(i) = unsortedElements_[order[i]];
    for (int start = 0, end = 0; start < elements; start = end) {
        const int island = unions.getElement(start).m_id;
        for (end = start + 1; end < elements && unions.getElement(end).m_id == island; ++end) {
        }
        bool allSleeping = true;
        for (int k = start; k < end && allSleeping; ++k) {
            const btCollisionObject* o = m_collisionObjects[unions.getElement(k).m_sz];
            const int state = o->getActivationState();
            if (o->getIslandTag() == island && (state == ACTIVE_TAG || state == DISABLE_DEACTIVATION))
                allSleeping = false;
        }
        for (int k = start; k < end; ++k) {
            btCollisionObject* o = m_collisionObjects[unions.getElement(k).m_sz];
            if (o->getIslandTag() != island) continue;
            if (allSleeping) {
                o->setActivationState(ISLAND_SLEEPING);
            } else if (o->getActivationState() == ISLAND_SLEEPING) {
                o->setActivationState(WANTS_DEACTIVATION);
                o->setDeactivationTime(0.0f);
            }
        }
    }
}

void DynamicsWorld::BuildAndProcessIslands(btSimulationIslandManager::IslandCallback* callback) {
    SettleIslands();
    const bool split = m_islandManager->getSplitIslands();
    const bool touchingOnly = getDispatchInfo().m_deterministicOverlappingPairs;
    const int manifoldCount = m_dispatcher1->getNumManifolds();
    islandManifolds_.resize(0);
    for (int i = 0; i < manifoldCount; ++i) {
        btPersistentManifold* m = m_dispatcher1->getManifoldByIndexInternal(i);
        if (touchingOnly && m->getNumContacts() == 0) continue;
        auto* a = const_cast<btCollisionObject*>(m->getBody0());
        auto* b = const_cast<btCollisionObject*>(m->getBody1());
        if (a->getActivationState() == ISLAND_SLEEPING && b->getActivationState() == ISLAND_SLEEPING) continue;
        // Kinematic bodies do not join islands but wake what they push.
        if (a->isKinematicObject() && a->getActivationState() != ISLAND_SLEEPING && a->hasContactResponse())
            b->activate();
        if (b->isKinematicObject() && b->getActivationState() != ISLAND_SLEEPING && b->hasContactResponse())
            a->activate();
        if (split && m_dispatcher1->needsResponse(a, b)) islandManifolds_.push_back(m);
    }
    if (!split) {
        callback->processIsland(&m_collisionObjects[0], m_collisionObjects.size(),
                                m_dispatcher1->getInternalManifoldPointer(), manifoldCount, -1);
        return;
    }
    // Sorted by island as Bullet sorts them.
    const int kept = islandManifolds_.size();
    sortKeys_.resize(kept);
    unsortedManifolds_.resize(kept);
    for (int i = 0; i < kept; ++i) {
        unsortedManifolds_[i] = islandManifolds_[i];
        sortKeys_[i] = IslandOf(islandManifolds_[i]);
    }
    const btAlignedObjectArray<int>& order = manifoldOrder_.Of(sortKeys_);
    for (int i = 0; i < kept; ++i) islandManifolds_[i] = unsortedManifolds_[order[i]];
    const btUnionFind& unions = m_islandManager->getUnionFind();
    const int elements = unions.getNumElements();
    int firstManifold = 0;
    for (int start = 0, end = 0; start < elements; start = end) {
        const int island = unions.getElement(start).m_id;
        bool sleeping = true;
        islandBodies_.resize(0);
        for (end = start; end < elements && unions.getElement(end).m_id == island; ++end) {
            btCollisionObject* o = m_collisionObjects[unions.getElement(end).m_sz];
            islandBodies_.push_back(o);
            if (o->isActive()) sleeping = false;
        }
        btPersistentManifold** manifolds = nullptr;
        int count = 0;
        if (firstManifold < kept && IslandOf(islandManifolds_[firstManifold]) == island) {
            int last = firstManifold + 1;
            while (last < kept && IslandOf(islandManifolds_[last]) == island) ++last;
            manifolds = &islandManifolds_[firstManifold];
            count = last - firstManifold;
        }
        if (!sleeping) callback->processIsland(&islandBodies_[0], islandBodies_.size(), manifolds, count, island);
        firstManifold += count;
    }
}

}  // namespace engine
