#include "station/views/Chooser.h"

#include <QListWidget>

#include "platform/ui/Twips.h"
#include "platform/ui/Widgets.h"

namespace station {

using ui::twipsToPixels;

Chooser::Chooser(const QString& objectName, const QString& caption, int widthTwips, int heightTwips,
                 int listWidthTwips, int listHeightTwips, QWidget* parent)
    // Fixed border, no close box, no minimise or maximise button; a dialog
    // with an owner stays out of the task bar.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(objectName);
    setWindowTitle(caption);
    setFixedSize(ui::designSize(widthTwips, heightTwips));

    m_list1 = ui::named<QListWidget>(this, "List1");
    m_list1->setGeometry(0, 0, twipsToPixels(listWidthTwips), twipsToPixels(listHeightTwips));
    connect(m_list1, &QListWidget::itemDoubleClicked, this, &Chooser::on_List1_itemDoubleClicked);
}

void Chooser::on_List1_itemDoubleClicked(QListWidgetItem* item) {
    if (!item) return;
    m_chosen = true;
    m_choice = item->text();
    accept();
}

}  // namespace station
