#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "supervisor/reporting/ReportDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace supervisor {

class OfficeHost;

// The design the four bill-of-materials document dialogs share (the project
// order, cut sheet, strip cut sheet and complete bill of materials): a job
// number or inventory id in cmbJob, the free texts of the document's head,
// the colour list (lstColor and lstUnits, filled by Add and Delete; Add
// takes units from 1 to kMaxColorUnits only) with the order quantity less
// the units entered (LblUnits), and Print, which asks
// whether to go on when the colours do not add up, makes colorUnits from the
// list and prints the dialog's documents with the texts as typed. A report
// dialog: Print ("CmdPrint") hides it, asks for the printer where it prints
// on paper, runs the documents and closes it; Cancel ("CmdCancel").
class BillDocumentDialog : public ReportDialog {
    Q_OBJECT

public:
    // Where the dialogs differ.
    struct Design {
        const char* objectName;
        const char* caption;
        bool poAndSpecial = true;   // "Customer PO #" and "Special Instructions"
        bool totalOrder = false;    // "Total Order" (txtTotal)
        bool printToScreen = true;  // the frame "Print to"; without it, the printer
        bool listsEnabled = false;  // the lists as the dialog opens, before the jobs
        bool focusColorAfterAdd = false;
        bool modal = true;  // false: shown modeless where it is not run modal
    };

    BillDocumentDialog(OfficeHost& host, const Design& design);

    // Reads the job numbers into cmbJob; finding any, the lists are disabled
    // until the first Add. With none it says so and opens all the same.
    void load() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Before the colour question: false ends the Print.
    virtual bool mayPrint() { return true; }
    // After the job check: the dialog's documents, with the inputs as they
    // are now; an empty Run after a check of the dialog's own refused them.
    virtual Run documents() = 0;

    // The inputs as typed: the job text untrimmed.
    QString job() const;
    bool byJob() const;
    QString customer() const;
    QString po() const;
    QString descript() const;
    QString special() const;
    QLineEdit* txtTotal() const { return m_txtTotal; }

private:
    void on_cmbJob_left();
    void on_cmdAdd_clicked();
    void on_cmdDel_clicked();
    void on_list_rowClicked(int row);
    // Print: the questions and checks, colorUnits made, the documents.
    Run reportToPrint() override;

    bool colorQuestionDue() const;
    void setListsEnabled(bool enabled);
    // LblUnits less (or plus) the units of an entry, when LblUnits reads as
    // a 16-bit whole number and the result stays one.
    void countUnits(int sign, const QString& units);
    QStringList column(const QListWidget* list) const;

    Design m_design;
    bool m_listsEnabled = false;  // an entry was added (or the design opens so)

    QRadioButton* m_optJob;
    QComboBox* m_cmbJob;
    QLineEdit* m_txtCustomer;
    QLineEdit* m_txtPO = nullptr;
    QLineEdit* m_txtDescript;
    QLineEdit* m_txtSpecial = nullptr;
    QLineEdit* m_txtTotal = nullptr;
    QLineEdit* m_txtcolor;
    QLineEdit* m_txtunit;
    QPushButton* m_cmdAdd;
    QPushButton* m_cmdDel;
    QListWidget* m_lstColor;
    QListWidget* m_lstUnits;
    QLabel* m_lblUnits;
};

// LblUnits after an entry of `units` is added (sign -1) or deleted (+1): both
// read as 16-bit whole numbers (halves to even), the result written with a
// blank before it when it is not negative (" 70", "-10"). Nothing when a text
// is not such a number or the result leaves the 16-bit range.
std::optional<QString> unitsLeft(const QString& lblUnits, const QString& units, int sign);

}  // namespace supervisor
