#include "platform/core/TransformPoses.h"

#include "platform/core/Transform.h"
#include "platform/core/Workers.h"

#include <algorithm>

namespace gatecrash::platform {
namespace {
constexpr int TRANSFORMS_PER_TASK = 64;
} // namespace

void TransformPoses::Keep(std::span<const Transform* const> transforms) {
    std::vector<Level> levels{Unkept({transforms.begin(), transforms.end()})};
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
    return Unkept(std::move(parents));
}

TransformPoses::Level TransformPoses::Unkept(Level level) {
    std::erase_if(level, [](const Transform* transform) { return !transform || transform->poseKept; });
    std::ranges::sort(level);
    const auto [end, last] = std::ranges::unique(level);
    level.erase(end, last);
    return level;
}

void TransformPoses::Fill(std::span<const Transform* const> level) {
    Workers::ForEachRange(static_cast<int>(level.size()), TRANSFORMS_PER_TASK, [&](int begin, int end) {
        for (int i = begin; i < end; ++i)
            level[i]->Pose();
    });
}

} // namespace gatecrash::platform
