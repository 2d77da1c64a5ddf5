#include "platform/core/TransformPoses.h"

#include "platform/core/Transform.h"
#include "platform/core/Workers.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {
constexpr int TRANSFORMS_PER_TASK = 64;
} // namespace

void TransformPoses::KeepParents(std::span<const Transform* const> transforms) {
    std::vector<Level> levels{UnkeptParents(transforms)};
    while (!levels.back().empty())
        levels.push_back(UnkeptParents(levels.back()));
    // From the top down: a level's parents are all kept when it is worked out. A transform listed on two
    // levels is kept on the higher one and only read on the lower.
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        Fill(*level);
}

TransformPoses::Level TransformPoses::UnkeptParents(std::span<const Transform* const> level) {
    // Reading the parents is spread over the workers (it is cache misses mostly); sorting out repeats is not.
    Level parents(level.size());
    Workers::ForEachRange(static_cast<int>(level.size()), TRANSFORMS_PER_TASK, [&](int begin, int end) {
        for (int i = begin; i < end; ++i) {
            const Transform* parent = level[i]->Parent();
            parents[i] = parent && !parent->poseKept ? parent : nullptr;
        }
    });
    std::erase(parents, nullptr);
    std::ranges::sort(parents);
    const auto [end, last] = std::ranges::unique(parents);
    parents.erase(end, last);
    return parents;
}

void TransformPoses::Fill(std::span<const Transform* const> level) {
    Workers::ForEachRange(static_cast<int>(level.size()), TRANSFORMS_PER_TASK, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            level[i]->Pose();
    });
}

} // namespace gatecrash::platform
