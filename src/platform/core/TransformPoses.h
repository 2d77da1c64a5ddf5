#pragma once

#include <span>
#include <vector>

namespace gatecrash::platform {

class Transform;

// Works out and keeps the world poses above many transforms at once, side by side on the worker threads, so
// that code on the workers may then read the transforms' world values (Position, Rotation, Up, ...) while
// nothing changes them. Each level of parents is kept before the level below it, and each transform is
// written by one worker only. Call on the main thread.
class TransformPoses {
public:
    // Keeps the poses of `transforms` (repeats allowed) and of every parent of them: any thread may then read
    // their world values.
    static void Keep(std::span<const Transform* const> transforms);

private:
    using Level = std::vector<const Transform*>;
    // The distinct transforms of `level` whose poses are not kept.
    static Level Unkept(Level level);
    // The distinct parents of `level` whose poses are not kept.
    static Level UnkeptParents(std::span<const Transform* const> level);
    static void Fill(std::span<const Transform* const> level);
};

} // namespace gatecrash::platform
