/*
 * Declares the components and records that the data tests load, wire together and inspect.
 * DataTestKinds holds one or more fields of each supported kind and sends its events to
 * DataTestReceiver, which writes down the calls. The logged managers show creation order through
 * static pointers and a common log, while the survivor and the spawner cover scene changes and
 * nested creation. Tests set the statics or load data first, create the objects, then read the
 * public members.
 */
#pragma once

#include "platform/core/Core.h"
#include "platform/data/Template.h"

#include <array>
#include <string>
#include <vector>

// Component types that exist only to exercise scene data: every field kind, scene events, and managers that
// publish themselves on creation as the game's managers do.
namespace gatecrash::testing {

// The numbers are valid in scene data beside the names, so changing one changes the meaning of
// existing data.
enum class DataTestMode { Idle = 0, Walk = 1, Run = 2 };

// Element type for lists of records. An empty {} in the data is a valid step, and the default
// count of 1 differs from a zeroed one.
struct DataTestStep {
    std::string label;
    int count = 1;
    DataTestMode mode = DataTestMode::Idle;

    void Reflect(platform::FieldVisitor& v);
};

struct DataTestSettings {
    float speed = 2.0f;
    std::vector<DataTestStep> steps;

    void Reflect(platform::FieldVisitor& v);
};

// Target for scene events. Each method appends its name and argument to calls, so a test can check
// which were invoked, in what order and with what value.
class DataTestReceiver : public platform::Component {
public:
    void Press() { calls.push_back("Press"); }
    void Take(int value) { calls.push_back("Take " + std::to_string(value)); }
    // std::to_string prints six decimals, so 0.5 is recorded as "SetScale 0.500000".
    void SetScale(float value) { calls.push_back("SetScale " + std::to_string(value)); }
    void SetLabel(const std::string& value) { calls.push_back("SetLabel " + value); }
    void Pick(platform::SceneObject* object) {
        // A null object is allowed and recorded as "Pick none".
        calls.push_back("Pick " + (object ? object->GetName() : "none"));
    }

    std::vector<std::string> calls;
};

class DataTestKinds : public platform::Component {
public:
    void Reflect(platform::FieldVisitor& v) override;
    // Keeps what target pointed to at creation, which shows whether references were already
    // resolved when OnCreate ran. Reading target later could not tell.
    void OnCreate() override { targetAtCreate = target.Get(); }

    platform::SceneObject* targetAtCreate = nullptr;

    bool flag = false;
    // Defaults such as 7, 1.5 and "default" can be told apart from a zeroed or empty field. A new
    // field must also be added to Reflect, or scene data cannot set it.
    int count = 7;
    float speed = 1.5f;
    std::string label = "default";
    platform::Vector2 size;
    platform::Vector3 offset;
    platform::Vector3Int cell;
    platform::Quaternion turn = platform::Quaternion::Identity();
    platform::Color tint = platform::Color::White();
    platform::Gradient fade;
    platform::AnimationCurve curve;
    platform::AssetReference chunk;
    DataTestMode mode = DataTestMode::Idle;
    DataTestSettings settings;
    std::vector<DataTestStep> steps;
    std::array<int, 3> triple{};
    std::vector<float> weights;
    platform::Ref<platform::SceneObject> target;
    platform::Ref<DataTestReceiver> receiver;
    platform::Ref<platform::Transform> anchor;
    // Carries an int, which a listener's argument can pick up by writing "$event" in the data. The
    // event below has no value to pass.
    platform::SceneEvent<int> onValue;
    platform::SceneEvent<> onPress;
};

// Appends "<name>" to CreationLog() in OnCreate.
class DataTestLogged : public platform::Component {
public:
    void OnCreate() override;
};

class DataTestFirstManager : public DataTestLogged {
public:
    // Does not own the manager, and nothing clears it on destruction. It stays set until
    // ResetDataTestState runs.
    static inline DataTestFirstManager* inst = nullptr;
    void OnCreate() override;
};

class DataTestSecondManager : public DataTestLogged {
public:
    static inline DataTestSecondManager* inst = nullptr;
    void OnCreate() override;
    // Holds the first manager's pointer as it was during this object's OnCreate, or null if that
    // one came later.
    DataTestFirstManager* sawFirst = nullptr;
};

class DataTestThirdManager : public DataTestLogged {
public:
    void OnCreate() override;
    DataTestFirstManager* sawFirst = nullptr;
    DataTestSecondManager* sawSecond = nullptr;
};

// Serialized `value`; `updates` counts frames and is not serialized.
class DataTestCounter : public DataTestLogged {
public:
    void Reflect(platform::FieldVisitor& v) override;
    void OnUpdate() override { ++updates; }
    int value = 0;
    int updates = 0;
};

// Lives across scene loads; a second copy destroys its own object.
class DataTestSurvivor : public platform::Component {
public:
    static inline DataTestSurvivor* inst = nullptr;
    void OnCreate() override;
    // Clears inst when the published copy goes, so that a later one can take its place.
    void OnDestroy() override;
    void OnUpdate() override { ++updates; }
    int updates = 0;
};

// Instantiates `toSpawn` under itself on creation, as the road is built while its manager is created.
class DataTestSpawner : public DataTestLogged {
public:
    // Borrowed, and static because it has to be set before the spawner exists. The template must
    // stay loaded until creation is over.
    static inline const platform::Template* toSpawn = nullptr;
    void OnCreate() override;
    platform::SceneObject* spawned = nullptr;
    std::vector<std::string> logAfterSpawn;
};

// Returns the live list, not a copy. Copy it to keep a state, as DataTestSpawner does.
std::vector<std::string>& CreationLog();
void ResetDataTestState();

} // namespace gatecrash::testing

// Stands outside the namespace and so uses the full type name. The pairs must match the enum
// above, and a new enumerator needs an entry here before data can name it.
GATECRASH_ENUM_NAMES(gatecrash::testing::DataTestMode, {"Idle", 0}, {"Walk", 1}, {"Run", 2});
