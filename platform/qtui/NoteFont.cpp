#include "platform/qtui/NoteFont.h"

#include <QFontDatabase>

#include "platform/report/Document.h"

namespace qtui {

namespace {

QString LoadNoteFontFiles() {
    for (const QString& file : NoteFontFiles()) QFontDatabase::addApplicationFont(file);
    return QString::fromUtf8(report::kNoteFontFamily);
}

}  // namespace

QStringList NoteFontFiles() {
    const QString folder = QStringLiteral(ZORVAN_NOTE_FONT_DIR "/");
    QStringList files;
    for (const char* style : {"Regular", "Bold", "Italic", "BoldItalic"}) {
        files << folder + "LiberationSans-" + style + ".ttf";
    }
    return files;
}

QString NoteFontFamily() {
    static const QString family = LoadNoteFontFiles();
    return family;
}

QFont NoteFont(double pointSize) {
    QFont font(NoteFontFamily());
    font.setPointSizeF(pointSize);
    return font;
}

}  // namespace qtui
