#pragma once

#include "station/views/GridWindow.h"

namespace station {

// The punch history of one employee or one job, newest first.
class PunchHistory : public GridWindow {
    Q_OBJECT
public:
    struct Kind {
        QString keyField;      // the selection field: FEMPLOYEE or FJOB
        QString firstField;    // the first column's field
        QString firstHeading;  // with its alignment mark
        int firstWidth = 0;    // twips
    };

    PunchHistory(StationHost& host, const Design& design, const Kind& kind,
                 QWidget* parent = nullptr);

protected:
    // Reads and shows the punches whose key field equals `key`.
    void loadFor(const QString& key);

private:
    Kind m_kind;
};

}  // namespace station
