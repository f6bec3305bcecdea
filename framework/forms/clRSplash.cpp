#include "framework/forms/clRSplash.h"

#include "framework/forms/clRLang.h"

#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"

#include <exception>

clRSplash::clRSplash() {
    try {
        auto texts = ui::LoadDesign(sys::InstalledDataDir() + "ui/frmSplash.xml");
        TranslateDialog(*texts);
        ui::Services::Splash().Show(texts->Caption(), texts->Item("Label1").Caption());
        shown_ = true;
    } catch (const std::exception&) {
    }
}

clRSplash::~clRSplash() {
    if (!shown_) return;
    try {
        ui::Services::Splash().Close();
    } catch (const std::exception&) {
    }
}
