// Whether the egg has changed since it was opened or last saved, which decides whether Home asks
// first: paint counts by the paint history's state (undoing back to the saved egg is no change),
// a new face counts until the next save.
#include <gtest/gtest.h>

#include "tests/paint/PaintScene.h"

namespace painttest {
namespace {

class UnsavedChangesTest : public PaintSceneTest {
 protected:
  void SetUp() override {
    PaintSceneTest::SetUp();
    LoadScene();
    WaitForStencil();
  }
  void Dab(int x) {
    Press(ScreenOf(x, 60));
    Step();
    Release(ScreenOf(x, 60));
    Step();
  }
};

TEST_F(UnsavedChangesTest, PaintAndFaceCountUntilSavedAndUndoingBackToTheSavedEggDoesNot) {
  EXPECT_FALSE(app->HasUnsavedChanges()) << "as opened";
  Dab(100);
  EXPECT_TRUE(app->HasUnsavedChanges());
  farbanje->Undo();
  EXPECT_FALSE(app->HasUnsavedChanges()) << "undone back to the opened egg";
  farbanje->Redo();
  EXPECT_TRUE(app->HasUnsavedChanges());

  app->MarkDesignSaved();
  EXPECT_FALSE(app->HasUnsavedChanges());
  Dab(300);
  EXPECT_TRUE(app->HasUnsavedChanges());
  farbanje->Undo();
  EXPECT_FALSE(app->HasUnsavedChanges()) << "back to the saved egg";
  farbanje->Undo();
  EXPECT_TRUE(app->HasUnsavedChanges()) << "before the save is a change too";
  farbanje->Redo();

  app->ChangeEmoticon();
  EXPECT_TRUE(app->HasUnsavedChanges()) << "a new face";
  app->MarkDesignSaved();
  EXPECT_FALSE(app->HasUnsavedChanges());
}

}  // namespace
}  // namespace painttest
