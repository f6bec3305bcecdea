// The main of every test program but those that show Qt's widgets (cmake/QtTestMain.cpp, whose
// QApplication does the same): the C library's locale is taken from the environment, as the
// wizards' toolkit takes it, so that a run under a French locale shows any reader or writer that
// depends on it; the host's language is English whatever the locale's messages (EnglishMessages.h).
#include "EnglishMessages.h"

#include <gtest/gtest.h>

#include <clocale>

int main(int argc, char** argv) {
    KeepTheLocaleWithEnglishMessages();
    std::setlocale(LC_ALL, "");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
