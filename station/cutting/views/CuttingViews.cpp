#include "station/cutting/views/CuttingViews.h"

#include "station/MainForm.h"
#include "station/cutting/views/CutHis.h"
#include "station/cutting/views/CutInfo.h"
#include "station/cutting/views/CutList.h"
#include "station/cutting/views/MatList.h"
#include "station/views/ChildWindows.h"

namespace cutting {

void openMaterialInformation(MainForm& main, QAbstractButton* cmdCuttinginfo) {
    MatList chooser(&main);
    views::openThroughChooser(
        main, cmdCuttinginfo, chooser, [&chooser] { chooser.load(); },
        [&main](const QString& choice) {
            auto* window = new CutInfo(main);
            window->job = choice;
            return window;
        });
}

void openCuttingHistory(MainForm& main, QAbstractButton* cmdCuttinghis) {
    CutList chooser(&main);
    views::openThroughChooser(
        main, cmdCuttinghis, chooser, [&chooser] { chooser.load(); },
        [&main](const QString& choice) {
            auto* window = new CutHis(main);
            window->job = choice;
            return window;
        });
}

}  // namespace cutting
