/*
 * Reports gate ranks that the recorded manager data asks for but no gate class can serve.
 * ClassRanks first reduces the classes to a map from name to lowest minRank, and both later checks
 * read only that map instead of going through the kinds again. Findings leave as text through the
 * report callback, led by the JSON path of the entry concerned, and nothing is returned.
 */
#include "app/GateRankCheck.h"

#include "app/FieldLookup.h"

#include "gates/GateProperties.h"
#include "gates/GatesManager.h"
#include "platform/data/NearestName.h"

#include <algorithm>
#include <limits>
#include <map>

namespace gatecrash {

using platform::FieldNode;

namespace {

using Lookup = FieldLookup;

// The lowest kind minRank of each class by name (the first class of a name wins, as the lookup does).
std::map<std::string, int> ClassRanks(const std::vector<FieldNode>& manager, const std::string& path,
                                      const GateRankCheck::Report& report) {
    // Read off a default-built GateProperties, so a changed initialiser there changes this
    // fallback too.
    const int defaultRank = GateProperties{}.minRank;
    std::map<std::string, int> ranks;
    const std::vector<FieldNode>& classes = Lookup::Items(manager, "GatesClasses");
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::string name = Lookup::ValueOr<std::string>(Lookup::Record(classes[i]), "className", "");
        const std::vector<FieldNode>& kinds = Lookup::Items(Lookup::Record(classes[i]), "Gates");
        // A class without kinds keeps this maximum, so it counts as serving no rank: besides the
        // message below, an order entry that names it is reported as unreachable.
        int lowest = std::numeric_limits<int>::max();
        for (const FieldNode& kind : kinds)
            lowest = std::min(lowest, Lookup::ValueOr(Lookup::Record(kind), "minRank", defaultRank));
        if (kinds.empty())
            report(path + "/GatesClasses/" + std::to_string(i) + "/Gates: gate class '" + name +
                   "' has no gate kinds, so no gate rank can be served by it");
        // emplace leaves an existing entry alone: if two classes share a name with lowest ranks 3
        // and then 0, the map keeps 3.
        ranks.emplace(name, lowest);
    }
    return ranks;
}

void CheckRandom(const std::map<std::string, int>& ranks, const std::string& path,
                 const GateRankCheck::Report& report) {
    int lowest = std::numeric_limits<int>::max();
    for (const auto& [name, rank] : ranks)
        lowest = std::min(lowest, rank);
    // Emptiness is tested first because the loop then leaves the integer maximum in place, which
    // would be printed as a minRank.
    if (ranks.empty())
        report(path + "/GatesClasses: no gate classes, so no gate rank can be served");
    else if (lowest > 0)
        report(path + "/GatesClasses: no gate class serves rank 0 (the first gate): the lowest minRank is " +
               std::to_string(lowest));
}

void CheckOrders(const std::vector<FieldNode>& manager, const std::map<std::string, int>& ranks,
                 const std::string& path, const GateRankCheck::Report& report) {
    std::vector<std::string> names;
    for (const auto& [name, rank] : ranks)
        names.push_back(name);
    const std::vector<FieldNode>& orders = Lookup::Items(manager, "orders");
    for (std::size_t o = 0; o < orders.size(); ++o) {
        const std::vector<FieldNode>& order = Lookup::Items(Lookup::Record(orders[o]), "classesOrder");
        // The position in the order is the gate rank: a class whose lowest minRank is 2 is
        // reported at position 1, since 2 > 1, and passes at position 2.
        for (std::size_t r = 0; r < order.size(); ++r) {
            const std::string at =
                path + "/orders/" + std::to_string(o) + "/classesOrder/" + std::to_string(r);
            // An entry that does not hold a string gives null here; it still goes through the name
            // lookup below instead of being skipped.
            const std::string* named = Lookup::As<std::string>(&order[r].value);
            const std::string name = named ? *named : "";
            const auto found = ranks.find(name);
            if (found == ranks.end())
                report(at + ": unknown gate class '" + name + "'" + platform::DidYouMean(name, names));
            else if (found->second > static_cast<int>(r))
                report(at + ": gate rank " + std::to_string(r) + " is unreachable for class '" + name +
                       "': its lowest minRank is " + std::to_string(found->second));
        }
    }
}

} // namespace

void GateRankCheck::Run(const std::vector<FieldNode>& fields, const std::string& path, const Report& report) {
    const std::map<std::string, int> ranks = ClassRanks(fields, path, report);
    // Random picking also serves the gates after the end of an order.
    CheckRandom(ranks, path, report);
    // Orders are checked only with random off; when the field is absent, the default of
    // GatesManager decides.
    if (!Lookup::ValueOr(fields, "random", GatesManager{}.random)) CheckOrders(fields, ranks, path, report);
}

} // namespace gatecrash
