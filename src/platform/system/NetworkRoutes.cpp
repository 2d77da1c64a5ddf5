/*
 * Works out reachability by reading the kernel's two routing tables as text. Each table is split
 * into lines and fields, with a column map telling where that table keeps its fields, and the
 * interfaces of usable default routes are collected, IPv4 first. Probe then takes the first of
 * them that is up and classifies it by its name prefix.
 */
#include "platform/system/NetworkRoutes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <sstream>

namespace gatecrash::platform {
namespace {

constexpr unsigned long ROUTE_UP = 0x0001;
constexpr unsigned long ROUTE_REJECT = 0x0200;
constexpr std::array<std::string_view, 5> CARRIER_PREFIXES = {"rmnet", "wwan", "wwp", "ppp", "ccmni"};

// Where a table keeps the fields that matter; a default route has an all-zero destination and mask (or
// prefix).
struct RouteColumns {
    size_t name;
    size_t destination;
    size_t mask;
    size_t flags;
};
// Iface Destination Gateway Flags RefCnt Use Metric Mask ... (after a header line, which fails the flag
// parse).
constexpr RouteColumns IPV4_COLUMNS = {0, 1, 7, 3};
// destination, prefix length, source, source prefix length, next hop, metric, refcount, use, flags, device.
constexpr RouteColumns IPV6_COLUMNS = {9, 0, 1, 8};

bool IsAllZero(std::string_view hex) {
    return !hex.empty() && hex.find_first_not_of('0') == std::string_view::npos;
}

// Flags are hexadecimal and must parse to the last character: "0003" has the up bit and passes,
// while "0200" is a reject route and fails. The loopback device never counts.
bool IsUsable(std::string_view flags, std::string_view interfaceName) {
    unsigned long bits = 0;
    const auto [end, error] = std::from_chars(flags.data(), flags.data() + flags.size(), bits, 16);
    if (error != std::errc() || end != flags.data() + flags.size()) return false;
    return (bits & ROUTE_UP) && !(bits & ROUTE_REJECT) && interfaceName != "lo";
}

void AddDefaults(std::string_view table, const RouteColumns& columns, std::vector<std::string>& found) {
    // One more than the highest column read, 8 for IPv4 and 10 for IPv6; shorter lines are skipped
    // before they are indexed.
    const size_t needed = std::max({columns.name, columns.destination, columns.mask, columns.flags}) + 1;
    std::istringstream lines{std::string(table)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream stream(line);
        const std::vector<std::string> fields{std::istream_iterator<std::string>(stream), {}};
        if (fields.size() < needed) continue;
        const std::string& name = fields[columns.name];
        if (IsAllZero(fields[columns.destination]) && IsAllZero(fields[columns.mask]) &&
            IsUsable(fields[columns.flags], name))
            found.push_back(name);
    }
}

// A file that can't be opened gives an empty string, so a missing table adds no route and a
// missing operstate counts as down.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool IsInterfaceUp(const std::string& interfaceName) {
    // Virtual links (tunnels, ppp) often report "unknown" while they carry traffic.
    std::string state = ReadFile("/sys/class/net/" + interfaceName + "/operstate");
    while (!state.empty() && (state.back() == '\n' || state.back() == ' '))
        state.pop_back();
    return state == "up" || state == "unknown";
}

} // namespace

std::vector<std::string> NetworkRoutes::DefaultRouteInterfaces(std::string_view ipv4Table,
                                                               std::string_view ipv6Table) {
    std::vector<std::string> found;
    AddDefaults(ipv4Table, IPV4_COLUMNS, found);
    AddDefaults(ipv6Table, IPV6_COLUMNS, found);
    return found;
}

NetworkReachability NetworkRoutes::ReachabilityVia(std::string_view interfaceName) {
    for (std::string_view prefix : CARRIER_PREFIXES)
        if (interfaceName.starts_with(prefix)) return NetworkReachability::ReachableViaCarrier;
    return NetworkReachability::ReachableViaLocalArea;
}

NetworkReachability NetworkRoutes::Probe() {
    const auto interfaces =
        DefaultRouteInterfaces(ReadFile("/proc/net/route"), ReadFile("/proc/net/ipv6_route"));
    // A down interface leaves the search going, so a second default route can still answer.
    for (const std::string& interfaceName : interfaces)
        if (IsInterfaceUp(interfaceName)) return ReachabilityVia(interfaceName);
    return NetworkReachability::NotReachable;
}

} // namespace gatecrash::platform
