// The main of the test programs that show Qt's widgets (zorvan_library(... QT_TESTS)): they need
// one QApplication for the whole run, on the offscreen platform unless the environment names
// another; the host's language is English whatever the locale's messages (EnglishMessages.h),
// before QApplication takes the locale from the environment.
#include "EnglishMessages.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    KeepTheLocaleWithEnglishMessages();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
