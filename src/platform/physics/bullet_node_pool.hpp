#pragma once
// Where Bullet keeps the nodes of its bounding-volume trees (the broadphase's and compound shapes').
// Bullet re-balances those trees by comparing node addresses, so where the heap happened to put a node
// decided the tree's shape, the order pairs are found in and so the solver's order: the same race could
// end differently after an unrelated allocation anywhere in the game. The pool hands nodes out of one
// reserved address range, slot after slot, re-using freed slots last freed first, so the addresses'
// order follows the sequence of Bullet's allocations only. Everything else Bullet allocates goes to the
// C library as before.
#include <cstddef>

namespace engine {

class BulletNodePool {
public:
    // Routes Bullet's allocations through the pool; the first call does it, later ones nothing. Nodes
    // allocated before stay where they are and are freed as before.
    static void Install();
    // While one lives, Bullet's allocations on its thread come from the heap: shapes built on several
    // threads at once (mesh_shape_builds.cpp) leave the pool's order to the simulation's allocations.
    class HeapOnly {
    public:
        HeapOnly();
        ~HeapOnly();
        HeapOnly(const HeapOnly&) = delete;
        HeapOnly& operator=(const HeapOnly&) = delete;

    private:
        bool before_;
    };
    // Whether the memory is one of the pool's slots.
    static bool Owns(const void* memory);
    // Slots handed out and not yet given back. Once all are back, the next node takes the first slot
    // again, so each physics world of a process starts from the same addresses.
    static std::size_t liveSlots();
};

}  // namespace engine
