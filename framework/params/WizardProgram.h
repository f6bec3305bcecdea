#pragma once

#include <string>

// Which of the two wizards runs. Both share the parameter model and one template store; they differ
// in the name that their templates carry in the "PrgName" row and in the table of the parameter
// definitions that describes their controls.
struct WizardProgram {
    std::string PrgName;
    std::string DefsTable;
};

inline const WizardProgram kFrameWizard{"Zorvan", "QV"};
inline const WizardProgram kBeamWizard{"Kivra", "QVBeam"};

// The running wizard: the frame wizard unless the program's start sets another.
const WizardProgram& RunningProgram();
void SetRunningProgram(const WizardProgram& program);
