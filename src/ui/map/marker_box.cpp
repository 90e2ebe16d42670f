#include "map/marker_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "image/territory_map.h"
#include "widgets/picture.h"

namespace orvel::ui {

MarkerBox::MarkerBox(QWidget* parent) : QWidget(parent) {
    // Not marked opaque although it paints every pixel: 214 opaque boxes
    // make the map's repaint cut each of them out of the region the picture
    // under them paints, which costs more than painting under them.
    setFixedSize(kMarkerSizePixels, kMarkerSizePixels);
}

void MarkerBox::Draw(const N6Picture& picture) {
    picture_ = OpaqueImage(picture);
    update();
}

void MarkerBox::Clear() {
    picture_ = QImage();
    update();
}

QImage MarkerBox::Shown() const {
    QImage shown(size(), QImage::Format_RGB32);
    QPainter painter(&shown);
    Paint(painter);
    return shown;
}

void MarkerBox::Paint(QPainter& painter) const {
    painter.fillRect(rect(), QColor::fromRgb(kMarkerBackground));
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
}

void MarkerBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter);
}

void MarkerBox::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void MarkerBox::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked(event->modifiers());
}

// The second press of a double click is no click of its own.
void MarkerBox::mouseDoubleClickEvent(QMouseEvent* event) {
    pressed_ = false;
    if (event->button() == Qt::LeftButton) emit doubleClicked();
}

}  // namespace orvel::ui
