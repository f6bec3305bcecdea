#pragma once

#include "cmake/TestOutput.h"
#include <QWidget>

#include <string>

// Keeps a picture of the window as folder/name.png in the test program's build folder, for a person to look at;
// answers whether it was written.
inline bool SaveShot(QWidget& window, const std::string& folder, const std::string& name) {
    const QString path = QString::fromStdString(TestOutputFolder(folder));
    return window.grab().save(path + "/" + QString::fromStdString(name) + ".png");
}
