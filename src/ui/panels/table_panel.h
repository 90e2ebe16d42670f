// A panel of one frame and one binding table laid out in a grid: the corps,
// castle, province, treasure and court-rank panels.
#pragma once

#include <QGridLayout>
#include <QGroupBox>

#include "panels/panel.h"

namespace orvel::ui {

class TablePanel : public Panel {
    Q_OBJECT
public:
    template <class T>
    TablePanel(PanelContext& context, QWidget* area, const char* frameName, const char* caption,
               const RecordSource<T>& source, Binder::Targets targets, std::vector<BindingRow> rows, int columns)
        : Panel(context, area),
          frame_(AddFrame(frameName, caption)),
          grid_(new QGridLayout(frame_)),
          binder_(ctx.binder(), source, std::move(targets), std::move(rows), frame_) {
        binder_.LayOut(grid_, columns);
        KeepToTheTopLeft(grid_);
    }

    Binder& binder() { return binder_; }

protected:
    QGroupBox* frame_;
    QGridLayout* grid_;
    Binder binder_;
};

}  // namespace orvel::ui
