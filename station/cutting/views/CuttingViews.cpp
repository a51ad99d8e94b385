/*
 * Opens the two cutting grid views from their buttons, each through a modal job chooser. The
 * double-clicked entry's text becomes the grid window's job. The chooser lives on the stack for
 * this call only, while make builds the grid window on the heap.
 */
#include "station/cutting/views/CuttingViews.h"

#include "station/StationHost.h"
#include "station/cutting/views/CutHis.h"
#include "station/cutting/views/CutInfo.h"
#include "station/cutting/views/CutList.h"
#include "station/cutting/views/MatList.h"
#include "station/views/ViewWindows.h"

namespace cutting {

void openMaterialInformation(station::StationHost& host, QAbstractButton* cmdCuttinginfo) {
    MatList chooser(host.hostWidget());
    station::openThroughChooser(
        host, cmdCuttinginfo, chooser, [&chooser] { chooser.load(); },
        [&host](const QString& choice) {
            // Built only after a choice, with no parent; the chooser's text becomes the job before
            // load runs.
            auto* window = new CutInfo(host);
            window->job = choice;
            return window;
        });
}

void openCuttingHistory(station::StationHost& host, QAbstractButton* cmdCuttinghis) {
    CutList chooser(host.hostWidget());
    station::openThroughChooser(
        host, cmdCuttinghis, chooser, [&chooser] { chooser.load(); },
        [&host](const QString& choice) {
            auto* window = new CutHis(host);
            window->job = choice;
            return window;
        });
}

}  // namespace cutting
