#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace qtui {

// The note's font, the same on every machine: Liberation Sans (report::kNoteFontFamily), which has
// Arial's metrics, loaded from the files of the Debian package that scripts/deps.sh installs
// (fonts-liberation2, folder ZORVAN_NOTE_FONT_DIR) rather than asked of the machine's font
// configuration. That one answers "Arial" with whatever else is installed (DejaVu Sans on a bare
// machine, Nimbus Sans where ghostscript's fonts are), and the note's page breaks would follow.

// The font files, regular, bold, italic and bold italic.
QStringList NoteFontFiles();

// Loads the files into the application's fonts on the first call (a QGuiApplication must exist)
// and answers the family they hold. Where a file cannot be loaded the family is still named, and
// the machine's font configuration answers for it as it can.
QString NoteFontFamily();

// The note's font at a size in points.
QFont NoteFont(double pointSize);

}  // namespace qtui
