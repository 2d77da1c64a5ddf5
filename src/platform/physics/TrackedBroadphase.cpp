/*
 * Re-files moved boxes in Bullet's two trees, m_sets[0] for moving objects and m_sets[1] for fixed
 * ones, and adds the pairs they meet to the pair cache. A move goes through Refile at once, or
 * waits in a queue that Flush works off in order. For a large enough queue, Flush first walks the
 * fixed tree on the workers; Refile takes such a walk only while it still matches the trees, and
 * otherwise walks again. Edits are reported through Note, which reads the leaf's volume and so
 * needs a live leaf.
 */
#include "platform/physics/TrackedBroadphase.h"

#include "platform/core/Workers.h"
#include "platform/physics/CastCache.h"

namespace gatecrash::platform {
namespace {
// Fewer moves than this are not worth handing to the workers.
constexpr int MIN_MOVES_AHEAD = 32;
constexpr int MOVES_PER_TASK = 32;

// Calls `leafMet` for every leaf of `set` whose volume meets `volume`, in the order Bullet's tree walks
// (btDbvt::collideTTpersistentStack of a leaf) meet them; `stack` is scratch room.
template <class Fn>
void Walk(const btDbvt& set, const btDbvtVolume& volume, std::vector<const btDbvtNode*>& stack,
          Fn&& leafMet) {
    if (!set.m_root) return;
    stack.clear();
    stack.push_back(set.m_root);
    while (!stack.empty()) {
        const btDbvtNode* node = stack.back();
        stack.pop_back();
        if (!Intersect(node->volume, volume)) continue;
        if (node->isinternal()) {
            // The stack is last in, first out, so childs[1] is visited first; swapping the two
            // pushes would change the order of the pairs.
            stack.push_back(node->childs[0]);
            stack.push_back(node->childs[1]);
        } else if (!leafMet(*node)) {
            return;
        }
    }
}

std::vector<const btDbvtNode*>& WalkStack() {
    // One stack per thread lets workers walk side by side. A leafMet callback must not start
    // another Walk on its thread, since that would clear the stack in use.
    thread_local std::vector<const btDbvtNode*> stack;
    return stack;
}
} // namespace

btBroadphaseProxy* TrackedBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                  int shapeType, void* userPtr, int collisionFilterGroup,
                                                  int collisionFilterMask, btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(
        aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    ++movingJoins;
    // The leaf exists only once Bullet has made the proxy, so the note comes after.
    Note(proxy);
    return proxy;
}

void TrackedBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Noted first, because Bullet removes the leaf.
    Note(proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void TrackedBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDispatcher*) {
    const Move move{static_cast<btDbvtProxy*>(proxy), aabbMin, aabbMax};
    if (gathering)
        moves.push_back(move);
    else
        Refile(move, nullptr);
}

void TrackedBroadphase::Flush() {
    gathering = false;
    const int count = static_cast<int>(moves.size());
    // With deferred collision Refile searches for no pairs, so walks made ahead would go unused.
    const bool ahead = count >= MIN_MOVES_AHEAD && Workers::IsParallel() && !m_deferedcollide;
    if (ahead) {
        // Sized before the workers start, so each task writes only its own entries; the trees are
        // only read until the re-filing loop.
        walksAhead.resize(moves.size());
        Workers::ForEachRange(count, MOVES_PER_TASK, [this](int begin, int end) {
            for (int i = begin; i < end; ++i)
                WalkAhead(moves[i], walksAhead[i]);
        });
    }
    // Cleared after the walks, which saw the fixed tree as it now stands. The first fixed object
    // to move sets it for the rest of the loop.
    fixedChanged = false;
    for (int i = 0; i < count; ++i)
        Refile(moves[i], ahead ? &walksAhead[i] : nullptr);
    moves.clear();
}

void TrackedBroadphase::Refile(const Move& move, const FixedWalk* ahead) {
    btDbvtProxy& proxy = *move.proxy;
    Note(&proxy);
    bool collide = false;
    // STAGECOUNT marks a proxy still in the fixed tree; its first move takes it to the moving tree
    // for good, with an unwidened volume.
    if (proxy.stage == STAGECOUNT) {
        m_sets[1].remove(proxy.leaf);
        proxy.leaf = m_sets[0].insert(btDbvtVolume::FromMM(move.aabbMin, move.aabbMax), &proxy);
        ++movingJoins;
        fixedChanged = true;
        collide = true;
    } else {
        ++m_updates_call;
        ATTRIBUTE_ALIGNED16(btDbvtVolume) volume;
        if (Stretch(proxy, move.aabbMin, move.aabbMax, volume)) {
            m_sets[0].update(proxy.leaf, volume);
            ++m_updates_done;
            collide = true;
        }
    }
    // Unlink finds the list root by the old stage, so it must run before the stage changes. The
    // old box must likewise last until Stretch has read it.
    Unlink(proxy);
    proxy.m_aabbMin = move.aabbMin;
    proxy.m_aabbMax = move.aabbMax;
    proxy.stage = m_stageCurrent;
    Link(proxy);
    if (collide) {
        m_needcleanup = true;
        if (!m_deferedcollide) {
            // If one proxy moves twice in a batch, its second walk was made from the box before
            // the first move; the volume comparison catches that and a fresh walk follows.
            const btDbvtNode& leaf = *proxy.leaf;
            // A walk made ahead holds while the fixed tree is as it was and the leaf took the volume walked.
            if (ahead && !fixedChanged && ahead->found >= 0 && !NotEqual(ahead->volume, leaf.volume))
                for (int i = 0; i < ahead->found; ++i)
                    AddPair(*ahead->leaves[i], leaf);
            else
                Collide(m_sets[1], leaf);
            // Never walked ahead, because earlier moves in the same batch change this tree.
            Collide(m_sets[0], leaf);
        }
    }
    // The first note gave the volume left behind, this one gives the volume now held.
    Note(&proxy);
}

bool TrackedBroadphase::Stretch(const btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                btDbvtVolume& volume) const {
    volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    const btDbvtVolume& current = proxy.leaf->volume;
    // A box that jumped clear of its leaf takes its volume as it is.
    if (!Intersect(current, volume)) return true;
    // A box still inside its leaf needs neither a tree edit nor a pair search.
    if (current.Contain(volume)) return false;
    // Else the box is widened by the margin and stretched along its motion by half its size times the
    // prediction.
    const btVector3 delta = aabbMin - proxy.m_aabbMin;
    // Only the direction of motion counts, not its speed: a box 2 wide at prediction 0.5 gains 0.5
    // on the side it moves towards, and an unmoved axis gains it on the positive side.
    btVector3 velocity = (proxy.m_aabbMax - proxy.m_aabbMin) / 2 * m_prediction;
    for (int axis = 0; axis < 3; ++axis)
        if (delta[axis] < 0) velocity[axis] = -velocity[axis];
    volume.Expand(btVector3(gDbvtMargin, gDbvtMargin, gDbvtMargin));
    volume.SignedExpand(velocity);
    return true;
}

void TrackedBroadphase::WalkAhead(const Move& move, FixedWalk& walk) const {
    // Entries are reused between flushes, so an old count must not survive an early return.
    walk.found = -1;
    if (move.proxy->stage == STAGECOUNT || !Stretch(*move.proxy, move.aabbMin, move.aabbMax, walk.volume))
        return;
    int found = 0;
    Walk(m_sets[1], walk.volume, WalkStack(), [&](const btDbvtNode& leaf) {
        // A fifth leaf voids the walk and stops it, while exactly four still fit.
        if (found == FixedWalk::MAX_FOUND) {
            found = -1;
            return false;
        }
        walk.leaves[found++] = &leaf;
        return true;
    });
    walk.found = found;
}

void TrackedBroadphase::Collide(const btDbvt& set, const btDbvtNode& leaf) {
    Walk(set, leaf.volume, WalkStack(), [&](const btDbvtNode& other) {
        // When the moving tree is walked, the leaf meets itself there.
        if (&other != &leaf) AddPair(other, leaf);
        return true;
    });
}

void TrackedBroadphase::AddPair(const btDbvtNode& a, const btDbvtNode& b) {
    m_paircache->addOverlappingPair(static_cast<btBroadphaseProxy*>(a.data),
                                    static_cast<btBroadphaseProxy*>(b.data));
    ++m_newpairs;
}

// The stage lists, as Bullet keeps them.
void TrackedBroadphase::Unlink(btDbvtProxy& proxy) {
    // No previous link means the proxy heads its list, so the root moves on to the next one.
    if (proxy.links[0])
        proxy.links[0]->links[1] = proxy.links[1];
    else
        m_stageRoots[proxy.stage] = proxy.links[1];
    if (proxy.links[1]) proxy.links[1]->links[0] = proxy.links[0];
}

void TrackedBroadphase::Link(btDbvtProxy& proxy) {
    btDbvtProxy*& root = m_stageRoots[proxy.stage];
    proxy.links[0] = nullptr;
    proxy.links[1] = root;
    if (root) root->links[0] = &proxy;
    root = &proxy;
}

void TrackedBroadphase::Note(const btBroadphaseProxy* proxy) const {
    if (watcher && watcher->Watching())
        watcher->NoteEdit(static_cast<const btDbvtProxy*>(proxy)->leaf->volume);
}

} // namespace gatecrash::platform
