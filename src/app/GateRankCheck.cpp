#include "app/GateRankCheck.h"

#include "gates/GateProperties.h"
#include "gates/GatesManager.h"
#include "platform/data/NearestName.h"

#include <algorithm>
#include <limits>
#include <map>

namespace gatecrash {

using platform::FieldNode;
using platform::FieldValue;

namespace {

const FieldValue* Find(const std::vector<FieldNode>& fields, std::string_view name) {
    for (const FieldNode& node : fields)
        if (node.name == name) return &node.value;
    return nullptr;
}

template <class T> T ValueOr(const std::vector<FieldNode>& fields, std::string_view name, T fallback) {
    const FieldValue* value = Find(fields, name);
    const T* typed = value ? std::get_if<T>(value) : nullptr;
    return typed ? *typed : fallback;
}

const std::vector<FieldNode>& Items(const std::vector<FieldNode>& fields, std::string_view name) {
    static const std::vector<FieldNode> none;
    const FieldValue* value = Find(fields, name);
    const auto* list = value ? std::get_if<platform::ListValue>(value) : nullptr;
    return list ? list->items : none;
}

const std::vector<FieldNode>& Fields(const FieldNode& item) {
    static const std::vector<FieldNode> none;
    const auto* record = std::get_if<platform::RecordValue>(&item.value);
    return record ? record->fields : none;
}

// The lowest kind minRank of each class by name (the first class of a name wins, as the lookup does).
std::map<std::string, int> ClassRanks(const std::vector<FieldNode>& manager, const std::string& path,
                                      const GateRankCheck::Report& report) {
    const int defaultRank = GateProperties{}.minRank;
    std::map<std::string, int> ranks;
    const std::vector<FieldNode>& classes = Items(manager, "GatesClasses");
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const std::string name = ValueOr<std::string>(Fields(classes[i]), "className", "");
        const std::vector<FieldNode>& kinds = Items(Fields(classes[i]), "Gates");
        int lowest = std::numeric_limits<int>::max();
        for (const FieldNode& kind : kinds)
            lowest = std::min(lowest, ValueOr(Fields(kind), "minRank", defaultRank));
        if (kinds.empty())
            report(path + "/GatesClasses/" + std::to_string(i) + "/Gates: gate class '" + name +
                   "' has no gate kinds, so no gate rank can be served by it");
        ranks.emplace(name, lowest);
    }
    return ranks;
}

void CheckRandom(const std::map<std::string, int>& ranks, const std::string& path,
                 const GateRankCheck::Report& report) {
    int lowest = std::numeric_limits<int>::max();
    for (const auto& [name, rank] : ranks)
        lowest = std::min(lowest, rank);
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
    const std::vector<FieldNode>& orders = Items(manager, "orders");
    for (std::size_t o = 0; o < orders.size(); ++o) {
        const std::vector<FieldNode>& order = Items(Fields(orders[o]), "classesOrder");
        for (std::size_t r = 0; r < order.size(); ++r) {
            const std::string at =
                path + "/orders/" + std::to_string(o) + "/classesOrder/" + std::to_string(r);
            const std::string name =
                std::get_if<std::string>(&order[r].value) ? std::get<std::string>(order[r].value) : "";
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
    if (!ValueOr(fields, "random", GatesManager{}.random)) CheckOrders(fields, ranks, path, report);
}

} // namespace gatecrash
