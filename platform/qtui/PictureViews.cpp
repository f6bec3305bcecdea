#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qtui/Colors.h"
#include "platform/qtui/ControlViews.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/PictureImage.h"
#include "platform/qtui/PointScale.h"
#include "platform/ui/UserInput.h"

namespace qtui::views {

namespace {

int16_t buttonsOf(Qt::MouseButtons buttons) {
    return static_cast<int16_t>(((buttons & Qt::LeftButton) ? 1 : 0) | ((buttons & Qt::RightButton) ? 2 : 0) |
                                ((buttons & Qt::MiddleButton) ? 4 : 0));
}

int16_t shiftOf(Qt::KeyboardModifiers modifiers) {
    return static_cast<int16_t>(((modifiers & Qt::ShiftModifier) ? 1 : 0) | ((modifiers & Qt::ControlModifier) ? 2 : 0) |
                                ((modifiers & Qt::AltModifier) ? 4 : 0));
}

// The mouse over a label or a picture: MouseDown, MouseMove (with the buttons held) and a click
// that ends over the control, positions in points.
class MouseEvents {
public:
    explicit MouseEvents(ControlView& view) : view_(view) {}

    void Press(const QMouseEvent& event) {
        const QPointF at = points(event);
        send([&] {
            ui::UserInput::MouseDown(view_.Control(), buttonsOf(event.button()), shiftOf(event.modifiers()),
                                     static_cast<float>(at.x()), static_cast<float>(at.y()));
        });
    }
    void Move(const QMouseEvent& event) {
        const QPointF at = points(event);
        send([&] {
            ui::UserInput::MouseMove(view_.Control(), buttonsOf(event.buttons()), shiftOf(event.modifiers()),
                                     static_cast<float>(at.x()), static_cast<float>(at.y()));
        });
    }
    void Release(const QMouseEvent& event, const QWidget& widget) {
        if (event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint())) {
            send([&] { ui::UserInput::Click(view_.Control()); });
        }
    }
    void DoubleClick() {
        send([&] { ui::UserInput::DoubleClick(view_.Control()); });
    }

private:
    QPointF points(const QMouseEvent& event) const {
        const PointScale& scale = view_.Form().Scale();
        return QPointF(scale.ToPoints(event.position().x()), scale.ToPoints(event.position().y()));
    }
    template <class Input>
    void send(Input input) {
        if (!view_.Attached()) return;
        input();
        if (view_.Attached()) view_.Form().ShowFocus();
    }

    ControlView& view_;
};

class LabelView final : public QLabel, public ControlView {
public:
    LabelView(FormView& form, ui::Label& label, QWidget& parent) : QLabel(&parent), ControlView(form, label), mouse_(*this) {
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setMouseTracking(true);
    }
    QWidget& Widget() override { return *this; }

protected:
    void FollowOwn(ui::Property property) override {
        switch (property) {
            case ui::Property::Caption:
            case ui::Property::Picture: showContent(); break;
            case ui::Property::BorderStyle:
                setFrameStyle(Control().BorderStyle() == ui::BorderStyle::Single ? QFrame::Box | QFrame::Plain
                                                                                 : QFrame::NoFrame);
                break;
            default: break;
        }
    }
    void mousePressEvent(QMouseEvent* event) override { mouse_.Press(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { mouse_.Move(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { mouse_.Release(*event, *this); }
    void mouseDoubleClickEvent(QMouseEvent*) override { mouse_.DoubleClick(); }

private:
    // A picture when the label has one, its caption otherwise.
    void showContent() {
        const ui::Picture& picture = Control().Picture();
        if (picture.IsEmpty()) {
            setText(ToQString(Control().Caption()));
            return;
        }
        const double pixelsPerPicturePixel = 0.75 * Scale().PixelsPerPoint();
        const QImage image = ToQImage(picture);
        setPixmap(QPixmap::fromImage(image.scaled(qRound(image.width() * pixelsPerPicturePixel),
                                                  qRound(image.height() * pixelsPerPicturePixel))));
    }

    MouseEvents mouse_;
};

// An image control: its picture at its own size or stretched, the drawing over it, the back
// colour behind its transparent pixels.
class ImageView final : public QWidget, public ControlView {
public:
    ImageView(FormView& form, ui::Image& image, QWidget& parent)
        : QWidget(&parent), ControlView(form, image), image_(image), mouse_(*this) {
        setMouseTracking(true);
    }
    QWidget& Widget() override { return *this; }

protected:
    void FollowOwn(ui::Property property) override {
        switch (property) {
            case ui::Property::Picture:
            case ui::Property::Drawing:
                // A drawing comes run by run: the picture is made again once, when it is painted.
                shownIsOld_ = true;
                update();
                break;
            case ui::Property::PictureSizeMode:
            case ui::Property::BorderStyle:
            case ui::Property::BackColor:
            case ui::Property::BackStyle: update(); break;
            default: break;
        }
    }

    void paintEvent(QPaintEvent*) override {
        if (!Attached()) return;
        if (shownIsOld_) {
            shown_ = ShownImage(image_);
            shownIsOld_ = false;
        }
        QPainter painter(this);
        if (image_.BackStyle() == ui::BackStyle::Opaque) painter.fillRect(rect(), ToQColor(image_.BackColor(), palette()));
        if (!shown_.isNull()) {
            if (image_.PictureSizeMode() == ui::PictureSizeMode::Stretch) {
                painter.drawImage(QRectF(rect()), shown_);
            } else {
                const double size = 0.75 * Scale().PixelsPerPoint();
                painter.drawImage(QRectF(0, 0, shown_.width() * size, shown_.height() * size), shown_);
            }
        }
        if (image_.BorderStyle() == ui::BorderStyle::Single) {
            painter.setPen(ToQColor(ui::SystemColors::WindowText, palette()));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    void mousePressEvent(QMouseEvent* event) override { mouse_.Press(*event); }
    void mouseMoveEvent(QMouseEvent* event) override { mouse_.Move(*event); }
    void mouseReleaseEvent(QMouseEvent* event) override { mouse_.Release(*event, *this); }
    void mouseDoubleClickEvent(QMouseEvent*) override { mouse_.DoubleClick(); }

private:
    ui::Image& image_;
    MouseEvents mouse_;
    QImage shown_;
    bool shownIsOld_ = true;
};

}  // namespace

ControlView* MakeLabel(FormView& form, ui::Label& label, QWidget& parent) { return new LabelView(form, label, parent); }

ControlView* MakeImage(FormView& form, ui::Image& image, QWidget& parent) { return new ImageView(form, image, parent); }

}  // namespace qtui::views
