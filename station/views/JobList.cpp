/*
 * A job chooser filled from allJobNumbers. Both load and appendEntries add to the list without
 * clearing it, so each call to load adds another full set.
 */
#include "station/views/JobList.h"

#include <QListWidget>

#include "station/views/ViewQueries.h"

namespace station {

JobList::JobList(QWidget* parent) : JobList("JobList", parent) {}

JobList::JobList(const QString& objectName, QWidget* parent)
    : Chooser(objectName, "Select Job", 3060, 3195, 2775, 2790, parent) {}

void JobList::load() { list()->addItems(allJobNumbers()); }

void JobList::appendEntries(const QStringList& entries) { list()->addItems(entries); }

}  // namespace station
