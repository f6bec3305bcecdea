#include "platform/qtui/ControlView.h"

#include "platform/qtui/Colors.h"
#include "platform/qtui/FormView.h"
#include "platform/qtui/PointScale.h"

namespace qtui {

void ControlView::Follow(ui::Property property) {
    if (!Attached()) return;
    const ui::Control& control = Control();
    QWidget& widget = Widget();
    switch (property) {
        case ui::Property::Visible: widget.setVisible(control.Visible()); break;
        case ui::Property::Enabled: widget.setEnabled(control.Enabled()); break;
        case ui::Property::Position: FollowPosition(); break;
        case ui::Property::ControlTipText: widget.setToolTip(ToQString(control.ControlTipText())); break;
        case ui::Property::BackColor:
        case ui::Property::ForeColor:
        case ui::Property::BackStyle: FollowColors(); break;
        default: break;
    }
    FollowOwn(property);
    if (property == ui::Property::Repaint && Attached()) Widget().repaint();
}

void ControlView::FollowAll() {
    for (ui::Property property :
         {ui::Property::Position, ui::Property::ControlTipText, ui::Property::Enabled, ui::Property::BackColor,
          ui::Property::BorderStyle, ui::Property::Caption, ui::Property::Style, ui::Property::MultiSelect,
          ui::Property::ListWidth, ui::Property::Locked, ui::Property::List, ui::Property::Value,
          ui::Property::Selection, ui::Property::Picture, ui::Property::PictureSizeMode, ui::Property::SpinRange,
          ui::Property::Visible}) {
        Follow(property);
    }
}

void ControlView::FollowPosition() {
    const ui::Control& control = Control();
    Widget().setGeometry(Scale().ToPixels(control.Left(), control.Top(), control.Width(), control.Height()));
}

void ControlView::AfterInput() {
    if (!Attached()) return;  // the input ended the form's view
    ShowValue();
    Form().ShowFocus();
}

const PointScale& ControlView::Scale() const { return Form().Scale(); }

void ControlView::FollowColors() {
    QWidget& widget = Widget();
    if (!ownPaletteTaken_) {
        ownPalette_ = widget.palette();
        ownPaletteTaken_ = true;
    }
    const ui::Control& control = Control();
    QPalette palette = ownPalette_;
    const bool ownBack = control.BackColor() != ui::SystemColors::ButtonFace;
    if (ownBack) palette.setColor(widget.backgroundRole(), ToQColor(control.BackColor(), ownPalette_));
    if (control.ForeColor() != ui::SystemColors::ButtonText) {
        palette.setColor(widget.foregroundRole(), ToQColor(control.ForeColor(), ownPalette_));
    }
    widget.setPalette(palette);
    widget.setAutoFillBackground(AlwaysFillsBackground() || (ownBack && control.BackStyle() == ui::BackStyle::Opaque));
}

QString LiteralCaption(const std::string& text) { return ToQString(text).replace('&', QStringLiteral("&&")); }

}  // namespace qtui
