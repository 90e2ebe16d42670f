// A castle marker picShiro(k): an 11 × 11 box on the map that shows its blue
// background and, over it, the picture last drawn into it, until it is
// cleared. The picture is the core's pixel grid seen as a QImage, without a
// copy, so nothing is converted when the box repaints.
#pragma once

#include <QImage>
#include <QWidget>

#include "image/n6img.h"

namespace orvel::ui {

class MarkerBox : public QWidget {
    Q_OBJECT
public:
    explicit MarkerBox(QWidget* parent);

    // Draws `picture` at (0, 0), clipped to the box; the picture must outlive
    // the drawing (the session's picture lists live for the whole run).
    void Draw(const N6Picture& picture);
    // Back to the background colour alone.
    void Clear();
    // The pixels the box shows.
    QImage Shown() const;

signals:
    // A click (on the button's release, as the first press of a double click
    // is a click too), with the modifier keys the click carried.
    void clicked(Qt::KeyboardModifiers modifiers);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Paint(QPainter& painter) const;

    QImage picture_;
    bool pressed_ = false;
};

}  // namespace orvel::ui
