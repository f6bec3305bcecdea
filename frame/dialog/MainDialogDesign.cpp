#include "frame/dialog/MainDialogDesign.h"

#include "platform/sys/Folders.h"
#include "platform/ui/DesignLoader.h"

namespace MainDialogDesign {

std::string Path() { return sys::InstalledDataDir() + "ui/frmMain.xml"; }

std::unique_ptr<ui::Form> Load() { return ui::LoadDesign(Path()); }

}  // namespace MainDialogDesign
