// A user who tries everything in the beam dialog: the walk of the main dialog over every control
// a user can reach, the modal dialogs it opens (templates, Preferences, sections) played too,
// Preview and Start running the real workflow (calculation, note, model file).
#include "beam/dialog/tests/StartedBeamFixture.h"

#include "framework/forms/tests/MainDialogWalk.h"

#include <gtest/gtest.h>

namespace {

class BeamRandomWalkTest : public StartedBeamTest {};

TEST_F(BeamRandomWalkTest, NoUserInputBringsAnErrorOrBreaksAPageRule) {
    // Close ends the walk's program: the walk stays in the dialog.
    ASSERT_NO_FATAL_FAILURE(dialogwalk::WalkTheMainDialog(*dialog, desktop, {"CommandButtonClose"}));
}

}  // namespace
