/*
 * Moves stored start and stride pairs, writing each change to the prefs at once. Advance works on
 * the stride it is handed, while MoveTo reloads it before growing it, so Advance relies on its
 * caller having loaded the stride.
 */
#include "toolkit/StoredCursor.h"

#include "platform/prefs/Prefs.h"

namespace gatecrash {

int StoredCursor::Read(int& field, const std::string& key, int fallback) {
    field = platform::Prefs::GetInt(key, fallback);
    return field;
}

int StoredCursor::Wrap(long long value, int count) {
    // The C++ remainder takes the sign of the dividend: -1 % 5 is -1, which then becomes 4.
    const long long reduced = value % count;
    return static_cast<int>(reduced < 0 ? reduced + count : reduced);
}

void StoredCursor::Advance(int& start, int& stride, int count, const std::string& startKey,
                           const std::string& strideKey) {
    ++start;
    if (start > count - 1) {
        start = 0;
        // With count 4 the stride goes 1, 2, 3 and back to 1.
        stride = GrowStride(stride, count - 1);
        platform::Prefs::SetInt(strideKey, stride);
    }
    platform::Prefs::SetInt(startKey, start);
}

void StoredCursor::MoveTo(int next, int& start, int& stride, int min, int max, const std::string& startKey,
                          const std::string& strideKey) {
    start = next;
    if (start > max - 1) {
        start = min;
        stride = GrowStride(Read(stride, strideKey, 1), max - 1);
        platform::Prefs::SetInt(strideKey, stride);
    }
    platform::Prefs::SetInt(startKey, start);
}

} // namespace gatecrash
