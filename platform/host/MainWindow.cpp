#include "platform/host/MainWindow.h"

namespace host {

void MainWindow::SetMinimised(bool minimised) {
    minimised_ = minimised;
    if (minimised) maximised_ = false;
}

void MainWindow::ShowMaximised() {
    minimised_ = false;
    maximised_ = true;
}

}  // namespace host
