/*
 * Tests how settings are stored and read back. saveRegSetting writes a value under
 * Software\MBK\<key>\<section> in a sectioned text file. getRegSetting reads it back trimmed, or
 * returns the given default. regReadString and regWriteString take the full path and report
 * success as a bool. migrateSettings copies selected values once from an old store file, then
 * removes the copied sections from that file. Each test starts from the fixture's fresh store,
 * with TWK as the key.
 */
#include <QString>

#include "core/RegFunctions.h"
#include "tests/support/SettingsFixture.h"

class RegFunctionsTest : public support::SettingsFixture {
protected:
    // The base SetUp runs first, and only then is the key chosen. The key is the path segment that
    // every expected section header below starts with, so a later setSettingsKey moves all reads
    // to another path.
    void SetUp() override {
        support::SettingsFixture::SetUp();
        setSettingsKey("TWK");
    }
};

TEST_F(RegFunctionsTest, SavedSettingLiesUnderItsKeyPathAndReadsBackTrimmed) {
    // Nothing has been saved yet, so each read gives back its default unchanged.
    EXPECT_EQ(getRegSetting("Config", "data", "none"), "none");
    EXPECT_EQ(getRegSetting("Config", "day", "7.5"), "7.5");

    // Saving keeps the value verbatim, surrounding blanks included, under a single section header.
    // Only reading trims, which is why " 7.5 " is stored with its blanks but reads as "7.5".
    saveRegSetting("Config", "data", "/srv/plant/default.twk");
    saveRegSetting("Config", "day", " 7.5 ");
    EXPECT_EQ(readFile(registryPath()),
              "[Software\\MBK\\TWK\\Config]\n"
              "data=/srv/plant/default.twk\n"
              "day= 7.5 \n");
    EXPECT_EQ(getRegSetting("Config", "data", "none"), "/srv/plant/default.twk");
    EXPECT_EQ(getRegSetting("Config", "day", "none"), "7.5");

    QString out;
    // regReadString also trims. It returns false both for a section that does not exist and for a
    // missing name in a section that does exist.
    EXPECT_TRUE(regReadString(RegRoot::CurrentUser, "Software\\MBK\\TWK\\Config", "day", out));
    EXPECT_EQ(out, "7.5");
    EXPECT_FALSE(regReadString(RegRoot::CurrentUser, "Software\\MBK\\TWK\\Company", "Name", out));
    EXPECT_FALSE(regReadString(RegRoot::CurrentUser, "Software\\MBK\\TWK\\Config", "Name", out));
}

// Each case writes its raw line straight into the file and then reads it. A written \0 becomes a
// blank before trimming: "\0\07.5\0" becomes "  7.5 " and trims to "7.5". Inner blanks stay ("a
// b"), and so does a leading tab. Other backslashes, as in the path, are kept as plain text.
TEST_F(RegFunctionsTest, StoredTextReadsWithBlanksForNulsAndTrimmed) {
    struct Case {
        QByteArray line;  // as it stands in the file
        QString read;
    };
    const Case cases[] = {
        {"day= 7.5 ", "7.5"},   {"day=", ""},
        {"day=    ", ""},       {"day=  a  b  ", "a  b"},
        {"day=a\\0b", "a b"},   {"day=\\0\\07.5\\0", "7.5"},
        {"day=\t7.5", "\t7.5"}, {"day=C:\\data\\x.twk", "C:\\data\\x.twk"},
    };
    for (const Case& c : cases) {
        writeFile(registryPath(), "[Software\\MBK\\TWK\\Config]\n" + c.line + "\n");
        EXPECT_EQ(getRegSetting("Config", "day", "default"), c.read) << c.line.toStdString();
    }
    // The same through a save.
    saveRegSetting("Config", "day", QString("a") + QChar(0) + "b ");
    EXPECT_EQ(getRegSetting("Config", "day", "default"), "a b");
}

// The store hands out at most 1000 bytes of a value (counted in UTF-8).
TEST_F(RegFunctionsTest, ValuesOverTheReadLimitReadAsTheDefault) {
    // The limit counts bytes before trimming. 995 blanks, "x" and 4 blanks make exactly 1000 bytes
    // and read as "x"; one more blank gives the default. 999 "x" plus one two-byte character is
    // only 1000 characters but 1001 bytes, so it fails.
    struct Case {
        QString value;
        bool readable;
    };
    const QString e = QString::fromUtf8("\xC3\xA9");  // two bytes in UTF-8
    const Case cases[] = {
        {QString(1000, 'x'), true},
        {QString(1001, 'x'), false},
        {e.repeated(500), true},
        {e.repeated(501), false},
        {QString(999, 'x') + e, false},
        {QString(995, ' ') + "x" + QString(4, ' '), true},
        {QString(995, ' ') + "x" + QString(5, ' '), false},
    };
    for (const Case& c : cases) {
        // The trace shows characters, not bytes, so the two-byte cases are labelled 500 and 501.
        SCOPED_TRACE(c.value.size());
        saveRegSetting("Config", "data", c.value);
        EXPECT_EQ(getRegSetting("Config", "data", "default"),
                  c.readable ? c.value.trimmed() : QString("default"));
        // However it got there.
        writeFile(registryPath(), "[Software\\MBK\\TWK\\Config]\ndata=" + c.value.toUtf8() + "\n");
        EXPECT_EQ(getRegSetting("Config", "data", "default"),
                  c.readable ? c.value.trimmed() : QString("default"));
    }
}

// An empty section puts the value in the key's own header rather than a sub-section. Reading it
// through a named section misses it, and the lowercase "top" still finds "Top".
TEST_F(RegFunctionsTest, EmptySectionLiesDirectlyUnderTheApplicationKey) {
    saveRegSetting("", "Top", "1");
    EXPECT_EQ(readFile(registryPath()), "[Software\\MBK\\TWK]\nTop=1\n");
    EXPECT_EQ(getRegSetting("", "top", "0"), "1");
    EXPECT_EQ(getRegSetting("Config", "Top", "0"), "0");

    // After the key changes, reads go to a different path, so the value saved under TWK is not
    // found.
    setSettingsKey("Other");
    EXPECT_EQ(getRegSetting("", "Top", "0"), "0");
}

// Section and value names match regardless of case. A later save under another spelling overwrites
// the existing entry but keeps the spelling first written, so the file still shows "pay".
TEST_F(RegFunctionsTest, ValueNamesIgnoreLetterCase) {
    saveRegSetting("Config", "pay", "0.2");
    EXPECT_EQ(getRegSetting("Config", "Pay", "0.166"), "0.2");
    EXPECT_EQ(getRegSetting("config", "PAY", "0.166"), "0.2");
    saveRegSetting("Config", "Pay", "0.3");
    EXPECT_EQ(readFile(registryPath()), "[Software\\MBK\\TWK\\Config]\npay=0.3\n");
}

TEST_F(RegFunctionsTest, FailedWriteReturnsFalseAndSaveStaysSilent) {
    // A plain file where the MBK folder would go makes the store unwritable. regWriteString then
    // reports false, saveRegSetting raises nothing, and the later read falls back to its default.
    writeFile(configHome() + "/MBK", "a file where the folder belongs");
    EXPECT_FALSE(regWriteString(RegRoot::CurrentUser, "Software\\MBK\\TWK\\Config", "day", "8"));
    saveRegSetting("Config", "day", "8");
    EXPECT_EQ(getRegSetting("Config", "day", "7.5"), "7.5");
}

class MigrateSettingsTest : public RegFunctionsTest {};

// Old sections are named <key>\<section>. Only non-empty values of known names are copied:
// "Unlisted" is dropped, and the empty old "day" leaves 8 in place. Copied values overwrite
// current ones (the company name) under the existing spelling, so old "pay" lands as "Pay". The
// old file is removed afterwards.
TEST_F(MigrateSettingsTest, CopiesNonEmptyOldValuesOnceOverCurrentOnes) {
    saveRegSetting("Config", "Pay", "0.166");
    saveRegSetting("Config", "day", "8");
    saveRegSetting("Company", "Name", "Current Name");
    writeFile(oldSettingsPath(),
              "[TWK\\Company]\n"
              "Name=Acme Fabrics\n"
              "[TWK\\Config]\n"
              "pay=0.2\n"
              "day=\n"
              "data=/srv/old.twk\n"
              "weekStart=Monday\n"
              "monthStart=15\n"
              "StationNumber=3\n"
              "Super= secret \n"
              "Unlisted=x\n");

    migrateSettings();
    EXPECT_EQ(getRegSetting("Company", "Name", ""), "Acme Fabrics");
    EXPECT_EQ(getRegSetting("Config", "Pay", ""), "0.2");
    EXPECT_EQ(getRegSetting("Config", "day", ""), "8");
    EXPECT_EQ(getRegSetting("Config", "data", ""), "/srv/old.twk");
    EXPECT_EQ(getRegSetting("Config", "weekStart", ""), "Monday");
    EXPECT_EQ(getRegSetting("Config", "monthStart", ""), "15");
    EXPECT_EQ(getRegSetting("Config", "StationNumber", ""), "3");
    EXPECT_EQ(getRegSetting("Config", "Unlisted", "none"), "none");
    EXPECT_FALSE(exists(oldSettingsPath()));
    // Copied unchanged; only reading trims.
    EXPECT_TRUE(readFile(registryPath()).contains("\nSuper= secret \n"));
    EXPECT_EQ(readFile(registryPath()),
              "[Software\\MBK\\TWK\\Config]\n"
              "Pay=0.2\n"
              "day=8\n"
              "data=/srv/old.twk\n"
              "weekStart=Monday\n"
              "monthStart=15\n"
              "StationNumber=3\n"
              "Super= secret \n"
              "\n"
              "[Software\\MBK\\TWK\\Company]\n"
              "Name=Acme Fabrics\n");

    // A later change survives the next start.
    saveRegSetting("Config", "Pay", "0.25");
    // A second run must leave the file byte for byte unchanged. Because the old store is gone, the
    // later 0.25 is not replaced by the old 0.2.
    const QByteArray before = readFile(registryPath());
    migrateSettings();
    EXPECT_EQ(readFile(registryPath()), before);
    EXPECT_EQ(getRegSetting("Config", "Pay", ""), "0.25");
}

// The old store holds sections of other keys too. Only the TWK sections are taken out; the rest
// stays in the file instead of the file being deleted.
TEST_F(MigrateSettingsTest, KeepsOtherApplicationsOfTheOldStore) {
    writeFile(oldSettingsPath(),
              "[Other\\Config]\n"
              "pay=9\n"
              "[TWK\\Config]\n"
              "pay=0.2\n");
    migrateSettings();
    EXPECT_EQ(getRegSetting("Config", "Pay", ""), "0.2");
    EXPECT_EQ(readFile(oldSettingsPath()), "[Other\\Config]\npay=9\n");
}

TEST_F(MigrateSettingsTest, WithoutOldSettingsNothingIsWritten) {
    // Without an old store, migration creates nothing, not even the MBK folder.
    migrateSettings();
    EXPECT_FALSE(exists(mbkFolder()));

    // A damaged old store gives nothing to copy and stays as it is.
    const QByteArray damaged("[TWK\\Config]\npay=0.2\n\xFF\xFE");
    writeFile(oldSettingsPath(), damaged);
    migrateSettings();
    EXPECT_FALSE(exists(registryPath()));
    EXPECT_EQ(readFile(oldSettingsPath()), damaged);
}
