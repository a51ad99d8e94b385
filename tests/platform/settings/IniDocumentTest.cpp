/*
 * Exercises IniDocument through its public cycle of parse, value, setValue, serialize and
 * removeSections, using only in-memory text. The tests cover round trips of awkward values,
 * hand-written files, letter case in section and key names, lines kept through a save, duplicate
 * sections, byte-order marks, rejected bytes, and section removal. The helper parsed turns a
 * failed parse into a test failure but still hands back a document, so each test keeps running and
 * reports its later mismatches.
 */
#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include "platform/settings/IniDocument.h"

using settings::IniDocument;

namespace {

// EXPECT rather than ASSERT, so a failed parse is recorded and the empty fallback document makes
// every following lookup report a missing value instead of ending the test.
IniDocument parsed(const QByteArray& text) {
    std::optional<IniDocument> document = IniDocument::parse(text);
    EXPECT_TRUE(document.has_value());
    return document.value_or(IniDocument());
}

}  // namespace

TEST(IniDocument, ValuesRoundTripThroughTheFileText) {
    // Each value targets one hazard for escaping: a trailing backslash, the two characters
    // backslash and n, real CR/LF breaks, an embedded NUL, text that looks like a section, a
    // comment or a second '=', surrounding spaces, and non-ASCII letters.
    const QString values[] = {
        "",
        "plain",
        " 7.5 ",
        "C:\\data\\x.twk",
        "\\\\server\\share\\new.twk",
        "ends in \\",
        "\\n is not a line break",
        "two\nlines\r\nhere",
        QString("nul") + QChar(0) + "inside",
        QString("\\") + QChar(0),
        "a=b=c",
        "[not a section]",
        "; not a comment",
        QString::fromUtf8("Müller & Søn"),
    };
    for (const QString& value : values) {
        IniDocument document;
        document.setValue("Software\\MBK\\TWK\\Config", "v", value);
        const QByteArray text = document.serialize();
        // Exactly two newlines, one ending the section header and one ending the key line, proves
        // that no line break inside a value reaches the file unescaped.
        EXPECT_EQ(text.count('\n'), 2) << text.toStdString();
        EXPECT_FALSE(text.contains('\0'));
        EXPECT_EQ(parsed(text).value("Software\\MBK\\TWK\\Config", "v"), value)
            << text.toStdString();
    }
}

TEST(IniDocument, ValuesReadAsAPersonWritesThem) {
    // Text as a person would type it: backslashes in a path stay literal, yet the two characters
    // backslash and 0 read back as a NUL character.
    const IniDocument document = parsed(
        "[Software\\MBK\\TWK\\Config]\n"
        "data=C:\\data\\x.twk\n"
        "  day =  7.5 \n"
        "empty=\n"
        "nul=a\\0b\n");
    EXPECT_EQ(document.value("Software\\MBK\\TWK\\Config", "data"), "C:\\data\\x.twk");
    // Spaces around the name are dropped, but everything after '=' is kept, including the two
    // leading spaces and the trailing one.
    EXPECT_EQ(document.value("Software\\MBK\\TWK\\Config", "day"), "  7.5 ");
    EXPECT_EQ(document.value("Software\\MBK\\TWK\\Config", "empty"), "");
    EXPECT_EQ(document.value("Software\\MBK\\TWK\\Config", "nul"), QString("a") + QChar(0) + "b");
    EXPECT_FALSE(document.value("Software\\MBK\\TWK\\Config", "missing").has_value());
    // A lookup needs the exact section; the parent path "Software\MBK\TWK" does not match the
    // longer one.
    EXPECT_FALSE(document.value("Software\\MBK\\TWK", "data").has_value());
}

TEST(IniDocument, SectionsAndNamesIgnoreLetterCase) {
    IniDocument document = parsed(
        "[software\\mbk\\twk\\CONFIG]\n"
        "pay=0.2\n");
    EXPECT_EQ(document.value("Software\\MBK\\TWK\\Config", "Pay"), "0.2");

    // Writing with a different letter case updates the existing line and keeps the file's own
    // spelling of both the section and the key.
    document.setValue("Software\\MBK\\TWK\\Config", "PAY", "0.3");
    EXPECT_EQ(document.serialize(), "[software\\mbk\\twk\\CONFIG]\npay=0.3\n");
}

TEST(IniDocument, SaveKeepsEveryLineItDoesNotChange) {
    IniDocument document = parsed(
        "; prepared by the administrator\r\n"
        "[Software\\MBK\\TWK\\Config]\r\n"
        "data=/srv/plant/default.twk\r\n"
        "this line means nothing\r\n"
        "\r\n"
        "[Other]\r\n"
        "x=1\r\n");
    // The new key goes after the section's last non-blank line, so the blank separator stays in
    // place; the unknown section is appended after a blank line. CRLF endings come back as LF.
    document.setValue("Software\\MBK\\TWK\\Config", "day", "8");
    document.setValue("Software\\MBK\\TWK\\Company", "Name", "Acme");
    EXPECT_EQ(document.serialize(),
              "; prepared by the administrator\n"
              "[Software\\MBK\\TWK\\Config]\n"
              "data=/srv/plant/default.twk\n"
              "this line means nothing\n"
              "day=8\n"
              "\n"
              "[Other]\n"
              "x=1\n"
              "\n"
              "[Software\\MBK\\TWK\\Company]\n"
              "Name=Acme\n");
}

TEST(IniDocument, DuplicatesAreReadFirstAndMergedOnSave) {
    IniDocument document = parsed(
        "[A]\n"
        "k=first\n"
        "[a]\n"
        "K=second\n"
        "other=1\n");
    EXPECT_EQ(document.value("A", "k"), "first");
    // Reads take the first match among sections that differ only in case; a write updates that
    // first entry and drops the later duplicate key, while the other keys of the duplicate section
    // stay.
    document.setValue("a", "k", "new");
    EXPECT_EQ(document.serialize(), "[A]\nk=new\n[a]\nother=1\n");
}

TEST(IniDocument, ByteOrderMarkIsSkipped) {
    EXPECT_EQ(parsed("\xEF\xBB\xBF[A]\nk=v\n").value("A", "k"), "v");
}

TEST(IniDocument, BytesThatAreNotTextAreRejected) {
    // An embedded NUL byte, a malformed UTF-8 pair and a UTF-16 byte-order mark each make parse
    // return nothing; the length 11 keeps the NUL inside the array. Empty input still parses.
    EXPECT_FALSE(IniDocument::parse(QByteArray("[A]\nk=v\0w\n", 11)).has_value());
    EXPECT_FALSE(IniDocument::parse("[A]\nk=\xC3\x28\n").has_value());
    EXPECT_FALSE(IniDocument::parse("\xFF\xFE[A]\n").has_value());
    EXPECT_TRUE(IniDocument::parse("").has_value());
}

TEST(IniDocument, RemoveSectionsTakesTheirLinesAlong) {
    IniDocument document = parsed(
        "[TWK\\Config]\n"
        "pay=0.2\n"
        "\n"
        "[Keep]\n"
        "x=1\n"
        "[TWK\\Company]\n"
        "Name=Acme\n");
    // The count is the number of sections removed. Their lines go with them, including the blank
    // line that ended the first one. isEmpty stays false while [Keep] is left.
    EXPECT_EQ(document.removeSections([](const QString& s) { return s.startsWith("TWK\\"); }), 2);
    EXPECT_EQ(document.serialize(), "[Keep]\nx=1\n");
    EXPECT_FALSE(document.isEmpty());
    document.removeSections([](const QString&) { return true; });
    EXPECT_TRUE(document.isEmpty());
}
