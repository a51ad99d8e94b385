#pragma once

#include <QDialog>

class QLabel;

// The About window: product name, version and the configured company name.
class AboutBox : public QDialog {
    Q_OBJECT

public:
    explicit AboutBox(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;

private:
    void activate();

    QLabel* m_lblProductName;
    QLabel* m_lblcompanyname;
};
