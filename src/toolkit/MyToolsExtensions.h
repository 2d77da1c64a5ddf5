#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace gatecrash::platform {
class RigidBody;
class Transform;
} // namespace gatecrash::platform

namespace gatecrash {

// Extension-style helpers on transforms, strings and rigid bodies, and an in-place sort by key.
class MyToolsExtensions {
public:
    // Sorts array[leftIndex..rightIndex] (both included) ascending by key; not stable. The key is computed
    // anew at every comparison.
    template <class T, class KeySelector>
    static std::vector<T>& Quicksort(std::vector<T>& array, int leftIndex, int rightIndex,
                                     KeySelector keySelector);

    // The text without carriage returns, split at every line feed (empty lines kept).
    static std::vector<std::string> ToLines(const std::string& text);
    // Line lineNo, or the last line when lineNo is past the end; a negative lineNo throws std::out_of_range.
    static std::string GetLine(const std::string& text, int lineNo);
    static std::string GetLine(const std::vector<std::string>& lines, int lineNo);

    // Destroys (at the end of the frame) every child scene object that t has now.
    static void DeleteChildren(platform::Transform& t);
    // Adds velocity × 50 × mass as a force in the given mode.
    static void AddVelocity(platform::RigidBody& rigidbody, const platform::Vector3& velocity,
                            platform::ForceMode mode);
};

template <class T, class KeySelector>
std::vector<T>& MyToolsExtensions::Quicksort(std::vector<T>& array, int leftIndex, int rightIndex,
                                             KeySelector keySelector) {
    int i = leftIndex;
    int j = rightIndex;
    if (j >= i) {
        if (i < 0 || j >= static_cast<int>(array.size()))
            throw std::out_of_range("Quicksort: index range outside the array");
        const T pivot = array[(leftIndex + rightIndex) / 2];
        while (i <= j) {
            while (keySelector(array[i]) < keySelector(pivot))
                ++i;
            while (keySelector(array[j]) > keySelector(pivot))
                --j;
            if (i <= j) {
                std::swap(array[i], array[j]);
                ++i;
                --j;
            }
        }
    }
    if (leftIndex < j) Quicksort(array, leftIndex, j, keySelector);
    if (i < rightIndex) Quicksort(array, i, rightIndex, keySelector);
    return array;
}

} // namespace gatecrash
