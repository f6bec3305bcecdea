#include "frame/dialog/PageSetup.h"

PageSetupHooks& PageSetup() {
    static PageSetupHooks hooks;
    return hooks;
}

void InitPageControls(clRParamForm& ParamForm) {
    if (PageSetup().InitPageControls) PageSetup().InitPageControls(ParamForm);
}

void FillProfileCombos(clRParamForm& ParamForm) {
    if (PageSetup().FillProfileCombos) PageSetup().FillProfileCombos(ParamForm);
}
