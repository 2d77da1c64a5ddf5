#pragma once

#include "platform/system/NetworkReachability.h"

#include <string>
#include <string_view>
#include <vector>

namespace gatecrash::platform {

// Reachability from the kernel's routing tables: a usable default route means the internet can be reached.
// Nothing is sent over the network.
class NetworkRoutes {
public:
    // Interfaces carrying a usable default route, from the text of /proc/net/route and /proc/net/ipv6_route.
    static std::vector<std::string> DefaultRouteInterfaces(std::string_view ipv4Table,
                                                           std::string_view ipv6Table);
    // Mobile-data interfaces count as the carrier, everything else as the local area network.
    static NetworkReachability ReachabilityVia(std::string_view interfaceName);
    // Reads the tables of this machine and skips interfaces that are down.
    static NetworkReachability Probe();
};

} // namespace gatecrash::platform
