#pragma once

#include "platform/math/Vector3.h"
#include "spatial/KdSearchEntry.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gatecrash {

// How far a search writes its queue past the end, where candidates that are not kept land: the queue needs
// this many slots after its last node.
inline constexpr std::size_t KD_QUEUE_SLACK = 2;

// One closest search, breadth-first in discovery order from the root entry, over a queue of entries' byte
// offsets that needs no clearing, since reading stops where writing did. `visit(entry)` is called in visit
// order and `accept(entry)` is the predicate; either may be nullptr for none, which costs nothing.
//
// Four queued nodes are taken at once where SSE2 is at hand, with the same outcome as one by one: they are
// in the queue already, their children go after everything queued, in their order, and each one's pruning
// sees the closest distance over the nodes before it and itself.
template <class Visit, class Accept> class KdSearch {
public:
    static constexpr int NONE = KdSearchEntry::NONE;

    // The search runs on a copy of its state of its own, which nothing else can point to, so that the queue
    // ends and the closest distance stay in registers across the queue's writes.
    [[gnu::flatten]] static KdSearchResult Run(const KdSearchEntry* entries,
                                               const platform::Vector3& position, bool flat, int* open,
                                               Visit& visit, Accept& accept) {
        KdSearch search(entries, position, flat, open, visit, accept);
        search.open[0] = 0;
        search.write = 1;
        for (;;) {
#if defined(__SSE2__)
            if (search.write - search.read >= 4) {
                search.TakeFour();
                continue;
            }
#endif
            if (search.read == search.write) break;
            search.TakeOne();
        }
        search.found.visits = static_cast<int>(search.read);
        return search.found;
    }

private:
    static constexpr bool VISITS = !std::is_null_pointer_v<Visit>;
    static constexpr bool MATCHES = !std::is_null_pointer_v<Accept>;

    KdSearch(const KdSearchEntry* entries, const platform::Vector3& position, bool flat, int* open,
             Visit& visit, Accept& accept)
        : entries(entries), query{position.x, flat ? 0.0f : position.y, position.z}, open(open), visit(visit),
          accept(accept) {}

    // The queue holds byte offsets into the entries, which address them without a multiply.
    static constexpr int STEP = sizeof(KdSearchEntry);
    const KdSearchEntry& At(int offset) const {
        return *reinterpret_cast<const KdSearchEntry*>(reinterpret_cast<const char*>(entries) + offset);
    }
    static int IndexOf(int offset) {
        return static_cast<int>(static_cast<unsigned>(offset) / STEP);
    }

    // A node's children are read when the queue reaches them, many steps after they were written; asking
    // for them now hides the memory latency. The links, less their flags, are the offset of the first child
    // (a leaf names itself), and the flags do not leave its entry.
    void PrefetchChildren(int offset) const {
        __builtin_prefetch(reinterpret_cast<const char*>(entries) + At(offset).links);
    }

    // Visit and predicate of one node at the given distance.
    void Meet(int index, float distance) {
        if constexpr (VISITS) visit(index);
        if constexpr (MATCHES) {
            if (distance < bestMatchDistance && accept(index)) {
                found.bestMatch = index;
                bestMatchDistance = distance;
            }
        }
    }

    void TakeOne() {
        const int offset = open[read++];
        PrefetchChildren(offset);
        const KdSearchEntry& entry = At(offset);
        const int index = IndexOf(offset);
        const float dx = query[0] - entry.position[0];
        const float dy = query[1] - entry.position[1];
        const float dz = query[2] - entry.position[2];
        const float distance = dx * dx + dy * dy + dz * dz;
        found.best = distance < bestDistance ? index : found.best;
        bestDistance = distance < bestDistance ? distance : bestDistance;
        Meet(index, distance);
        // The near child is the left one below the split. Both candidates are written and kept only where
        // they count, which spares the branches a search cannot predict.
        const std::uint32_t links = entry.links;
        const std::uint32_t first = links & ~15u;
        const std::uint32_t axis = links & 3u;
        const float split = entry.position[axis];
        const float value = query[axis];
        const std::uint32_t goLeft = value < split ? 1u : 0u;
        const std::uint32_t hasLeft = links >> 2 & 1u;
        open[write] = static_cast<int>(first + (hasLeft & (goLeft ^ 1u)) * STEP);
        write += links >> (3u - goLeft) & 1u;
        open[write] = static_cast<int>(first + (hasLeft & goLeft) * STEP);
        write += links >> (2u + goLeft) & 1u & ((split - value) * (split - value) < bestDistance ? 1u : 0u);
    }

#if defined(__SSE2__)
    // The next four queued nodes, their coordinates side by side.
    void TakeFour() {
        const int* slots = open + read;
        PrefetchChildren(slots[0]);
        PrefetchChildren(slots[1]);
        PrefetchChildren(slots[2]);
        PrefetchChildren(slots[3]);
        read += 4;
        const Four four = LoadFour(slots);
        const __m128 dx = _mm_sub_ps(_mm_set1_ps(query[0]), four.x);
        const __m128 dy = _mm_sub_ps(_mm_set1_ps(query[1]), four.y);
        const __m128 dz = _mm_sub_ps(_mm_set1_ps(query[2]), four.z);
        // A distance that is not a number never wins, as infinity never does; the closest distance so far
        // for each node is then a running minimum.
        const __m128 distance =
            _mm_min_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz)),
                       _mm_set1_ps(std::numeric_limits<float>::infinity()));
        const __m128 closest = ClosestSoFar(distance);
        const float closestOfFour = _mm_cvtss_f32(_mm_shuffle_ps(closest, closest, _MM_SHUFFLE(3, 3, 3, 3)));
        // The first of the four at the new closest distance is the one that set it.
        if (closestOfFour < bestDistance) {
            const int lane = __builtin_ctz(
                static_cast<unsigned>(_mm_movemask_ps(_mm_cmpeq_ps(distance, _mm_set1_ps(closestOfFour)))));
            found.best = IndexOf(slots[lane]);
            bestDistance = closestOfFour;
        }
        if constexpr (VISITS || MATCHES) {
            alignas(16) float distances[4];
            _mm_store_ps(distances, distance);
            for (std::size_t k = 0; k < 4; ++k)
                Meet(IndexOf(slots[k]), distances[k]);
        }
        // The query's signed distance from each split, taken from dx, dy or dz by the node's axis: its sign
        // says which side the query is on, exactly, and its square is the split's squared distance.
        const __m128i axis = _mm_and_si128(four.links, _mm_set1_epi32(3));
        const __m128 onX = _mm_castsi128_ps(_mm_cmpeq_epi32(axis, _mm_setzero_si128()));
        const __m128 onY = _mm_castsi128_ps(_mm_cmpeq_epi32(axis, _mm_set1_epi32(1)));
        const __m128 onZ = _mm_castsi128_ps(_mm_cmpeq_epi32(axis, _mm_set1_epi32(2)));
        const __m128 fromSplit =
            _mm_or_ps(_mm_or_ps(_mm_and_ps(dx, onX), _mm_and_ps(dy, onY)), _mm_and_ps(dz, onZ));
        QueueChildren(four.links, _mm_castps_si128(_mm_cmplt_ps(fromSplit, _mm_setzero_ps())),
                      _mm_castps_si128(_mm_cmplt_ps(_mm_mul_ps(fromSplit, fromSplit), closest)));
    }

    struct Four {
        __m128 x, y, z;
        __m128i links;
    };

    // Four whole entries, transposed.
    Four LoadFour(const int* slots) const {
        const __m128 e0 = Load(slots[0]), e1 = Load(slots[1]), e2 = Load(slots[2]), e3 = Load(slots[3]);
        const __m128 low01 = _mm_unpacklo_ps(e0, e1), low23 = _mm_unpacklo_ps(e2, e3);
        const __m128 high01 = _mm_unpackhi_ps(e0, e1), high23 = _mm_unpackhi_ps(e2, e3);
        return {_mm_movelh_ps(low01, low23), _mm_movehl_ps(low23, low01), _mm_movelh_ps(high01, high23),
                _mm_castps_si128(_mm_movehl_ps(high23, high01))};
    }

    __m128 Load(int offset) const {
        return _mm_loadu_ps(reinterpret_cast<const float*>(&At(offset)));
    }

    // For each of the four, the closest distance over the nodes before it, itself and those taken earlier.
    __m128 ClosestSoFar(__m128 distance) const {
        __m128 closest = _mm_min_ps(distance, _mm_shuffle_ps(distance, distance, _MM_SHUFFLE(2, 1, 0, 0)));
        closest = _mm_min_ps(closest, _mm_shuffle_ps(closest, closest, _MM_SHUFFLE(1, 0, 0, 0)));
        return _mm_min_ps(closest, _mm_set1_ps(bestDistance));
    }

    // Child flags as masks. Going left, the children come in their stored order (first, first + hasLeft);
    // going right, the right child, one entry on when there are both, leads, and the left one, at first,
    // follows. Each node writes the pair (near child, or the far one when there is no near one; far child)
    // and keeps as many as it has.
    void QueueChildren(__m128i links, __m128i goLeft, __m128i keepFar) {
        const __m128i first = _mm_and_si128(links, _mm_set1_epi32(~15));
        const __m128i hasLeft = _mm_srai_epi32(_mm_slli_epi32(links, 29), 31);
        const __m128i hasRight = _mm_srai_epi32(_mm_slli_epi32(links, 28), 31);
        const __m128i step = _mm_set1_epi32(STEP);
        const __m128i lead = _mm_add_epi32(
            first, _mm_andnot_si128(goLeft, _mm_and_si128(_mm_and_si128(hasLeft, hasRight), step)));
        const __m128i farChild = _mm_add_epi32(first, _mm_and_si128(goLeft, _mm_and_si128(hasLeft, step)));
        const __m128i hasNear = Choose(goLeft, hasLeft, hasRight);
        const __m128i hasFar =
            _mm_and_si128(keepFar, _mm_xor_si128(hasNear, _mm_xor_si128(hasLeft, hasRight)));
        const __m128i pairs01 = _mm_unpacklo_epi32(lead, farChild);
        const __m128i pairs23 = _mm_unpackhi_epi32(lead, farChild);
        alignas(16) int kept[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(kept),
                        _mm_sub_epi32(_mm_setzero_si128(), _mm_add_epi32(hasNear, hasFar)));
        WritePair(pairs01, kept[0]);
        WritePair(_mm_shuffle_epi32(pairs01, _MM_SHUFFLE(3, 2, 3, 2)), kept[1]);
        WritePair(pairs23, kept[2]);
        WritePair(_mm_shuffle_epi32(pairs23, _MM_SHUFFLE(3, 2, 3, 2)), kept[3]);
    }

    // `mask` ? a : b, lane by lane.
    static __m128i Choose(__m128i mask, __m128i a, __m128i b) {
        return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
    }

    void WritePair(__m128i pair, int count) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(open + write), pair);
        write += static_cast<std::size_t>(count);
    }
#endif

    const KdSearchEntry* entries;
    float query[3];
    int* open;
    Visit& visit;
    Accept& accept;
    std::size_t read = 0;
    std::size_t write = 0;
    float bestDistance = std::numeric_limits<float>::max();
    float bestMatchDistance = std::numeric_limits<float>::max();
    KdSearchResult found;
};

} // namespace gatecrash
