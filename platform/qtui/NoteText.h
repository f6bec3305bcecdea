#pragma once

// What the note's text and its pages share inside the Qt view: the views drawn for notes, and the
// building of Qt's text document from a note's blocks.

#include <QImage>
#include <QPixmap>
#include <QString>

#include <future>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/report/Document.h"

class QTextDocument;

namespace qtui {

// The pictures of the views drawn last, each with the picture the note holds for it. A view is
// drawn on a thread of its own while the note is laid out; the pages take its pixmap from here
// when they are drawn, made once, instead of unpacking a PNG (unpacking it and making the pixmap
// took a tenth of a note's printing), so that a picture drawn for printing is never packed. A
// drawing is found for a copy of its own picture only, so that a note never shows another's; a
// few are kept, one for each note of a "Print all", without keeping their pictures.
class DrawnPictures {
    struct Kept {
        std::weak_ptr<const void> picture;
        std::shared_future<QImage> drawing;
        QPixmap pixmap;
    };

public:
    void Keep(const report::Picture& picture, std::shared_future<QImage> drawing) {
        if (kept_.size() == kKept) kept_.erase(kept_.begin());
        kept_.push_back(std::make_shared<Kept>(Kept{picture.Identity(), std::move(drawing), {}}));
    }
    void Clear() { kept_.clear(); }
    // The drawing of a picture: its pixmap, made when first asked for (on the thread that paints
    // the pages, which pixmaps belong to), waits for the drawing to end.
    class Drawing {
    public:
        explicit Drawing(std::shared_ptr<Kept> kept) : kept_(std::move(kept)) {}
        QPixmap Pixmap() const {
            if (kept_->pixmap.isNull()) kept_->pixmap = QPixmap::fromImage(kept_->drawing.get());
            return kept_->pixmap;
        }

    private:
        std::shared_ptr<Kept> kept_;
    };
    std::optional<Drawing> Find(const report::Picture& picture) const {
        const std::weak_ptr<const void> identity = picture.Identity();
        if (identity.expired()) return std::nullopt;
        for (const auto& kept : kept_) {
            if (!kept->picture.owner_before(identity) && !identity.owner_before(kept->picture)) return Drawing(kept);
        }
        return std::nullopt;
    }

private:
    static constexpr size_t kKept = 3;
    std::vector<std::shared_ptr<Kept>> kept_;
};

// The pictures of the views drawn last, for the whole program (emptied with the application).
DrawnPictures& Drawn();

// The views drawn for a note that a text holds, by the names of their pictures in it.
using NoteDrawings = std::vector<std::pair<QString, DrawnPictures::Drawing>>;

// Builds Qt's text document from the note's blocks from one to another, in one edit, so that Qt
// lays it out once when it is whole; for pages, the text is made to be laid out and painted on
// pages (NoteText.cpp). Answers the views drawn for the note that the text holds: on pages it
// holds a stand-in for each until the drawings end, which the pages replace before they draw.
NoteDrawings BuildNoteText(QTextDocument& text, const std::vector<report::Block>& blocks, size_t from, size_t to, bool forPages);

}  // namespace qtui
