/*
 * Checks how the program picks its paper when no printer names one, and what it starts on without
 * a printer. The lookup tries the PAPERSIZE variable first, then the first word of the file that
 * PAPERCONF names. The fixture's VariableScope members wrap both variables, and a TempDir holds
 * the paper file. Each case sets or unsets both variables before calling print::systemPaperSize,
 * so no case sees a value left by the one before. The second test checks that a printer made while
 * no default printer exists writes PDF on that paper.
 */
#include <optional>

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <gtest/gtest.h>

#include "platform/print/ProgramPrinter.h"
#include "tests/support/TempDir.h"
#include "tests/support/VariableScope.h"

// The paper the program prints on where no printer says: the system's.
namespace {

// One table row: the two environment inputs and the paper id the lookup must give, with what
// labelling any failure.
struct SystemPaperCase {
    const char* what;
    const char* papersize;  // nullptr: not set
    const char* paperconf;  // the file's text; nullptr: not set
    std::optional<QPageSize::PageSizeId> paper;
};

class ProgramPrinterTest : public ::testing::Test {
protected:
    support::VariableScope papersize{"PAPERSIZE"};
    support::VariableScope paperconf{"PAPERCONF"};
    support::TempDir dir;
};

TEST_F(ProgramPrinterTest, TheSystemsPaperIsNamedByVariableThenByFile) {
    // The rows show the order of the lookup. A known PAPERSIZE wins over PAPERCONF (a5 over
    // letter), and an unknown one such as napkin falls through to the file's tabloid. Case and
    // surrounding blanks don't matter. In the file, blank lines and text after # are skipped, so
    // executive is taken before the a4 below it.
    const SystemPaperCase cases[] = {
        {"PAPERSIZE", "letter", nullptr, QPageSize::Letter},
        {"PAPERSIZE in capitals", "A4", nullptr, QPageSize::A4},
        {"PAPERSIZE with blanks", " legal\n", nullptr, QPageSize::Legal},
        {"PAPERSIZE before PAPERCONF", "a5", "letter\n", QPageSize::A5},
        {"PAPERCONF's first word", nullptr, "# our paper\n\n  executive  # for now\na4\n",
         QPageSize::Executive},
        {"an unknown PAPERSIZE", "napkin", "tabloid\n", QPageSize::Tabloid},
        {"another name of a paper", "11x17", nullptr, QPageSize::Tabloid},
    };
    // Both variables are set or unset on every pass, so a row never depends on the rows before it.
    for (const SystemPaperCase& c : cases) {
        if (c.papersize)
            papersize.set(c.papersize);
        else
            papersize.unset();
        // The file is opened with Truncate each time, so a shorter text leaves nothing of a longer
        // one written earlier; QFile::encodeName gives the path in the local 8-bit form the
        // environment holds.
        if (c.paperconf) {
            const QString file = dir.file("papersize");
            QFile conf(file);
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly | QIODevice::Truncate));
            conf.write(c.paperconf);
            conf.close();
            paperconf.set(QFile::encodeName(file));
        } else {
            paperconf.unset();
        }
        const std::optional<QPageSize> paper = print::systemPaperSize();
        ASSERT_TRUE(paper.has_value()) << c.what;
        EXPECT_EQ(paper->id(), *c.paper) << c.what;
    }
}

TEST_F(ProgramPrinterTest, WithoutAPrinterTheProgramStartsOnTheSystemsPaper) {
    // With a default printer the program would start on that printer instead, so the check only
    // holds on a machine without one.
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "this computer has a printer";
    for (const auto& [name, id] :
         {std::pair{"letter", QPageSize::Letter}, std::pair{"a4", QPageSize::A4},
          std::pair{"legal", QPageSize::Legal}}) {
        papersize.set(name);
        // PAPERSIZE alone decides here, since a set, known PAPERSIZE wins over PAPERCONF, as the
        // first test shows.
        const std::unique_ptr<QPrinter> printer = print::startingPrinter();
        EXPECT_EQ(printer->outputFormat(), QPrinter::PdfFormat) << name;
        EXPECT_EQ(printer->pageLayout().pageSize().id(), id) << name;
    }
}

}  // namespace
