#pragma once

#include <vector>

#include <QString>

#include "station/ConfirmWindow.h"

namespace cutting {

// The cutting station's confirmation "Confirm": shows the punch that the
// punch window prepared and writes it, with its material-use lines, on Ok.
class CuttingConfirm : public station::ConfirmWindow {
    Q_OBJECT
public:
    CuttingConfirm(station::PunchWindow& punchWindow, QWidget* owner);

    std::vector<QString> material;
    std::vector<float> unitply;
    std::vector<float> inchply;
    std::vector<float> totalsply;
    std::vector<float> totalunit;

protected:
    QString unitsText() const override;
    station::SaveResult save() override;
};

}  // namespace cutting
