/*
 * Builds the office program's menu table once, as a flat list in display order where each entry
 * names its parent menu by object name. Small builders fill in MenuEntry for menus, for items that
 * open a registered window in a given way, for items that run a job or archive chooser first, for
 * hidden items and for separators. The input lists tell OfficeWindows which host fields, or which
 * fixed texts, to copy into members of the opened window. officeMenu hands out the same static
 * vector on every call.
 */
#include "supervisor/main/OfficeMenu.h"

namespace supervisor {

namespace {

using Type = MenuEntry::Type;

// A menu's action is left default-constructed, so its kind is None and it opens nothing.
MenuEntry menu(const char* parent, const char* name, const char* caption) {
    return {Type::Menu, parent, name, caption, {}};
}

// Command items keep the empty window name, and the main window does their work; the chooser
// always stays empty here, and the inputs are moved into the action.
MenuEntry item(const char* parent, const char* name, const char* caption, ActionKind kind,
               const char* window = "", std::vector<MemberInput> inputs = {}) {
    return {Type::Item, parent, name, caption, {kind, window, {}, std::move(inputs)}};
}

// The chooser name goes into WindowAction::chooser. OfficeWindows runs that chooser modally first,
// and it opens the window with these inputs only when the chooser leaves cancelAction false.
MenuEntry chooserFirst(const char* parent, const char* name, const char* caption,
                       const char* chooser, const char* window, std::vector<MemberInput> inputs) {
    return {Type::Item,
            parent,
            name,
            caption,
            {ActionKind::ChooserFirst, window, chooser, std::move(inputs)}};
}

// The hidden items of the design, kept for their names; they do nothing.
MenuEntry hidden(const char* parent, const char* name, const char* caption, bool checked) {
    // The action kind stays None, and checked is carried as given, e.g. true for menpunchCorrect
    // and menRepFin.
    MenuEntry entry{Type::Item, parent, name, caption, {}};
    entry.visible = false;
    entry.checked = checked;
    return entry;
}

// Every separator has the caption "-"; passing visible false hides one, as with menPunchSpace.
MenuEntry separator(const char* parent, const char* name, bool visible = true) {
    MenuEntry entry{Type::Separator, parent, name, "-", {}};
    entry.visible = visible;
    return entry;
}

// These member names must match what registerJobWindows reads for Split and ChangeJob. Both values
// come from the job chooser's results on the host.
const std::vector<MemberInput> kJobForSplit{{"record", InputSource::CurrentJob, {}},
                                            {"recordDup", InputSource::CurrentJobSplit, {}}};
const std::vector<MemberInput> kJobForChange{{"job", InputSource::CurrentJob, {}},
                                             {"jobSplit", InputSource::CurrentJobSplit, {}}};
// The archive-year chooser's result goes into the member "table" of RestoreJob, infoArchEdit and
// DeleteJobArch.
const std::vector<MemberInput> kArchiveTable{{"table", InputSource::Table, {}}};
// The import reads only database files of the older file type.
const std::vector<MemberInput> kImportSource{
    {"Filter", InputSource::Fixed, "Tarnwick|*.mdb|"},
    {"fileType", InputSource::Fixed, "Access"},
};

// Each entry comes after the menu it names as its parent, e.g. menJobOpt comes after menJob and
// before its own items. JobSpecs is opened by two items, menJobSpec and menrepbillspecs, both as
// an own window. Whichever item is used, a loaded JobSpecs is brought to the front instead of
// being opened a second time.
std::vector<MenuEntry> makeMenu() {
    // Short local names keep most rows on one line. A window name must be spelled exactly as it is
    // registered, so that OfficeWindows::available can find it.
    constexpr ActionKind child = ActionKind::ChildWindow;
    constexpr ActionKind modal = ActionKind::ModalDialog;
    constexpr ActionKind own = ActionKind::OwnWindow;
    constexpr ActionKind command = ActionKind::Command;
    return {
        menu("", "menProg", "&Program"),
        item("menProg", "menProgConfig", "&Configuration", command),
        hidden("menProg", "menProgImp", "&Import", false),
        item("menProg", "menProgJobtot", "&Update Job Totals", command),
        item("menProg", "menProgExp", "&Export to Access", modal, "Export"),
        item("menProg", "menProgExcel", "E&xport to Excel", modal, "ExcelPort"),
        separator("menProg", "menProgSpace"),
        item("menProg", "menProgExit", "E&xit", command),

        menu("", "menPunch", "P&unches"),
        item("menPunch", "menPunchEdit", "&Edit Punches", own, "PuneditSel"),
        item("menPunch", "menMatCosts", "Edit &Material Costs", modal, "MaterialCostEdit"),
        item("menPunch", "menPunchNew", "&New Punches", modal, "AdminPunch"),
        item("menPunch", "menpunchArch", "&Archive", child, "ArchivePunch"),
        item("menPunch", "menPunchRestore", "&Restore", child, "RestorePunch"),
        item("menPunch", "menPunchArchDelete", "&Delete from Archive", child, "DeletePunchArch"),
        item("menPunch", "menPunchDel", "De&lete from Database", child, "DeletePunch"),
        separator("menPunch", "menPunchSpace", false),
        hidden("menPunch", "menpunchCorrect", "&Correct Database", true),

        menu("", "menJob", "&Job Information"),
        item("menJob", "menJobView", "&View / Edit Database", child, "infoEdit"),
        item("menJob", "menJobPri", "&Totals by Priority", child, "PriTotal"),
        item("menJob", "menJobNew", "&Enter New Job", child, "NewJob"),
        item("menJob", "menJobSpecs", "&Job Specifications", child, "specs"),
        separator("menJob", "menJobSeparator"),
        menu("menJob", "menJobOpt", "&Options"),
        chooserFirst("menJobOpt", "menJobOptSplit", "&Split a Job", "JobEnter", "Split",
                     kJobForSplit),
        chooserFirst("menJobOpt", "menJobOptChange", "&Change Job Number", "JobEnter", "ChangeJob",
                     kJobForChange),
        item("menJobOpt", "menJobOptImport", "&Import Job(s)", child, "ImportJob", kImportSource),
        menu("menJob", "menJobADR", "&Archive,Delete,Restore"),
        item("menJobADR", "menJobADRArch", "&Archive Job(s)", child, "ArchiveJob"),
        chooserFirst("menJobADR", "menJobADRRestore", "&Restore Job(s)", "JobArchiveSel",
                     "RestoreJob", kArchiveTable),
        chooserFirst("menJobADR", "menJobADRview", "&View Archive", "JobArchiveSel", "infoArchEdit",
                     kArchiveTable),
        chooserFirst("menJobADR", "menJobADRdeleteArch", "&Delete Job(s) from Archive",
                     "JobArchiveSel", "DeleteJobArch", kArchiveTable),
        item("menJobADR", "menJobADRDeleteData", "Delete &Job(s) from Database", child,
             "DeleteJob"),

        menu("", "menInv", "&Inventory"),
        item("menInv", "menInvView", "&View / Edit Database", child, "inventoryEdit"),
        item("menInv", "menInvStep", "&Edit Steps", child, "StepsEdit"),
        item("menInv", "menInvNew", "&Add New Inventory", child, "NewInventory"),
        item("menInv", "menInvRemove", "&Remove Inventory", child, "DeleteInventory"),
        item("menInv", "menInvDup", "&Duplicate Inventory ID", child, "DupInventory"),
        item("menInv", "menInvChange", "&Change Inventory ID", child, "ChangeInventory"),

        menu("", "menMat", "&Materials"),
        item("menMat", "menMatView", "&View / Edit Database", child, "materialEdit"),
        item("menMat", "menMatNew", "&Add New Material", child, "NewMaterial"),
        item("menMat", "menMatdelete", "&Remove Material", child, "DeleteMaterial"),

        menu("", "menRep", "&Reports"),
        item("menRep", "menRepComp", "Units &Completed", modal, "WeeklyCompleted"),
        hidden("menRep", "menRepFin", "&Jobs Finished", true),
        item("menRep", "menRepPri", "&Priority Summary", modal, "frmPriorityRep"),
        item("menRep", "menJobMats", "&Required Materials", modal, "RequiredMats"),
        menu("menRep", "menRepHours", "&Hours"),
        item("menRepHours", "menRepHoursWeek", "&Weekly", modal, "WeeklyHrs"),
        item("menRepHours", "menRepHoursDetail", "&Detailed", modal, "DetailHrs"),
        menu("menRep", "menRepManufact", "&Manufacturing"),
        item("menRepManufact", "menRepWsum", "&Weekly", modal, "WeeklySum"),
        item("menRepManufact", "menRepMsum", "&Monthly", modal, "MonthlySum"),
        menu("menRep", "menrepJob", "&Job"),
        item("menrepJob", "menRepJobInfo", "&Information", modal, "JobPrint"),
        item("menrepJob", "menJobSpec", "S&pecification", own, "JobSpecs"),
        item("menrepJob", "menRepCost", "&Costs", modal, "CostsRep"),
        item("menrepJob", "menJobStep", "&Steps", own, "JobSteps"),
        item("menrepJob", "menRepTasks", "&Task History", modal, "Tasksform"),
        item("menrepJob", "menRepJobCut", "Cut &Materials History", modal, "CutHistory"),
        item("menrepJob", "menrepTop", "Record &Breakers", modal, "Toprep"),
        menu("menRep", "menrepbill", "&Bill of Materials"),
        item("menrepbill", "menrepbillinst", "Material &Instances", modal, "frmmatinst"),
        item("menrepbill", "menrepbillJobOrder", "&Job Order", modal, "frmJoborder"),
        item("menrepbill", "menrepbillspecs", "Job S&pecification", own, "JobSpecs"),
        item("menrepbill", "menRepBillCut", "&Cut Sheet", modal, "frmCutSheet"),
        item("menrepbill", "menRepBillStrip", "&Strip Cut Sheet", modal, "frmStripCut"),
        item("menrepbill", "menRepBillList", "&Material Listing", modal, "frmmaterial"),
        item("menrepbill", "menrepbillComplete", "Complete &Bill of Materials", modal,
             "frmTotalbill"),

        menu("", "menHelp", "&Help"),
        item("menHelp", "menProgAbout", "&About", modal, "AboutBox"),
    };
}

}  // namespace

// The function-local static is initialized on the first call; every later call returns a reference
// to the same vector.
const std::vector<MenuEntry>& officeMenu() {
    static const std::vector<MenuEntry> entries = makeMenu();
    return entries;
}

}  // namespace supervisor
