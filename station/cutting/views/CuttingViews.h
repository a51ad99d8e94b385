#pragma once

class MainForm;
class QAbstractButton;

// The cutting punch window's view buttons. Each disables its button, shows
// its job chooser modally and, for the job double-clicked, the grid window,
// which enables the button again when it closes. A chooser left without a
// choice enables the button at once.
namespace cutting {

// "Material Information" (CmdCuttinginfo): MatList, then CutInfo.
void openMaterialInformation(MainForm& main, QAbstractButton* cmdCuttinginfo);

// "Cutting History" (CmdCuttinghis): CutList, then CutHis.
void openCuttingHistory(MainForm& main, QAbstractButton* cmdCuttinghis);

}  // namespace cutting
