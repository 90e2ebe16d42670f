// A panel of one frame and one binding table laid out in a grid: the corps,
// treasure and court-rank panels. The castle and province panels lay their
// rows out by kind and are plain panels.
#pragma once

#include <QGridLayout>
#include <QGroupBox>

#include "panels/panel.h"

namespace orvel::ui {

class TablePanel : public Panel {
    Q_OBJECT
public:
    // The rows `columns` pairs a line, in table order.
    template <class T>
    TablePanel(PanelContext& context, QWidget* area, const char* frameName, const char* caption,
               const RecordSource<T>& source, Binder::Targets targets, std::vector<BindingRow> rows, int columns)
        : TablePanel(context, area, frameName, caption, source, std::move(targets), std::move(rows)) {
        binder_.LayOut(grid_, columns);
        KeepToTheTopLeft(grid_);
    }

    // The rows on the lines of the design's layout.
    template <class T>
    TablePanel(PanelContext& context, QWidget* area, const char* frameName, const char* caption,
               const RecordSource<T>& source, Binder::Targets targets, std::vector<BindingRow> rows,
               const Binder::Lines& lines)
        : TablePanel(context, area, frameName, caption, source, std::move(targets), std::move(rows)) {
        binder_.LayOutLines(grid_, lines);
        KeepToTheTopLeft(grid_);
    }

    Binder& binder() { return binder_; }

protected:
    QGroupBox* frame_;
    QGridLayout* grid_;
    Binder binder_;

private:
    template <class T>
    TablePanel(PanelContext& context, QWidget* area, const char* frameName, const char* caption,
               const RecordSource<T>& source, Binder::Targets targets, std::vector<BindingRow> rows)
        : Panel(context, area),
          frame_(AddFrame(frameName, caption)),
          grid_(new QGridLayout(frame_)),
          binder_(ctx.binder(), source, std::move(targets), std::move(rows), frame_) {}
};

}  // namespace orvel::ui
