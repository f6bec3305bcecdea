#include "platform/qtui/NoteText.h"

#include <QCoreApplication>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include "platform/qtui/NoteFont.h"
#include "platform/qtui/NoteTextFlow.h"

#include <algorithm>
#include <string>

namespace qtui {

DrawnPictures& Drawn() {
    static DrawnPictures pictures;
    // Pixmaps go with the application that made them.
    static const bool cleared = [] {
        qAddPostRoutine([] { Drawn().Clear(); });
        return true;
    }();
    (void)cleared;
    return pictures;
}

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QTextCharFormat CharFormat(const report::Run& run, const report::Paragraph& paragraph) {
    QTextCharFormat format;
    format.setFontFamilies({NoteFontFamily()});
    format.setFontPointSize(report::EffectivePointSize(run, paragraph));
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    return format;
}

Qt::Alignment Alignment(report::Align align) {
    switch (align) {
        case report::Align::Center: return Qt::AlignHCenter;
        case report::Align::Right: return Qt::AlignRight;
        case report::Align::Justify: return Qt::AlignJustify;
        case report::Align::Left: break;
    }
    return Qt::AlignLeft;
}

// The text from a place is a unit's symbol after "/ ": one to three letters ("m", "m²", "kN"),
// then no letter.
bool UnitSymbolAt(const QString& text, qsizetype from) {
    qsizetype end = from;
    while (end < text.size() && (text[end].isLetter() || text[end] == u'²' || text[end] == u'³')) ++end;
    return end > from && end - from <= 3 && text[from].isLetter();
}

// A unit stays whole on a line: Qt may break a line after the "/" of "kN/m²", and at any blank
// that is not a no-break space ("18 / m"). A word joiner (U+2060), which draws nothing and which a
// PDF's text does not hold, stands after a "/" between two words, and the blanks around a "/"
// before a unit's symbol become no-break spaces (U+00A0), which a PDF's text reads as blanks. A "/"
// between other words ("13,51 / 13,6", "Test / Dans") may still end a line.
QString KeepUnitsWhole(const QString& text) {
    constexpr char16_t kWordJoiner = 0x2060;
    constexpr char16_t kNoBreakSpace = 0x00A0;
    QString joined = text;
    for (qsizetype i = 1; i + 3 < text.size(); ++i) {
        const bool spacedSlash = text[i] == u' ' && text[i + 1] == u'/' && text[i + 2] == u' ' && !text[i - 1].isSpace();
        if (spacedSlash && UnitSymbolAt(text, i + 3)) joined[i] = joined[i + 2] = QChar(kNoBreakSpace);
    }
    QString result;
    result.reserve(joined.size() + 4);
    for (qsizetype i = 0; i < joined.size(); ++i) {
        result += joined[i];
        const bool slash = joined[i] == u'/' && i > 0 && i + 1 < joined.size() && !joined[i - 1].isSpace() && !joined[i + 1].isSpace();
        if (slash) result += QChar(kWordJoiner);
    }
    return result;
}

// Builds Qt's text document from the note, in one edit, so that Qt lays it out once when it is
// whole. A page break makes the next block start a page. For pages, the first block of a section
// that the composition starts on a new page is marked instead (kSectionStartProperty): the pages
// decide whether it starts one (NotePageFlow.h).
class TextBuilder {
public:
    TextBuilder(QTextDocument& text, bool forPages) : text_(text), forPages_(forPages), cursor_(&text) {}

    // The blocks from one to another.
    void Build(const std::vector<report::Block>& blocks, size_t from, size_t to) {
        cursor_.beginEditBlock();
        for (size_t i = from; i < to; ++i) {
            const report::Block& block = blocks[i];
            if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) {
                Paragraph(*paragraph);
            } else if (const auto* table = std::get_if<report::Table>(&block)) {
                Table(*table);
            } else if (const auto* picture = std::get_if<report::Picture>(&block)) {
                Picture(*picture);
            } else {
                breakBefore_ = true;
                sectionStart_ = std::get<report::PageBreak>(block).section;
            }
        }
        // A block's layout keeps the glyphs its text was shaped into when it is laid out (at the
        // end of the edit), so that drawing the pages does not shape every text again.
        if (forPages_) {
            for (QTextBlock block = text_.begin(); block.isValid(); block = block.next()) block.layout()->setCacheEnabled(true);
        }
        cursor_.endEditBlock();
    }

private:
    QTextBlockFormat BlockFormat(report::Align align) {
        QTextBlockFormat format;
        format.setAlignment(Alignment(align));
        format.setBottomMargin(4);
        if (breakBefore_) {
            if (sectionStart_ && forPages_) {
                format.setProperty(kSectionStartProperty, true);
            } else {
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            }
        }
        breakBefore_ = false;
        sectionStart_ = false;
        return format;
    }

    void NextBlock(const QTextBlockFormat& format) {
        if (first_) {
            cursor_.setBlockFormat(format);
            first_ = false;
        } else {
            cursor_.insertBlock(format);
        }
    }

    // On pages, units are kept whole on their lines.
    void Runs(QTextCursor& cursor, const report::Paragraph& paragraph) {
        for (const report::Run& run : paragraph.runs) {
            cursor.insertText(forPages_ ? KeepUnitsWhole(Q(run.text)) : Q(run.text), Format(run, paragraph));
        }
    }

    void Paragraph(const report::Paragraph& paragraph) {
        QTextBlockFormat format = BlockFormat(paragraph.align);
        if (paragraph.headingLevel > 0) {
            format.setHeadingLevel(paragraph.headingLevel);
            format.setTopMargin(8);
        }
        NextBlock(format);
        Runs(cursor_, paragraph);
    }

    // One Qt table per note table: its columns keep one width from the first row to the last, and
    // a table that runs over several pages repeats its header row at the top of each. Qt lays out
    // and paints such a table in time linear in its rows (it finds the rows of a page by a binary
    // search of their positions; BM_NoteLayoutAndPdf prints a 2,000-row table).
    void Table(const report::Table& table) {
        size_t columns = 0;
        for (const auto& row : table.rows) columns = std::max(columns, row.size());
        if (columns == 0) return;
        NextBlock(BlockFormat(report::Align::Left));
        QTextTableFormat format;
        format.setBorder(1);
        // On pages, the borders are drawn with the pages (NotePages::DrawTableBorders): Qt takes
        // the border's width into the layout but draws no edge of it.
        format.setBorderStyle(forPages_ ? QTextFrameFormat::BorderStyle_None : QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(false);
        format.setCellSpacing(0);
        format.setCellPadding(3);
        format.setMargin(0);
        format.setHeaderRowCount(table.header ? 1 : 0);
        QTextTable* qtable = cursor_.insertTable(static_cast<int>(table.rows.size()), static_cast<int>(columns), format);
        for (size_t r = 0; r < table.rows.size(); ++r) {
            for (size_t c = 0; c < table.rows[r].size(); ++c) {
                QTextCursor cell = qtable->cellAt(static_cast<int>(r), static_cast<int>(c)).firstCursorPosition();
                report::Paragraph paragraph = table.rows[r][c];
                // Each cell as its paragraph says: numbers to the right, names and words to the left.
                // On pages, a cell to the left keeps the cell's own format, which the layout
                // aligns to the left (the text's default).
                if (!forPages_ || paragraph.align != report::Align::Left) {
                    QTextBlockFormat cellFormat;
                    cellFormat.setAlignment(Alignment(paragraph.align));
                    cell.setBlockFormat(cellFormat);
                }
                if (table.header && r == 0) {
                    for (report::Run& run : paragraph.runs) run.bold = true;
                }
                Runs(cell, paragraph);
            }
        }
        cursor_.movePosition(QTextCursor::End);
    }

    void Picture(const report::Picture& picture) {
        // On pages, the picture is kept as the pixmap that Qt's layout and drawing ask for (its
        // size and its pixels), made once: kept as an image, it was made again at each ask. A
        // view drawn for this note gives its pixmap as it was drawn, once its drawing has ended:
        // the text is laid out meanwhile with a stand-in of one pixel (the layout asks for a
        // picture only to know that there is one: its size is the format's), which the pages
        // replace before they draw (TakeDrawings).
        std::optional<DrawnPictures::Drawing> drawn = forPages_ ? Drawn().Find(picture) : std::nullopt;
        QImage image;
        if (!drawn && !image.loadFromData(reinterpret_cast<const uchar*>(picture.Png().data()), static_cast<int>(picture.Png().size()), "PNG")) {
            report::Paragraph message = report::Placeholder("A picture of the note cannot be read");
            Paragraph(message);
            return;
        }
        NextBlock(BlockFormat(report::Align::Center));
        const QString name = QString("note-picture-%1").arg(++pictures_);
        if (drawn) {
            QPixmap standIn(1, 1);
            standIn.fill(Qt::white);
            text_.addResource(QTextDocument::ImageResource, QUrl(name), standIn);
            drawings_.emplace_back(name, std::move(*drawn));
        } else if (forPages_) {
            text_.addResource(QTextDocument::ImageResource, QUrl(name), QPixmap::fromImage(std::move(image)));
        } else {
            text_.addResource(QTextDocument::ImageResource, QUrl(name), image);
        }
        QTextImageFormat format;
        format.setName(name);
        // Qt's text layout sizes an image in pixels of 96 to the inch, whatever its paint device.
        constexpr double kLayoutPixelsPerPt = 96.0 / 72.0;
        format.setWidth(picture.widthPt * kLayoutPixelsPerPt);
        format.setHeight(picture.heightPt * kLayoutPixelsPerPt);
        cursor_.insertImage(format);
    }

    // The format of a run, made once for each style of the note's text.
    const QTextCharFormat& Format(const report::Run& run, const report::Paragraph& paragraph) {
        const Style style{report::EffectivePointSize(run, paragraph), run.bold, run.italic};
        for (const auto& [made, format] : formats_) {
            if (made == style) return format;
        }
        return formats_.emplace_back(style, CharFormat(run, paragraph)).second;
    }
    struct Style {
        double pointSize = 0;
        bool bold = false, italic = false;
        bool operator==(const Style&) const = default;
    };
    std::vector<std::pair<Style, QTextCharFormat>> formats_;

public:
    // The views drawn for the note that the text holds, by the names of their pictures in it.
    std::vector<std::pair<QString, DrawnPictures::Drawing>> TakeDrawings() { return std::move(drawings_); }

private:
    QTextDocument& text_;
    bool forPages_;
    QTextCursor cursor_;
    std::vector<std::pair<QString, DrawnPictures::Drawing>> drawings_;
    bool first_ = true;
    bool breakBefore_ = false;
    bool sectionStart_ = false;
    int pictures_ = 0;
};

}  // namespace

NoteDrawings BuildNoteText(QTextDocument& text, const std::vector<report::Block>& blocks, size_t from, size_t to, bool forPages) {
    TextBuilder builder(text, forPages);
    builder.Build(blocks, from, to);
    return builder.TakeDrawings();
}

}  // namespace qtui
