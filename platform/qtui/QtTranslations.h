#pragma once

#include <cstdint>

// Qt's own texts (the buttons of message boxes, the file dialogs' labels, the print dialog) in the
// host's interface language. Qt ships them in English; the distribution's translations of Qt
// (qt6-translations-l10n) hold the others.
namespace qtui {

// Puts Qt's own texts into the language of that number (33 or 1036 French; anything else
// English). Answers whether the language's translations were found and are now in use; where they
// are missing, Qt's texts stay English. Needs a QCoreApplication.
bool UseQtTranslations(int32_t language);

}  // namespace qtui
