#pragma once

#include <functional>

class clRParamForm;

// The frame dialog's page set-up and list filling that its creation and its commands call: the
// multi-pages, page buttons and one-time control set-up (InitPageControls), and the profile lists
// filled from the host's section labels (FillProfileCombos). The page rules install them; until
// then each does nothing.
struct PageSetupHooks {
    std::function<void(clRParamForm&)> InitPageControls;
    std::function<void(clRParamForm&)> FillProfileCombos;
};
PageSetupHooks& PageSetup();
void InitPageControls(clRParamForm& ParamForm);
void FillProfileCombos(clRParamForm& ParamForm);
