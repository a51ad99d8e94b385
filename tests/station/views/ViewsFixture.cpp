/*
 * Helpers for the view tests: they find widgets in the punch and main windows, drive a list with
 * synthetic mouse events, and read list and grid texts. They also insert punch rows whose station
 * and station type are fixed at 1 and Cutting. settle lets windows closed with deferred deletion
 * actually disappear before the tests look for them.
 */
#include "ViewsFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QListWidget>
#include <QMouseEvent>

#include "platform/ui/Grid.h"

namespace viewstest {

QAction* ViewsTest::menuItem(const QString& name) const {
    auto* action = main->findChild<QAction*>(name);
    // EXPECT rather than ASSERT lets a non-void function record the failure and still return null.
    EXPECT_NE(action, nullptr) << name.toStdString();
    return action;
}

QAbstractButton* ViewsTest::punchButton(const QString& name) {
    return support::find<QAbstractButton>(punchin(), name);
}

QStringList ViewsTest::employeeEntries() {
    auto* combo = support::find<QComboBox>(punchin(), "CmbEmployee");
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
}

// Only deferred-delete events are delivered; other posted events stay queued.
void ViewsTest::settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

void ViewsTest::doubleClick(QListWidget& list, const QString& text) {
    const auto items = list.findItems(text, Qt::MatchExactly);
    ASSERT_FALSE(items.isEmpty()) << "no entry " << text.toStdString();
    // Scrolling first puts the item's visual rect on the viewport, so its centre is a point that
    // really hits the item.
    list.scrollToItem(items.first());
    const QPointF at = list.visualItemRect(items.first()).center();
    QWidget* viewport = list.viewport();
    const QPointF global = viewport->mapToGlobal(at);
    // Press, release, double-click, release is the sequence a real double click produces; the list
    // emits its double-click signal from the MouseButtonDblClick event.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
}

QStringList ViewsTest::texts(const QListWidget& list) {
    QStringList out;
    for (int i = 0; i < list.count(); ++i) out << list.item(i)->text();
    return out;
}

QStringList ViewsTest::gridRow(const ui::Grid& grid, int row) {
    QStringList out;
    for (int col = 0; col < grid.cols(); ++col) out << grid.textMatrix(row, col);
    return out;
}

void ViewsTest::addPunch(const QString& id, const QString& job, const QString& inOut,
                         const QString& time, bool cleared, const db::Params& extra,
                         const QString& extraFields) {
    db::Date when;
    // A time that fails to parse is recorded as a failure, but the insert still goes ahead.
    EXPECT_TRUE(db::Date::fromIso(time, when)) << time.toStdString();
    QString fields = "FEMPLOYEE, FJOB, FINOUT, FTIME, FSTATION, FSTATIONTYPE, FCLEARED";
    QString marks = "?, ?, ?, ?, ?, ?, ?";
    db::Params params{db::Value(id),
                      db::Value(job),
                      db::Value(inOut),
                      db::Value::fromDate(when),
                      db::Value::fromInteger(1),
                      db::Value("Cutting"),
                      db::Value::fromBool(cleared)};
    // extraFields is comma-separated text that must name as many columns as extra has values, in
    // the same order. With no field names, the extra values are ignored.
    if (!extraFields.isEmpty()) {
        fields += ", " + extraFields;
        for (const db::Value& value : extra) {
            marks += ", ?";
            params.push_back(value);
        }
    }
    execute("INSERT INTO PUNCHES (" + fields + ") VALUES (" + marks + ")", params);
}

// dayOffset counts days from today, negative for the past; the time-of-day text is appended after
// one space, unchanged.
QString isoOn(int dayOffset, const QString& timeOfDay) {
    return QDate::currentDate().addDays(dayOffset).toString(Qt::ISODate) + " " + timeOfDay;
}

}  // namespace viewstest
