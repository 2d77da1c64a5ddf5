#include "support/EngineFixture.h"

#include <vector>

using namespace gatecrash::platform;

namespace {

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
// An interface that is not the first base, so its part sits at an offset within the object.
class Tagged {
public:
    virtual ~Tagged() = default;
    int tag = 7;
};
class Padding {
public:
    virtual ~Padding() = default;
    double padding = 0;
};
class TaggedBase : public Padding, public Base, public Tagged {};

class ComponentListsTest : public gatecrash::testing::EngineFixture {
protected:
    template <class T> T& Make() {
        T& made = Create().AddComponent<T>();
        made.GetSceneObject().SetActive(true);
        all.push_back(&made);
        return made;
    }

    // What a scan of every component in creation order finds.
    template <class T> std::vector<T*> Scan(bool includeInactive = false) {
        std::vector<T*> found;
        for (Component* component : all)
            if (auto* typed = dynamic_cast<T*>(component);
                typed && (includeInactive || component->GetSceneObject().ActiveInHierarchy()))
                found.push_back(typed);
        return found;
    }

    template <class T> void ExpectAsScan() {
        EXPECT_EQ(Scene().FindObjectsOfType<T>(), Scan<T>());
        EXPECT_EQ(Scene().FindObjectsOfType<T>(true), Scan<T>(true));
        const std::vector<T*> active = Scan<T>();
        EXPECT_EQ(Scene().FindObjectOfType<T>(), active.empty() ? nullptr : active.front());
    }

    void Forget(Component& component) {
        std::erase(all, &component);
        Scene().Destroy(component.GetSceneObject());
    }

    std::vector<Component*> all;
};

TEST_F(ComponentListsTest, FindsEveryTypeAndSubtypeInCreationOrderAsAFullScanWould) {
    Make<Base>();
    Derived& derived = Make<Derived>();
    Make<Other>();
    Make<TaggedBase>();
    Make<Base>();
    ExpectAsScan<Base>();
    ExpectAsScan<Tagged>();
    ASSERT_EQ(Scene().FindObjectsOfType<Tagged>().size(), 1u);
    EXPECT_EQ(Scene().FindObjectsOfType<Tagged>().front()->tag, 7);

    // A type first seen after the lookups, inactive objects, and destruction before and after compaction.
    Make<Derived>();
    Make<TaggedBase>().GetSceneObject().SetActive(false);
    ExpectAsScan<Base>();
    ExpectAsScan<Tagged>();
    Forget(derived);
    Scene().DestroyImmediate(derived.GetSceneObject());
    ExpectAsScan<Derived>();
    ExpectAsScan<Base>();
    Step();
    ExpectAsScan<Base>();
    ExpectAsScan<Other>();
}

TEST_F(ComponentListsTest, TypeWhoseListEmptiedIsFoundAgainOnceItHasMembers) {
    Other& first = Make<Other>();
    Forget(first);
    Step();
    // Other's list exists but is empty when Base is first asked for.
    Make<Base>();
    ExpectAsScan<Base>();
    ExpectAsScan<Other>();
    Make<Other>();
    ExpectAsScan<Other>();
    ExpectAsScan<Component>();
}

} // namespace
