/*
 * Counts root objects by scanning the records for a negative parent index on each call.
 */
#include "platform/data/Template.h"

#include <algorithm>

namespace gatecrash::platform {

int Template::RootCount() const {
    return static_cast<int>(
        std::count_if(objects.begin(), objects.end(), [](const ObjectRecord& o) { return o.parent < 0; }));
}

} // namespace gatecrash::platform
