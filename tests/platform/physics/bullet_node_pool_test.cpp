// Bullet's tree nodes come from the pool in the order they are asked for, whatever the heap looks like.
#include "platform/physics/bullet_node_pool.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

namespace tricircuit::testing {
namespace {

// The broadphase leaves of a row of boxes, added one by one and then removed.
std::vector<const void*> LeavesOfARow(int boxes) {
    btDbvtBroadphase broadphase;
    std::vector<btCollisionObject> objects(static_cast<std::size_t>(boxes));
    std::vector<btBroadphaseProxy*> proxies;
    std::vector<const void*> leaves;
    for (int i = 0; i < boxes; ++i) {
        const btVector3 low(static_cast<float>(i) * 1.5f, 0.0f, 0.0f);
        btBroadphaseProxy* proxy = broadphase.createProxy(low, low + btVector3(1, 1, 1), 1,
                                                          &objects[static_cast<std::size_t>(i)], 1, -1, nullptr);
        proxies.push_back(proxy);
        leaves.push_back(static_cast<btDbvtProxy*>(proxy)->leaf);
    }
    for (btBroadphaseProxy* proxy : proxies) broadphase.destroyProxy(proxy, nullptr);
    return leaves;
}

TEST(BulletNodePool, TreeNodesFollowTheOrderTheyAreAskedForAndStartAgainOnceAllAreBack) {
    engine::BulletNodePool::Install();
    const std::size_t before = engine::BulletNodePool::liveSlots();
    // Heap blocks of the nodes' size given back in a scrambled order would hand the next nodes out of
    // order; the pool does not look at the heap.
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 64; ++i) blocks.push_back(std::make_unique<char[]>(sizeof(btDbvtNode) + 8 + 15));
    for (std::size_t i = 0; i < blocks.size(); i += 3) blocks[(i * 7) % blocks.size()].reset();

    const std::vector<const void*> first = LeavesOfARow(12);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(engine::BulletNodePool::Owns(first[i])) << "leaf " << i;
        if (i > 0) EXPECT_LT(first[i - 1], first[i]) << "leaf " << i << " came before the one made before it";
    }
    EXPECT_EQ(engine::BulletNodePool::liveSlots(), before);
    const std::vector<const void*> second = LeavesOfARow(12);
    if (before == 0) EXPECT_EQ(second, first) << "with every slot back, the next tree takes the same slots";
}

}  // namespace
}  // namespace tricircuit::testing
