/*
 * Turns the loaded templates into a graph of which asset names which, then searches it depth first
 * for chains that lead back to themselves. The constructor of CycleFinder gathers the edges from
 * the component fields, Run starts a walk from each template not yet finished, and Visit hands a
 * repeated asset to Report.
 */
#include "app/ValidateCycles.h"

#include "platform/data/Template.h"

#include <algorithm>
#include <set>
#include <vector>

namespace gatecrash {

namespace {

using Key = std::pair<std::string, std::string>;

// Declared ahead because the two overloads call each other to get through nested records and
// lists.
void CollectReferences(const platform::FieldNode& field, std::set<Key>& out);

void CollectReferences(const std::vector<platform::FieldNode>& fields, std::set<Key>& out) {
    for (const platform::FieldNode& field : fields)
        CollectReferences(field, out);
}

void CollectReferences(const platform::FieldNode& field, std::set<Key>& out) {
    if (const auto* reference = std::get_if<platform::AssetReference>(&field.value)) {
        if (!reference->IsEmpty()) out.insert({reference->bundle, reference->asset});
    } else if (const auto* record = std::get_if<platform::RecordValue>(&field.value)) {
        CollectReferences(record->fields, out);
    } else if (const auto* list = std::get_if<platform::ListValue>(&field.value)) {
        CollectReferences(list->items, out);
    }
}

std::string Name(const Key& key) {
    return key.first + "/" + key.second;
}

// Depth-first walk that reports a back edge as a cycle: the chain from the edge's target down to here.
class CycleFinder {
public:
    CycleFinder(const ValidateCycles::Templates& templates, const ProblemSink& problem) : problem(problem) {
        for (const auto& [key, data] : templates) {
            // The node is created even when data is null, so such a template stays known to the
            // graph and simply has no edges.
            std::set<Key>& edges = graph[key];
            if (data)
                for (const platform::Template::ComponentRecord& component : data->Components())
                    CollectReferences(component.fields.fields, edges);
        }
    }

    void Run() {
        for (const auto& [key, edges] : graph)
            if (!done.contains(key)) Visit(key);
    }

private:
    // With a -> b -> c -> b, the walk holds a, b, c when it meets b again and reports "b -> c ->
    // b", leaving out a, which only leads to the cycle. The key refers into the graph and not into
    // path, whose elements move as it grows.
    void Visit(const Key& key) {
        path.push_back(key);
        for (const Key& next : graph[key]) {
            if (!graph.contains(next) || done.contains(next))
                continue; // missing assets are reported elsewhere
            const auto onPath = std::find(path.begin(), path.end(), next);
            if (onPath != path.end())
                Report(onPath);
            else
                Visit(next);
        }
        path.pop_back();
        // Marked only after its edges are walked: marking on entry would make the test above skip
        // a template still on the path, and its cycle would be missed.
        done.insert(key);
    }

    void Report(std::vector<Key>::const_iterator first) {
        std::string chain;
        for (auto it = first; it != path.end(); ++it)
            chain += Name(*it) + " -> ";
        problem("bundles/" + first->first + "/" + first->second + ".json",
                "instantiates itself through " + chain + Name(*first) +
                    "; the game refuses the repeated instantiation");
    }

    const ProblemSink& problem;
    std::map<Key, std::set<Key>> graph;
    std::set<Key> done;
    std::vector<Key> path;
};

} // namespace

void ValidateCycles::Check(const Templates& templates, const ProblemSink& problem) {
    CycleFinder(templates, problem).Run();
}

} // namespace gatecrash
