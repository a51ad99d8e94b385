#pragma once

#include "station/PunchWindow.h"

class QLabel;
class QLineEdit;

namespace packaging {

// The packaging station's punch window "Punchin": at Punch Out the first
// cuts (TxtUnits) and the second cuts (TxtSeconds).
class PackagingPunchin : public station::PunchWindow {
    Q_OBJECT
public:
    explicit PackagingPunchin(station::StationHost& host, QWidget* parent = nullptr);

    void clear() override;

protected:
    bool proposesPunchOut() const override { return true; }
    QStringList jobHistoryEntries() const override { return jobEntries(); }
    void setProgramPunchOutControls(bool punchOut) override;
    bool asksStationNumberFor(const QString& oldestStationType) const override;
    QString unitsLabel() const override { return "Number of first cuts"; }
    bool checkPunchOutBoxes() override;
    void on_CmdAccept_clicked() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_lblSeconds = nullptr;
    QLineEdit* m_txtSeconds = nullptr;
};

}  // namespace packaging
