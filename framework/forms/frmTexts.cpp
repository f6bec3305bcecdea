#include "framework/forms/frmTexts.h"

#include "framework/forms/NoteLanguage.h"
#include "framework/forms/clRLang.h"
#include "framework/hostlink/ProgramServices.h"
#include "framework/params/WizardProgram.h"

#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"

#include <memory>

namespace frmTexts {
namespace {

struct Tables {
    std::unique_ptr<ui::Form> translated;
    // The same design left as it is: the texts the translation started from.
    std::unique_ptr<ui::Form> designed;
};

Tables& Table() {
    static Tables table;
    return table;
}

Tables& Made() {
    Tables& table = Table();
    if (!table.translated) {
        auto designed = ui::LoadDesign(DesignPath());
        auto made = ui::LoadDesign(DesignPath());
        TranslateDialog(*made);
        table.designed = std::move(designed);
        table.translated = std::move(made);
    }
    return table;
}

}  // namespace

std::string DesignPath() {
    const bool beam = RunningProgram().PrgName == kBeamWizard.PrgName;
    return sys::InstalledDataDir() + (beam ? "ui/frmTextsBeam.xml" : "ui/frmTexts.xml");
}

std::string Caption(std::string_view label) { return Made().translated->Item(label).Caption(); }

std::string NoteCaption(std::string_view label) {
    if (NoteLanguage::Current() == 0) return Caption(label);
    Made().designed->Item(label);  // core::UiError for a label the table lacks, as Caption
    return NoteLanguage::DesignCaption(DesignPath(), label);
}

std::string DesignedCaption(std::string_view label) { return Made().designed->Item(label).Caption(); }

void Install() {
    hostlink::Services().caption = [](std::string_view label) { return Caption(label); };
    hostlink::Services().noteCaption = [](std::string_view label) { return NoteCaption(label); };
}

void Reset() {
    Table() = {};
    NoteLanguage::Reset();
}

}  // namespace frmTexts
