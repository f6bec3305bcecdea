#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QWheelEvent>

#include "platform/qtui/ControlViews.h"
#include "platform/qtui/FormView.h"
#include "platform/ui/UserInput.h"

namespace qtui::views {

namespace {

class FrameView final : public QGroupBox, public ControlView {
public:
    FrameView(FormView& form, ui::Frame& frame, QWidget& parent) : QGroupBox(&parent), ControlView(form, frame) {}
    QWidget& Widget() override { return *this; }

protected:
    void FollowOwn(ui::Property property) override {
        if (property == ui::Property::Caption) setTitle(LiteralCaption(Control().Caption()));
    }
};

class MultiPageView;

// Tabs that ask the tree for the page: a tab changes only when the multi-page's value does.
class PageTabs final : public QTabBar {
public:
    PageTabs(MultiPageView& owner, QWidget& parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent*) override {}
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
    void focusInEvent(QFocusEvent* event) override;

private:
    MultiPageView& owner_;
};

class MultiPageView final : public QWidget, public ControlView {
public:
    MultiPageView(FormView& form, ui::MultiPage& multiPage, QWidget& parent)
        : QWidget(&parent), ControlView(form, multiPage), multiPage_(multiPage), tabs_(*this, *this), area_(this) {
        setFocusProxy(&tabs_);
    }

    QWidget& Widget() override { return *this; }
    QWidget& ChildArea() override { return area_; }
    QWidget& FocusWidget() override { return tabs_; }

    ui::MultiPage& MultiPage() const { return multiPage_; }

    // A click on a tab, or the keyboard's step to the next or previous page.
    void ChoosePage(int index) {
        Deliver([&] {
            if (index >= 0 && index < multiPage_.Pages().Count()) ui::UserInput::ChoosePage(multiPage_, index);
        });
    }
    void Step(int direction) {
        const int count = multiPage_.Pages().Count();
        for (int index = multiPage_.ShownIndex() + direction; index >= 0 && index < count; index += direction) {
            const ui::Page& page = multiPage_.Pages().Item(index);
            if (page.Visible() && page.Enabled()) return ChoosePage(index);
        }
    }

    // The tabs and the page shown as the tree has them.
    void ShowPages() {
        if (!Attached()) return;
        const ui::PageCollection pages = multiPage_.Pages();
        const QSignalBlocker blocker(tabs_);
        while (tabs_.count() > pages.Count()) tabs_.removeTab(tabs_.count() - 1);
        while (tabs_.count() < pages.Count()) tabs_.addTab(QString());
        for (int i = 0; i < pages.Count(); ++i) {
            const ui::Page& page = pages.Item(i);
            tabs_.setTabText(i, LiteralCaption(page.Caption()));
            tabs_.setTabToolTip(i, ToQString(page.ControlTipText()));
            tabs_.setTabVisible(i, page.Visible());
            tabs_.setTabEnabled(i, page.Enabled());
            if (QWidget* widget = Form().WidgetOf(page)) {
                widget->setGeometry(area_.contentsRect());
                widget->setVisible(i == multiPage_.ShownIndex() && page.Visible());
            }
        }
        if (multiPage_.ShownIndex() >= 0) tabs_.setCurrentIndex(multiPage_.ShownIndex());
    }

protected:
    void FollowOwn(ui::Property property) override {
        switch (property) {
            case ui::Property::Style:
                tabs_.setVisible(multiPage_.Style() != ui::MultiPageStyle::None);
                tabs_.setDrawBase(multiPage_.Style() == ui::MultiPageStyle::Tabs);
                tabs_.setDocumentMode(multiPage_.Style() == ui::MultiPageStyle::Buttons);
                area_.setFrameShape(multiPage_.Style() == ui::MultiPageStyle::Tabs ? QFrame::StyledPanel : QFrame::NoFrame);
                layOut();
                break;
            case ui::Property::List:
                addMissingPages();
                ShowPages();
                break;
            case ui::Property::Value: ShowPages(); break;
            default: break;
        }
    }

    void resizeEvent(QResizeEvent*) override { layOut(); }

private:
    void layOut() {
        const int tabHeight = multiPage_.Style() == ui::MultiPageStyle::None ? 0 : tabs_.sizeHint().height();
        tabs_.setGeometry(0, 0, width(), tabHeight);
        area_.setGeometry(0, tabHeight, width(), std::max(0, height() - tabHeight));
        ShowPages();
    }

    void addMissingPages() {
        const ui::PageCollection pages = multiPage_.Pages();
        for (int i = 0; i < pages.Count(); ++i) {
            if (!Form().WidgetOf(pages.Item(i))) Form().AddPage(pages.Item(i), area_);
        }
    }

    ui::MultiPage& multiPage_;
    PageTabs tabs_;
    QFrame area_;
};

PageTabs::PageTabs(MultiPageView& owner, QWidget& parent) : QTabBar(&parent), owner_(owner) {
    setFocusPolicy(Qt::TabFocus);
    setExpanding(false);
}

void PageTabs::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) owner_.ChoosePage(tabAt(event->position().toPoint()));
}

void PageTabs::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: owner_.Step(-1); break;
        case Qt::Key_Right: owner_.Step(1); break;
        default: event->ignore(); break;
    }
}

void PageTabs::focusInEvent(QFocusEvent* event) {
    QTabBar::focusInEvent(event);
    if (owner_.Attached()) owner_.Form().UserFocused(owner_.MultiPage());
}

// A page: the area under the tabs that holds the page's controls while its multi-page shows it.
class PageView final : public QWidget, public ControlView {
public:
    PageView(FormView& form, ui::Page& page, QWidget& parent) : QWidget(&parent), ControlView(form, page), page_(page) {}
    QWidget& Widget() override { return *this; }

protected:
    // The multi-page places its pages and shows their tabs.
    void FollowPosition() override {}
    void FollowOwn(ui::Property property) override {
        switch (property) {
            case ui::Property::Caption:
            case ui::Property::Visible:
            case ui::Property::Enabled:
            case ui::Property::ControlTipText:
                if (auto* owner = dynamic_cast<MultiPageView*>(Form().WidgetOf(page_.Owner()))) owner->ShowPages();
                break;
            default: break;
        }
    }

private:
    ui::Page& page_;
};

}  // namespace

ControlView* MakeFrame(FormView& form, ui::Frame& frame, QWidget& parent) { return new FrameView(form, frame, parent); }

ControlView* MakeMultiPage(FormView& form, ui::MultiPage& multiPage, QWidget& parent) {
    return new MultiPageView(form, multiPage, parent);
}

ControlView* MakePage(FormView& form, ui::Page& page, QWidget& parent) { return new PageView(form, page, parent); }

}  // namespace qtui::views
