#include "framework/forms/frmTexts.h"

#include "framework/forms/clRLang.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/params/WizardProgram.h"

#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

#include <memory>

namespace frmTexts {
namespace {

std::unique_ptr<ui::Form>& Table() {
    static std::unique_ptr<ui::Form> table;
    return table;
}

ui::Form& Made() {
    std::unique_ptr<ui::Form>& table = Table();
    if (!table) {
        auto made = ui::LoadDesign(DesignPath());
        TranslateDialog(*made);
        table = std::move(made);
    }
    return *table;
}

}  // namespace

std::string DesignPath() {
    const bool beam = RunningProgram().PrgName == kBeamWizard.PrgName;
    return sys::InstalledDataDir() + (beam ? "ui/frmTextsBeam.xml" : "ui/frmTexts.xml");
}

std::string Caption(std::string_view label) { return Made().Item(label).Caption(); }

void Install() {
    hostlink::Services().caption = [](std::string_view label) { return Caption(label); };
}

void Reset() { Table().reset(); }

}  // namespace frmTexts
