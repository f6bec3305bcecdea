#include "platform/qtui/QtTranslations.h"

#include "platform/host/model/HostTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace qtui {

namespace {

// The one translator of Qt's texts that the program installs; replaced when the language changes.
std::unique_ptr<QTranslator>& InstalledTranslator() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

}  // namespace

bool UseQtTranslations(int32_t language) {
    std::unique_ptr<QTranslator>& installed = InstalledTranslator();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    if (!host::IsFrenchLanguage(language)) return true;
    auto translator = std::make_unique<QTranslator>();
    // "qtbase_fr.qm" holds the texts of Qt's widgets (Oui, Non, Annuler ...).
    if (!translator->load(QLocale(QLocale::French, QLocale::France), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    QCoreApplication::installTranslator(translator.get());
    installed = std::move(translator);
    return true;
}

}  // namespace qtui
