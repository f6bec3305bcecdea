#pragma once

// The folder where a test program keeps what it writes for a person to look at (pictures of
// windows, views and dialogs): <name>/ in the test program's own build folder, which is also ctest's
// working folder for it. It does not depend on the folder the program was started in, so that a
// test program run by hand from the source tree writes nothing there.
#include <filesystem>
#include <string>

inline std::string TestOutputFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(ZORVAN_TEST_OUTPUT_DIR) / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

#ifdef QT_CORE_LIB
#include <QString>

// A picture file of the model view kept in model-view/ ("%1" in the name left for QString::arg).
inline QString ModelViewFile(const char* name) {
    return QString::fromStdString(TestOutputFolder("model-view")) + "/" + QString::fromUtf8(name);
}
#endif
