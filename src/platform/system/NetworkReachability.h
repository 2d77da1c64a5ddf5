/*
 * Tells apart no connection, a carrier link and a local one.
 */
#pragma once

namespace gatecrash::platform {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

} // namespace gatecrash::platform
