/*
 * Job punch history: punches selected by FJOB, with the employee as the first column, loaded for
 * the job number held in job.
 */
#include "station/views/JobHis.h"

namespace station {

JobHis::JobHis(StationHost& host, QWidget* parent)
    : PunchHistory(host,
                   {"JobHis", "Job History -", 5010, 3615, "CndClose", 1350, 850,
                    "No records are available for the selected job!"},
                   {"FJOB", "FEMPLOYEE", "<Employee ", 1500}, parent) {}

void JobHis::load() { loadFor(job); }

}  // namespace station
