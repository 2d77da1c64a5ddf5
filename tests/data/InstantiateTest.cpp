/*
 * Builds live objects from parsed templates and from other live objects, then checks what the
 * copies share, where they stand and when their creation hooks run. The test components record
 * what happens to them: CreationLog lists objects in the order of their hooks, and receivers list
 * the events that reached them. Most tests start from the Chunk template that the fixture loads,
 * while the others parse a small scene of their own. The last two tests cover creation that would
 * recurse without end.
 */
#include "DataTestComponents.h"

#include "platform/data/Instantiate.h"
#include "platform/data/SceneData.h"
#include "support/DataFixture.h"

#include <algorithm>

namespace gatecrash::testing {
namespace {
using namespace platform;

const std::filesystem::path CONTENT = std::filesystem::path(GATECRASH_TEST_DATA_DIR) / "fixtures" / "content";

class InstantiateTest : public DataFixture {
protected:
    // The constructor runs again for each test, so each gets a freshly parsed template, and the
    // reset comes before the test body creates its first object.
    InstantiateTest() : chunk(*SceneData::ParseFile(CONTENT / "bundles" / "road" / "Chunk.json")) {
        ResetDataTestState();
    }

    // Returns the root's first child, which in the Chunk template is the object named Joint.
    // Looking it up per root lets a test tell one copy's joint from another's by address.
    static SceneObject& Joint(SceneObject& root) { return root.GetTransform().GetChild(0).GetSceneObject(); }

    Template chunk;
};

TEST_F(InstantiateTest, EachCopyOfATemplateHasItsOwnInternalReferences) {
    SceneObject& a = Instantiate(chunk);
    SceneObject& b = Instantiate(chunk);

    auto* kindsA = a.GetComponent<DataTestKinds>();
    auto* kindsB = b.GetComponent<DataTestKinds>();
    EXPECT_EQ(kindsA->target.Get(), &Joint(a));
    EXPECT_EQ(kindsB->target.Get(), &Joint(b));
    EXPECT_EQ(kindsA->receiver.Get(), Joint(a).GetComponent<DataTestReceiver>());
    EXPECT_EQ(kindsB->receiver.Get(), Joint(b).GetComponent<DataTestReceiver>());

    // Neither values nor listeners may be shared: changing a's count leaves b's at 7, and each
    // event reaches only the joint of its own copy.
    kindsA->count = 99;
    EXPECT_EQ(kindsB->count, 7);
    kindsA->onValue.Invoke(1);
    kindsB->onValue.Invoke(2);
    EXPECT_EQ(Joint(a).GetComponent<DataTestReceiver>()->calls, std::vector<std::string>{"Take 1"});
    EXPECT_EQ(Joint(b).GetComponent<DataTestReceiver>()->calls, std::vector<std::string>{"Take 2"});

    // Destroying one copy must not clear or redirect the reference held by the other.
    Scene().DestroyImmediate(a);
    EXPECT_EQ(kindsB->target.Get(), &Joint(b));
}

TEST_F(InstantiateTest, CreationHooksRunDuringTheCallWithReferencesAlreadySet) {
    SceneObject& copy = Instantiate(chunk);
    EXPECT_EQ(CreationLog(), (std::vector<std::string>{"Chunk(Clone)", "Joint"}));
    // The reference points at an object created after the component that holds it.
    EXPECT_EQ(copy.GetComponent<DataTestKinds>()->targetAtCreate, &Joint(copy));
    EXPECT_EQ(copy.GetTag(), "EndChunk");
}

TEST_F(InstantiateTest, InstantiatingDuringASceneLoadRunsTheNewHooksAtOnce) {
    // The spawner instantiates this template from inside its own creation, while the scene is
    // still loading.
    DataTestSpawner::toSpawn = &chunk;
    auto roots = LoadSceneText(
        R"({ "objects": [ { "name": "Spawner", "components": [ { "type": "DataTestSpawner" } ] },
                                                  { "name": "After", "components": [ { "type": "DataTestCounter" } ] } ] })");
    ASSERT_EQ(roots.size(), 2u);
    auto* spawner = roots[0]->GetComponent<DataTestSpawner>();
    // The log as it stood right after the spawn: the chunk's hooks had already run, ahead of those
    // of After, the next object in the scene text. Queuing them until the load finished would
    // leave only Spawner in this list.
    EXPECT_EQ(spawner->logAfterSpawn, (std::vector<std::string>{"Spawner", "Chunk(Clone)", "Joint"}));
    EXPECT_EQ(CreationLog().back(), "After");
    EXPECT_EQ(spawner->spawned->GetTransform().Parent(), &roots[0]->GetTransform());
}

TEST_F(InstantiateTest, UnderAParentTheTemplatesLocalPlacementIsKept) {
    SceneObject& parent = Create("Parent");
    parent.GetTransform().SetPosition({10, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 90, 0});

    SceneObject& copy = Instantiate(chunk, &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(copy.GetTransform().LocalScale(), Vector3(1, 1, 2));
    // A turn of 90 degrees about Y carries local +Z onto world +X, so the local offset (0, 0, 5)
    // becomes (5, 0, 0). Added to the parent's (10, 0, 0) it gives x = 15 and z = 0, within
    // rounding.
    Vector3 world = copy.GetTransform().Position();
    EXPECT_NEAR(world.x, 15, 1e-4);
    EXPECT_NEAR(world.z, 0, 1e-4);
}

TEST_F(InstantiateTest, AtAPositionAndRotationTheWorldPlacementIsSet) {
    SceneObject& parent = Create("Parent");
    parent.GetTransform().SetPosition({0, 3, 0});
    Quaternion turn = Quaternion::Euler(0, 45, 0);

    SceneObject& copy = Instantiate(chunk, Vector3(1, 2, 3), turn, &parent.GetTransform());
    EXPECT_EQ(copy.GetTransform().Parent(), &parent.GetTransform());
    // The given position is a world position: with the parent at y = 3, the copy still ends at y =
    // 2, not 5. Only the root is placed this way, so the joint keeps its local offset.
    EXPECT_EQ(copy.GetTransform().Position(), Vector3(1, 2, 3));
    EXPECT_EQ(copy.GetTransform().Rotation(), turn);
    EXPECT_EQ(Joint(copy).GetTransform().LocalPosition(), Vector3(0, 1, 0));
}

TEST_F(InstantiateTest, ACopyOfALiveObjectKeepsItsStateAndItsOutsideReferences) {
    SceneObject& outside = Create("Outside");
    auto& outsideReceiver = outside.AddComponent<DataTestReceiver>();
    SceneObject& original = Instantiate(chunk);
    auto* kinds = original.GetComponent<DataTestKinds>();
    kinds->count = 42;
    kinds->receiver = &outsideReceiver;
    // Switched off before copying, so that the copy has to take over the inactive state too.
    Joint(original).SetActive(false);

    SceneObject& copy = Instantiate(original);
    auto* copied = copy.GetComponent<DataTestKinds>();
    EXPECT_EQ(copy.GetName(), "Chunk(Clone)(Clone)");
    EXPECT_EQ(copied->count, 42);
    // References into the copied tree are redirected to the copy's own objects, while a reference
    // to something outside it, like this receiver, still points at the same object.
    EXPECT_EQ(copied->target.Get(), &Joint(copy));
    EXPECT_EQ(copied->receiver.Get(), &outsideReceiver);
    EXPECT_FALSE(Joint(copy).ActiveSelf());
    // The copy's receiver was never set up while its object stayed inactive: events pass it by until then.
    copied->onValue.Invoke(7);
    EXPECT_TRUE(Joint(copy).GetComponent<DataTestReceiver>()->calls.empty());
    // Activation lets the receiver hear events from now on. The earlier 7 is lost and not
    // replayed, so 8 is the only entry.
    Joint(copy).SetActive(true);
    copied->onValue.Invoke(8);
    EXPECT_EQ(Joint(copy).GetComponent<DataTestReceiver>()->calls, std::vector<std::string>{"Take 8"});
    EXPECT_TRUE(Joint(original).GetComponent<DataTestReceiver>()->calls.empty());
}

TEST_F(InstantiateTest, AnInactiveTemplateRootWaitsForActivationBeforeItsHooks) {
    auto data = SceneData::Parse(R"({ "objects": [ { "name": "Off", "active": false,
                                      "components": [ { "type": "DataTestCounter" } ] } ] })",
                                 "off.json");
    ASSERT_TRUE(data);
    SceneObject& copy = Instantiate(*data);
    EXPECT_TRUE(CreationLog().empty());
    copy.SetActive(true);
    EXPECT_EQ(CreationLog(), std::vector<std::string>{"Off(Clone)"});
}

TEST_F(InstantiateTest, ATemplateWithSeveralRootsCannotBecomeOneObject) {
    auto data = SceneData::Parse(R"({ "objects": [ { "name": "A" }, { "name": "B" } ] })", "two.json");
    ASSERT_TRUE(data);
    EXPECT_THROW(Instantiate(*data), std::invalid_argument);
    // The refusal comes before anything is left in the scene, so not even the first root remains.
    EXPECT_EQ(Scene().ObjectCount(), 0u);
}

// A template whose creation instantiates it again would never finish loading: the repeat is refused.
TEST_F(InstantiateTest, ATemplateThatInstantiatesItselfGetsAnEmptyStandIn) {
    std::optional<Template> loop = SceneData::Parse(
        R"({ "objects": [ { "name": "Loop", "components": [ { "type": "DataTestSpawner" } ] } ] })",
        "loop.json");
    ASSERT_TRUE(loop);
    // Points at the very template instantiated on the next line, so the spawner's creation asks
    // for it again while the first call is still running.
    DataTestSpawner::toSpawn = &*loop;
    SceneObject& root = Instantiate(*loop);
    const SceneObject* standIn = root.GetComponent<DataTestSpawner>()->spawned;
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->GetName(), "Loop(Clone)");
    EXPECT_FALSE(standIn->ActiveSelf());
    EXPECT_TRUE(standIn->Components().empty());
    EXPECT_EQ(Scene().ObjectCount(), 2u);
    EXPECT_TRUE(Logs().Contains(LogLevel::Error,
                                "Instantiate: 'loop.json' instantiates itself through its own "
                                "creation; an empty inactive object stands in"));
}

// Copies itself on creation: every copy is a new template, so only the depth stops it.
class SelfCopier : public Component {
public:
    // The copy has a SelfCopier as well, so this call runs the same hook one level deeper before
    // it returns.
    void OnCreate() override { Instantiate(GetSceneObject()); }
};
const auto selfCopier = ComponentRegistration<SelfCopier>("SelfCopier");

TEST_F(InstantiateTest, NestingStopsAtTheDepthLimit) {
    Create("Copier").AddComponent<SelfCopier>();
    EXPECT_EQ(Scene().ObjectCount(), 1 + MAX_INSTANTIATION_DEPTH + 1); // the original, the copies, a stand-in
    const auto& lines = Logs().Lines();
    // Each copy makes just one further copy, so the chain has a single innermost call that meets
    // the limit, and the message appears once.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const LogLine& line) {
                                return line.text.find("would nest more than 16 instantiations deep") !=
                                       std::string::npos;
                            }),
              1);
}

} // namespace
} // namespace gatecrash::testing
