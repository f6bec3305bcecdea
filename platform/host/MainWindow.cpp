#include "platform/host/MainWindow.h"

namespace host {

void MainWindow::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void MainWindow::SetMinimised(bool minimised) {
    minimised_ = minimised;
    if (minimised) maximised_ = false;
    Changed();
}

void MainWindow::ShowMaximised() {
    minimised_ = false;
    maximised_ = true;
    Changed();
}

void MainWindow::Activate() {
    ++activations_;
    Changed();
}

void MainWindow::SetShownState(bool minimised, bool maximised) {
    minimised_ = minimised;
    maximised_ = maximised && !minimised;
}

void MainWindow::Changed() const {
    if (changed_) changed_();
}

}  // namespace host
