#pragma once

#include "station/PunchWindow.h"

class QLabel;
class QLineEdit;

namespace packaging {

// The packaging station's punch window: at Punch Out the first cuts
// (TxtUnits) and the second cuts (TxtSeconds).
class Punchin : public PunchWindow {
    Q_OBJECT
public:
    explicit Punchin(MainForm& main, QWidget* parent = nullptr);

    void clear() override;

protected:
    bool proposesPunchOut() const override { return true; }
    QStringList jobHistoryEntries() const override { return jobEntries(); }
    void setProgramPunchOutControls(bool punchOut) override;
    bool asksStationNumberFor(const QString& oldestStationType) const override;
    QString unitsLabel() const override { return "Number of first cuts"; }
    bool checkPunchOutBoxes() override;
    void onAccept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_lblSeconds = nullptr;
    QLineEdit* m_txtSeconds = nullptr;
};

}  // namespace packaging
