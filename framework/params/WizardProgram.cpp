#include "framework/params/WizardProgram.h"

namespace {

WizardProgram& running() {
    static WizardProgram program = kFrameWizard;
    return program;
}

}  // namespace

const WizardProgram& RunningProgram() { return running(); }

void SetRunningProgram(const WizardProgram& program) { running() = program; }
