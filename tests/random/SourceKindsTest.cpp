/*
 * Checks what the random sources share through IRandomType: creation by kind, changes to their
 * details, and their subscription to the level's events. The stored kinds write a key at creation
 * and save on a commit, while GlobalRandom stores nothing by itself and refuses nearly every
 * operation. The tests call Load before they build a source, and they judge the result by the
 * Store's keys and the level's handler counts.
 */
#include "platform/core/Errors.h"
#include "random/GlobalRandom.h"
#include "random/IRandomType.h"
#include "support/RandomFixture.h"

#include <functional>
#include <memory>
#include <string>

namespace gatecrash::testing {
namespace {

using SourceKindsTest = RandomFixture;

TEST_F(SourceKindsTest, CreateMakesTheKindAsked) {
    struct Case {
        RandomType type;
        const char* info;
        const char* marker; // the creation step's key, empty when nothing is stored
    };
    const Case cases[] = {
        {RandomType::Sequence, "SequenceRandom", "RuRezSequenceRandomT"},
        {RandomType::Seed, "SeedRandom", "RuRezSeedRandomT"},
        {RandomType::GlobalRandom, "GlobalRandom", ""},
    };
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.info);
        Store().DeleteAll();
        const RandomDetails details(2, 9, true, false);
        auto source = IRandomType::Create("T", c.type, SeedBase::Local, details, false);
        EXPECT_EQ(source->GetInfo(), c.info);
        EXPECT_EQ(source->tag(), "T");
        EXPECT_EQ(source->randomDetails.min, 2);
        EXPECT_EQ(source->randomDetails.max, 9);
        // An empty marker names no key to read, so the check is skipped for that kind.
        if (*c.marker) {
            EXPECT_EQ(Store().GetString(c.marker), "T");
        }
        EXPECT_FALSE(Store().HasKey("RuRezGlobalRandomT"));
    }
}

TEST_F(SourceKindsTest, StoredKindsChangeTheirDetailsInMemoryOnly) {
    Load();
    // Both kinds use the tag "T" side by side, which works because their keys have different
    // prefixes. Auto save is switched on here, but no commit event follows, so neither position
    // key may appear.
    for (const RandomType type : {RandomType::Sequence, RandomType::Seed}) {
        auto source =
            IRandomType::Create("T", type, SeedBase::Local, RandomDetails(0, 5, false, false), false);
        source->SetMinMax(3, 8);
        source->SetUniqueValue(true);
        source->SetAutoSaveValue(true);
        EXPECT_EQ(source->randomDetails.min, 3);
        EXPECT_EQ(source->randomDetails.max, 8);
        EXPECT_TRUE(source->randomDetails.unique);
        EXPECT_TRUE(source->randomDetails.autoSave);
        source->SetValues(RandomDetails(1, 2, false, false));
        EXPECT_EQ(source->randomDetails.max, 2);
    }
    EXPECT_FALSE(Store().HasKey("RuRezSequenceRandomIndexT"));
    EXPECT_FALSE(Store().HasKey("RuRezSeedRandomSeedT"));
}

// Construction succeeds although Initialize throws. Each call goes through the IRandomType
// reference, as it would for a caller who does not know the kind, and afterwards the details must
// still be those given at construction, so a refused setter may not change anything before it
// throws.
TEST_F(SourceKindsTest, GlobalRandomThrowsNotImplementedExceptForDelete) {
    Load();
    GlobalRandom source("T", RandomDetails(0, 5, false, true), false);
    const std::function<void(IRandomType&)> operations[] = {
        [](IRandomType& s) { s.Initialize("T", RandomDetails(0, 9, false, false), true); },
        [](IRandomType& s) { s.Save(); },
        [](IRandomType& s) { s.ForceSave(3); },
        [](IRandomType& s) { s.Clear(); },
        [](IRandomType& s) { s.GetInitialValue(true); },
        [](IRandomType& s) { s.GetValue(true); },
        [](IRandomType& s) { s.SetMinMax(1, 2); },
        [](IRandomType& s) { s.SetUniqueValue(true); },
        [](IRandomType& s) { s.SetAutoSaveValue(false); },
        [](IRandomType& s) { s.SetValues(RandomDetails(1, 2, true, false)); },
    };
    for (const auto& operation : operations)
        EXPECT_THROW(operation(source), platform::NotImplemented);
    EXPECT_EQ(source.randomDetails.max, 5);
    EXPECT_TRUE(source.randomDetails.autoSave);
    EXPECT_FALSE(source.isSendSaveRequest);

    // The keys are put in by hand because GlobalRandom writes none; the one for "U" shows that
    // Delete keeps to its own tag.
    Store().SetString("RuRezGlobalRandomT", "T");
    Store().SetString("RuRezGlobalRandomU", "U");
    source.Delete();
    EXPECT_FALSE(Store().HasKey("RuRezGlobalRandomT"));
    EXPECT_TRUE(Store().HasKey("RuRezGlobalRandomU"));
}

TEST_F(SourceKindsTest, SourceDestroyedBeforeTheCommitIsNotCalled) {
    Load();
    auto source = IRandomType::Create("T", RandomType::Sequence, SeedBase::Level,
                                      RandomDetails(0, 5, false, true), false);
    source->GetValue(true);
    // Counted after the draw, when the subscription exists, so the drop after reset shows that
    // destruction removes it. Without that removal, Win would call into a dead object.
    const std::size_t handlers = Level().OnLevelFinishedEvent.Count();
    source.reset();
    EXPECT_LT(Level().OnLevelFinishedEvent.Count(), handlers);
    Win();
    EXPECT_FALSE(Store().HasKey("RuRezSequenceRandomIndexT"));
}

TEST_F(SourceKindsTest, AutoSaveSubscribesOncePerLevelManager) {
    Load();
    auto source = IRandomType::Create("T", RandomType::Sequence, SeedBase::Level,
                                      RandomDetails(0, 5, false, true), false);
    // Counted after creation but before the first draw, so the single added handler comes from
    // GetValue. A hundred draws must not add a hundred handlers.
    const std::size_t before = Level().OnLevelFinishedEvent.Count();
    for (int i = 0; i < 100; ++i)
        source->GetValue(true);
    EXPECT_EQ(Level().OnLevelFinishedEvent.Count(), before + 1);
    EXPECT_EQ(Level().OnLevelFailedManyTimesEvent.Count(), 1u);
}

} // namespace
} // namespace gatecrash::testing
