#pragma once

#include "platform/data/FieldNode.h"

#include <string>
#include <vector>

namespace gatecrash::platform {

// Scene objects in a compact, pre-parsed form: what a scene or template file describes (or a copy of live
// objects), ready to be created any number of times. Objects are in creation order, each parent before its
// children; components are in creation order too.
class Template {
public:
    struct ObjectRecord {
        std::string id; // as written in the file; empty when none
        std::string name;
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        Vector3 position;
        Quaternion rotation = Quaternion::Identity();
        Vector3 scale = Vector3::One();
        int parent = -1; // index of the parent object, -1 for a root
        int firstComponent = 0;
        int componentCount = 0;
    };

    struct ComponentRecord {
        const ComponentType* type = nullptr;
        bool enabled = true;
        RecordValue fields;
    };

    Template() = default;
    explicit Template(std::string source) : source(std::move(source)) {}

    // The file or description this template came from, for messages.
    const std::string& Source() const { return source; }
    const std::vector<ObjectRecord>& Objects() const { return objects; }
    const std::vector<ComponentRecord>& Components() const { return components; }
    std::vector<ObjectRecord>& Objects() { return objects; }
    std::vector<ComponentRecord>& Components() { return components; }
    int RootCount() const;

private:
    std::string source;
    std::vector<ObjectRecord> objects;
    std::vector<ComponentRecord> components;
};

} // namespace gatecrash::platform
