#pragma once

#include <QStringList>

#include "station/views/Chooser.h"

namespace station {

// "Select Employee": the punch window's employee entries (name padded to 60
// characters, then the id); a double-click opens that employee's history.
class EmployeeList : public Chooser {
    Q_OBJECT
public:
    explicit EmployeeList(QWidget* parent = nullptr);
    void setEntries(const QStringList& entries);
};

}  // namespace station
