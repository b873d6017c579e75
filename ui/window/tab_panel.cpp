#include "ui/window/tab_panel.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

namespace {

constexpr int kTabHeight = 20;

}  // namespace

TTabPanel::TTabPanel(const QString& tabText, QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)) {
    // The panel keeps the face colour when the window turns red or yellow.
    QPalette face = palette();
    face.setColor(QPalette::Window, face.color(QPalette::Button));
    setPalette(face);
    setAutoFillBackground(true);

    tabs_->setDrawBase(false);
    tabs_->addTab(tabText);
    tabs_->setGeometry(2, 0, tabs_->sizeHint().width(), kTabHeight);
}

void TTabPanel::paintEvent(QPaintEvent*) {
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = rect().adjusted(0, kTabHeight - 2, 0, 0);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = tabs_->size();
    frame.tabBarRect = tabs_->geometry();
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
}
