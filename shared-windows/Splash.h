#pragma once

#include <QWidget>

class QLabel;

// The splash window shown during start-up. Loading it moves settings left in
// the older store into the settings store, then fills its captions.
class Splash : public QWidget {
    Q_OBJECT

public:
    explicit Splash(QWidget* parent = nullptr);

private:
    void load();

    QLabel* m_lblProductName;
    QLabel* m_lblCompanyProduct;
    QLabel* m_lblPlatform;
    QLabel* m_lblVersion;
};
