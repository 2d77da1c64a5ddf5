/*
 * Checks that a notice appears when a prefs commit fails, stays through a scene change and goes
 * once a commit succeeds. Store and notice hang on the same engine, and stepping a frame is what
 * lets the store commit and the notice follow the outcome, so the checks come after a step.
 */
#include "platform/prefs/SaveFailureNotice.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>

namespace gatecrash::platform {
namespace {

TEST(SaveFailureNoticeTest, IsOnScreenWhileCommitsFailAndGoesWithTheFirstThatSucceeds) {
    testing::TempFolder folder;
    LogCapture logs;
    Engine engine;
    PrefsStore& store = Prefs::Install(engine, PrefsStore::OpenFile(folder / "prefs.db"));
    const SaveFailureNotice& notice = SaveFailureNotice::Install(engine, store);
    store.SetInt("Level", 2);
    engine.StepFrames(1);
    EXPECT_EQ(notice.Shown(), "");

    // Another writer holding the file stands in for a full disk: every commit fails until it lets go.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "prefs.db").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first
    // statement, and the store's commit would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("Level", 3);
    engine.StepFrames(1);
    EXPECT_EQ(notice.Shown(), std::string(SaveFailureNotice::PREFIX) + store.SaveFailure());
    EXPECT_NE(notice.Shown().find("locked"), std::string::npos) << notice.Shown();
    SceneObject* shown = engine.GetScene().Find("SaveFailureNotice");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<Canvas>()->sortingOrder, std::numeric_limits<int>::max());
    EXPECT_NE(shown->GetComponentInChildren<Text>(), nullptr);

    // A scene load keeps it; the retries go on under it.
    engine.GetScene().DestroyAllExceptSurvivors();
    engine.StepFrames(3);
    EXPECT_EQ(engine.GetScene().Find("SaveFailureNotice"), shown);
    EXPECT_TRUE(store.HasPending());

    // Frees the lock. Level 3 is still pending from the failed commits, so the next frame stores
    // it without another SetInt.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    engine.StepFrames(1);
    EXPECT_EQ(notice.Shown(), "");
    EXPECT_EQ(engine.GetScene().Find("SaveFailureNotice"), nullptr);
    EXPECT_EQ(store.StoredInt("Level"), 3);
}

} // namespace
} // namespace gatecrash::platform
