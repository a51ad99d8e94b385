#pragma once

class QAbstractButton;

namespace station {
class StationHost;
}

// The cutting punch window's view buttons. Each disables its button, shows
// its job chooser modally and, for the job double-clicked, the grid window,
// which enables the button again when it closes. A chooser left without a
// choice enables the button at once.
namespace cutting {

// "Material Information" (CmdCuttinginfo): MatList, then CutInfo.
void openMaterialInformation(station::StationHost& host, QAbstractButton* cmdCuttinginfo);

// "Cutting History" (CmdCuttinghis): CutList, then CutHis.
void openCuttingHistory(station::StationHost& host, QAbstractButton* cmdCuttinghis);

}  // namespace cutting
