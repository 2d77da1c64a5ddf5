/*
 * Registers the test components and defines what they do when created, destroyed or reflected. The
 * registrations are built during static initialization, so scene data can name the types by the
 * time a test runs. Reflect ties JSON keys to members, and the OnCreate methods record what they
 * find in the shared creation log and in static pointers. Those statics outlive a scene, so tests
 * call ResetDataTestState first.
 */
#include "DataTestComponents.h"

#include "platform/data/Instantiate.h"

namespace gatecrash::testing {
using namespace platform;

namespace {
// The strings are the names that scene events use to find a method. The bad-data tests rely on
// there being no "Fly" among them.
const auto receiver = ComponentRegistration<DataTestReceiver>("DataTestReceiver")
                          .Method("Press", &DataTestReceiver::Press)
                          .Method("Take", &DataTestReceiver::Take)
                          .Method("SetScale", &DataTestReceiver::SetScale)
                          .Method("SetLabel", &DataTestReceiver::SetLabel)
                          .Method("Pick", &DataTestReceiver::Pick);
const auto kinds = ComponentRegistration<DataTestKinds>("DataTestKinds");
const auto first = ComponentRegistration<DataTestFirstManager>("DataTestFirstManager");
const auto second = ComponentRegistration<DataTestSecondManager>("DataTestSecondManager");
const auto third = ComponentRegistration<DataTestThirdManager>("DataTestThirdManager");
const auto counter = ComponentRegistration<DataTestCounter>("DataTestCounter");
const auto survivor = ComponentRegistration<DataTestSurvivor>("DataTestSurvivor");
const auto spawner = ComponentRegistration<DataTestSpawner>("DataTestSpawner");
} // namespace

// The strings are the JSON keys and also appear in error paths, such as /settings/steps/1/count,
// so renaming one changes both.
void DataTestStep::Reflect(FieldVisitor& v) {
    Field(v, "label", label);
    Field(v, "count", count);
    Field(v, "mode", mode);
}

void DataTestSettings::Reflect(FieldVisitor& v) {
    Field(v, "speed", speed);
    Field(v, "steps", steps);
}

void DataTestKinds::Reflect(FieldVisitor& v) {
    // Lets the base class handle its own fields before those of this type.
    Component::Reflect(v);
    Field(v, "flag", flag);
    Field(v, "count", count);
    Field(v, "speed", speed);
    Field(v, "label", label);
    Field(v, "size", size);
    Field(v, "offset", offset);
    Field(v, "cell", cell);
    Field(v, "turn", turn);
    Field(v, "tint", tint);
    Field(v, "fade", fade);
    Field(v, "curve", curve);
    Field(v, "chunk", chunk);
    Field(v, "mode", mode);
    Field(v, "settings", settings);
    Field(v, "steps", steps);
    Field(v, "triple", triple);
    Field(v, "weights", weights);
    // targetAtCreate is left out of this list on purpose of its role: it is filled by OnCreate and
    // not by scene data.
    Field(v, "target", target);
    Field(v, "receiver", receiver);
    Field(v, "anchor", anchor);
    Field(v, "onValue", onValue);
    Field(v, "onPress", onPress);
}

void DataTestLogged::OnCreate() {
    // Logs the object's name, not the component type, so two logged components on one object give
    // two equal entries.
    CreationLog().push_back(GetSceneObject().GetName());
}

void DataTestFirstManager::OnCreate() {
    DataTestLogged::OnCreate();
    inst = this;
}

void DataTestSecondManager::OnCreate() {
    DataTestLogged::OnCreate();
    // Stays null if the first manager has not been created yet, so a test can read the order of
    // creation from it.
    sawFirst = DataTestFirstManager::inst;
    inst = this;
}

void DataTestThirdManager::OnCreate() {
    DataTestLogged::OnCreate();
    sawFirst = DataTestFirstManager::inst;
    sawSecond = DataTestSecondManager::inst;
}

void DataTestCounter::Reflect(FieldVisitor& v) {
    DataTestLogged::Reflect(v);
    Field(v, "value", value);
}

void DataTestSurvivor::OnCreate() {
    if (inst && inst != this) {
        // The early return leaves inst on the first copy and keeps this object from being marked
        // to survive.
        Destroy(GetSceneObject());
        return;
    }
    inst = this;
    GetSceneObject().MarkSurvivesLoad();
}

void DataTestSurvivor::OnDestroy() {
    // A duplicate is destroyed too, and without this test it would clear the pointer to the copy
    // that is still alive.
    if (inst == this) inst = nullptr;
}

void DataTestSpawner::OnCreate() {
    DataTestLogged::OnCreate();
    if (!toSpawn) return; // e.g. created by the fuzzer
    spawned = &Instantiate(*toSpawn, &GetTransform());
    // The copy is taken inside OnCreate, straight after Instantiate returns. It starts with
    // whatever was logged before, then this object's name, and shows which spawned objects had run
    // OnCreate by then.
    logAfterSpawn = CreationLog();
}

std::vector<std::string>& CreationLog() {
    // Built on first use, so it is ready whenever the first caller needs it, and shared by all
    // test files.
    static std::vector<std::string> log;
    return log;
}

// Must run before a test creates components. A pointer left from an earlier scene would dangle,
// and DataTestSurvivor would take a new object for a duplicate and destroy it.
void ResetDataTestState() {
    CreationLog().clear();
    DataTestFirstManager::inst = nullptr;
    DataTestSecondManager::inst = nullptr;
    DataTestSurvivor::inst = nullptr;
    DataTestSpawner::toSpawn = nullptr;
}

} // namespace gatecrash::testing
