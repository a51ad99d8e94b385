#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

#include "tests/support/LocaleScope.h"
#include "tests/support/station/StationFixture.h"

class QAbstractButton;
class QAction;
class QListWidget;
namespace ui {
class Grid;
}

namespace viewstest {

// A started cutting station (en_US locale) with helpers for the views.
class ViewsTest : public support::StationTest {
protected:
    QAction* menuItem(const QString& name) const;
    QAbstractButton* punchButton(const QString& name);
    // The employee entries of the punch window's employee list.
    QStringList employeeEntries();
    // Lets windows that closed go.
    static void settle();
    // The child window of that type in the main window, or nullptr.
    template <class T>
    T* child() const {
        return main ? main->findChild<T*>() : nullptr;
    }

    // Double-clicks the entry of a list as a user would.
    static void doubleClick(QListWidget& list, const QString& text);
    static QStringList texts(const QListWidget& list);
    static QStringList gridRow(const ui::Grid& grid, int row);

    void addPunch(const QString& id, const QString& job, const QString& inOut, const QString& time,
                  bool cleared, const db::Params& extra = {},
                  const QString& extraFields = QString());

private:
    support::LocaleScope m_locale{QLocale(QLocale::English, QLocale::UnitedStates)};
};

// Today at a time of day, as stored ("YYYY-MM-DD HH:MM:SS").
QString isoOn(int dayOffset, const QString& timeOfDay);

}  // namespace viewstest
