/*
 * Turns the sorted union-find into runs of bodies, decides which runs sleep, and matches each
 * awake run with the manifolds that act on it. The steps feed one another through the member
 * arrays: island ranges index the body list, and the contacts, once sorted by island, line up with
 * the island list for the final hand-over. The parallel passes write only to their own slots or
 * shares, and whatever depends on order is joined on the calling thread. The arrays are refilled
 * by each build and keep their storage between steps.
 */
#include "platform/physics/IslandBuilder.h"

#include "platform/core/Workers.h"
#include "platform/physics/Shares.h"

#include <algorithm>
#include <span>

namespace gatecrash::platform {
namespace {
constexpr int ISLANDS_PER_TASK = 64;
constexpr int MANIFOLDS_PER_TASK = 256;

bool Sleeping(const btCollisionObject* object) {
    return object->getActivationState() == ISLAND_SLEEPING;
}

// Whether the manifold takes part in this step (one of its objects is awake).
bool Awake(const btCollisionObject* a, const btCollisionObject* b) {
    // A null object counts as not awake, so a manifold of two nulls is skipped before anything
    // dereferences them.
    return (a && !Sleeping(a)) || (b && !Sleeping(b));
}

// Whether the object, awake and kinematic, wakes the other one of its manifold.
bool Wakes(const btCollisionObject* kinematic) {
    return kinematic->isKinematicObject() && !Sleeping(kinematic) && kinematic->hasContactResponse();
}

// A static or kinematic body carries tag -1, so the island comes from the other one: tags -1 and 7
// give 7. Bullet's stock needsResponse refuses pairs in which neither body moves, so a gathered
// contact has a real island.
int IslandOf(const btCollisionObject* a, const btCollisionObject* b) {
    return a->getIslandTag() >= 0 ? a->getIslandTag() : b->getIslandTag();
}

struct ByIsland {
    template <class Contact> bool operator()(const Contact& a, const Contact& b) const {
        return a.island < b.island;
    }
};
} // namespace

void IslandBuilder::Build(btCollisionWorld& world, btSimulationIslandManager& manager, IslandGroup& alone,
                          IslandGroup& shared) {
    btUnionFind& unions = manager.getUnionFind();
    // Sorting replaces each element's id by its root and moves the elements about, so from here on
    // an element's position is no longer a body's number.
    unions.sortIslands();
    FindIslands(unions);
    Settle(world, unions);
    if (!GatherSideBySide(world)) GatherInTurn(world);
    // The same quicksort as Bullet's on the same list: the same order, ties included.
    contacts.quickSort(ByIsland());
    Hand(alone, shared);
}

// Cuts the sorted elements wherever the id changes: ids 0, 0, 2 give the ranges 0..2 and 2..3. The
// body list is only sized here, so that the workers in Settle can fill their own slots without it
// growing.
void IslandBuilder::FindIslands(btUnionFind& unions) {
    islands.clear();
    const int count = unions.getNumElements();
    for (int begin = 0, end = 0; begin < count; begin = end) {
        const int id = unions.getElement(begin).m_id;
        for (end = begin + 1; end < count && unions.getElement(end).m_id == id; ++end) {
        }
        islands.push_back({begin, end, id, false});
    }
    bodies.resize(count);
}

// Puts islands whose bodies all rest to sleep and readies the others' sleeping bodies to wake, as Bullet
// does.
void IslandBuilder::Settle(btCollisionWorld& world, btUnionFind& unions) {
    btCollisionObjectArray& objects = world.getCollisionObjectArray();
    Workers::ForEachRange(static_cast<int>(islands.size()), ISLANDS_PER_TASK, [&](int first, int last) {
        for (Island& island : std::span(islands).subspan(first, last - first)) {
            const std::span members = std::span(bodies).subspan(island.begin, island.end - island.begin);
            // m_sz is no set size here: IslandSearch::Store has put the body's index in the
            // world's object array there.
            for (int k = island.begin; k < island.end; ++k)
                bodies[k] = objects[unions.getElement(k).m_sz];
            const auto own = [&](const btCollisionObject* body) { return body->getIslandTag() == island.id; };
            // A body that merely wants deactivation does not keep its island up: one such body and
            // one sleeping body send the island to sleep, while a single ACTIVE_TAG body keeps all
            // of it going.
            const bool allSleeping =
                std::none_of(members.begin(), members.end(), [&](const btCollisionObject* body) {
                    return own(body) && (body->getActivationState() == ACTIVE_TAG ||
                                         body->getActivationState() == DISABLE_DEACTIVATION);
                });
            for (btCollisionObject* body : members) {
                if (!own(body)) continue;
                if (allSleeping) {
                    body->setActivationState(ISLAND_SLEEPING);
                } else if (Sleeping(body)) {
                    // This state counts as active, so the body is simulated again, yet it does not
                    // by itself stop the island from sleeping in a later step.
                    body->setActivationState(WANTS_DEACTIVATION);
                    body->setDeactivationTime(0);
                }
            }
            // Read only after the states above are settled, since they decide it.
            island.awake = std::any_of(members.begin(), members.end(),
                                       [](const btCollisionObject* body) { return body->isActive(); });
        }
    });
}

// The manifolds that take part, in the dispatcher's order, worked out in shares. Gives up (false) when a
// kinematic body would wake another.
bool IslandBuilder::GatherSideBySide(btCollisionWorld& world) {
    btDispatcher& dispatcher = *world.getDispatcher();
    const int count = dispatcher.getNumManifolds();
    const int shareCount = ShareCount(count, MANIFOLDS_PER_TASK);
    if (static_cast<int>(shares.size()) < shareCount) shares.resize(shareCount);
    // The pass below changes no activation state, so giving up leaves nothing to undo and
    // GatherInTurn starts from the same bodies.
    wakes = false;
    ForEachShare(count, MANIFOLDS_PER_TASK, [&](int share, int begin, int end) {
        shares[share].clear();
        for (int i = begin; i < end && !wakes; ++i) {
            btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const btCollisionObject* a = manifold->getBody0();
            const btCollisionObject* b = manifold->getBody1();
            if (!Awake(a, b)) continue;
            // Only the kinematic side is tested, so the pass also gives up when the other body is
            // already awake.
            if (Wakes(a) || Wakes(b))
                wakes = true;
            else if (dispatcher.needsResponse(a, b))
                shares[share].push_back(ContactOf(manifold));
        }
    });
    if (wakes) return false;
    contacts.resize(0);
    // Joining the shares in order restores the dispatcher's order. The quicksort is not stable, so
    // another input order could leave an island's manifolds in another sequence.
    for (int share = 0; share < shareCount; ++share)
        for (const Contact& contact : shares[share])
            contacts.push_back(contact);
    return true;
}

// Waking takes effect at once for the manifolds that follow. If manifold 0 joins an awake
// kinematic body to sleeping body B, and manifold 1 joins B to a sleeping floor, manifold 1 is
// gathered; in the opposite order it would be skipped.
void IslandBuilder::GatherInTurn(btCollisionWorld& world) {
    btDispatcher& dispatcher = *world.getDispatcher();
    contacts.resize(0);
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = manifold->getBody0();
        const btCollisionObject* b = manifold->getBody1();
        if (!Awake(a, b)) continue;
        if (Wakes(a)) b->activate();
        if (Wakes(b)) a->activate();
        if (dispatcher.needsResponse(a, b)) contacts.push_back(ContactOf(manifold));
    }
    // Woken bodies wake their islands.
    for (Island& island : islands)
        island.awake = std::any_of(bodies.begin() + island.begin, bodies.begin() + island.end,
                                   [](const btCollisionObject* body) { return body->isActive(); });
}

IslandBuilder::Contact IslandBuilder::ContactOf(btPersistentManifold* manifold) {
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    return {IslandOf(a, b), a->isKinematicObject() || b->isKinematicObject(), manifold};
}

// Hands each awake island over with its bodies and its run of the sorted manifolds.
void IslandBuilder::Hand(IslandGroup& alone, IslandGroup& shared) {
    alone.Clear();
    shared.Clear();
    manifolds.resize(contacts.size());
    for (int i = 0; i < contacts.size(); ++i)
        manifolds[i] = contacts[i].manifold;
    const int count = contacts.size();
    int next = 0;
    // Islands and contacts both ascend by island id, so one cursor serves both. With contacts of
    // islands 0, 0, 3, 5, island 0 takes 0..2, island 3 takes 2..3 and island 5 takes 3..4. An
    // awake island without contacts is still handed over, with no manifolds.
    for (const Island& island : islands) {
        int end = next;
        bool kinematic = false;
        for (; end < count && contacts[end].island == island.id; ++end)
            kinematic = kinematic || contacts[end].kinematic;
        if (island.awake)
            (kinematic ? shared : alone)
                .Add(bodies.data() + island.begin, island.end - island.begin, manifolds.data() + next,
                     end - next);
        // A sleeping island's run must be stepped over too, or no later island would find its
        // contacts.
        next = end;
    }
}

} // namespace gatecrash::platform
