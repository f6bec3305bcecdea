// A user who tries everything in the frame dialog: the walk of the main dialog over every control
// a user can reach, the modal dialogs it opens (pickers, Insert Bay, templates, Preferences,
// covers, sections) played too, Preview and Start running the real workflow (calculation, note,
// model files).
#include "frame/dialog/tests/StartedWizardFixture.h"

#include "framework/forms/tests/MainDialogWalk.h"

#include <gtest/gtest.h>

namespace {

class RandomWalkTest : public StartedWorkflowTest<> {};

TEST_F(RandomWalkTest, NoUserInputBringsAnErrorOrBreaksAPageRule) {
    // Close ends the walk's program: the walk stays in the dialog.
    ASSERT_NO_FATAL_FAILURE(dialogwalk::WalkTheMainDialog(*dialog, desktop, {"CommandButtonClose"}));
}

}  // namespace
