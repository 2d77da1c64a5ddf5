#pragma once

#include "platform/math/Vector3.h"

#include <cstddef>
#include <vector>

namespace gatecrash {

// Places many items at once exactly where inserting them one by one, in order, would: the first item is the
// root, the items after it that fall below its split form its left subtree and the others its right one,
// each subtree built the same way from its own items in their order. Splitting lists that carry their
// positions streams through memory, where one insertion after another chases links from the root each
// time. The work goes on an explicit stack, so a degenerate tree (items along a line) cannot overflow the
// call stack.
class KdBulkPlacement {
public:
    static constexpr int NONE = -1;

    struct Item {
        platform::Vector3 position;
        int node;
    };

    // Calls placed(node, parent, left, level) for every item, parents before their children; the first
    // item is the root, with parent NONE. `axisOf(level)` is 0, 1 or 2 for X, Y or Z.
    template <class AxisOf, class Placed>
    void Place(std::vector<Item> items, AxisOf&& axisOf, Placed&& placed) {
        scratch.resize(items.size());
        tasks.clear();
        tasks.reserve(64);
        if (!items.empty()) tasks.push_back({0, items.size(), NONE, false, 0});
        while (!tasks.empty()) {
            const Task task = tasks.back();
            tasks.pop_back();
            const Item& root = items[task.begin];
            placed(root.node, task.parent, task.left, task.level);
            const int axis = axisOf(task.level);
            const float split = Coordinate(root.position, axis);
            std::size_t lower = task.begin + 1;
            std::size_t upper = 0;
            for (std::size_t i = task.begin + 1; i < task.end; ++i) {
                if (Coordinate(items[i].position, axis) < split)
                    items[lower++] = items[i];
                else
                    scratch[upper++] = items[i];
            }
            std::copy(scratch.begin(), scratch.begin() + static_cast<std::ptrdiff_t>(upper),
                      items.begin() + static_cast<std::ptrdiff_t>(lower));
            if (lower < task.end) tasks.push_back({lower, task.end, root.node, false, task.level + 1});
            if (task.begin + 1 < lower)
                tasks.push_back({task.begin + 1, lower, root.node, true, task.level + 1});
        }
    }

    static float Coordinate(const platform::Vector3& p, int axis) {
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    }

private:
    struct Task {
        std::size_t begin;
        std::size_t end;
        int parent;
        bool left;
        int level;
    };

    std::vector<Item> scratch;
    std::vector<Task> tasks;
};

} // namespace gatecrash
