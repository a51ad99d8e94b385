#pragma once

#include "platform/ui/Dialogs.h"

namespace ui {

// The real dialogs, used by the programs when no other provider is installed.
class QtDialogs : public DialogProvider {
public:
    Answer message(const MessageSpec& spec) override;
    std::optional<QString> input(const InputSpec& spec) override;
    std::optional<QString> openFile(const FileOpenSpec& spec) override;
    std::optional<QString> saveFile(const FileSaveSpec& spec) override;
    std::optional<QString> chooseFolder(const FolderSpec& spec) override;
    bool print(QPrinter& printer, const PrintSpec& spec) override;
    int runModal(QWidget& window) override;
};

// "Tarnwick|*.twk|" (description and pattern pairs, patterns separated by
// ";") as a Qt name filter list: "Tarnwick (*.twk)".
QStringList toQtFilters(const QString& filter);
// The system separates the lines of a message with "\r".
QString toDisplayText(const QString& text);

}  // namespace ui
