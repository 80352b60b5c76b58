// File-type registration for the desktop, the recent-file list and the file dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/FileDialog.h"
#include "app/FileTypes.h"
#include "app/RecentFileList.h"
#include "app/ZarnApp.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Binary mode brings CR LF and NUL bytes back unchanged. A file that cannot be opened gives an
// empty string and no error, so two missing files compare equal; a test that compares two reads
// needs some other proof that the files have content.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileTypes : public ::testing::Test {
protected:
    TempDir m_home;
    // The order of the two members matters: this initialiser reads m_home, so m_home has to be
    // declared first. On destruction the variable's guard goes before the folder it points to.
    ScopedEnv m_xdg{"XDG_DATA_HOME", m_home.path().string()};
};

}  // namespace

// Built from embedded-bytes.bin (tests/app/CMakeLists.txt).
std::string_view EmbeddedBytes();

// Follows two registrations through to the files they leave under the data folder. The identifier
// "Zarn.Document" is used unchanged as a file name, while the MIME type and icon name take it in
// lower case with a hyphen for the dot.
TEST_F(FileTypes, PageAndProjectTypesGetPackageEntryAndIcon) {
    ASSERT_TRUE(theApp.RegisterFileType(".pgs", "Zarn.Document", CString(u8"液晶屏页面"), 3));
    ASSERT_TRUE(theApp.RegisterFileType(".vproj", "Proj.Zarn.Document",
                                        CString(u8"智能液晶屏画面工程"), 2));
    EXPECT_TRUE(theApp.m_bFileTypesChanged);

    const fs::path home = m_home.path();
    EXPECT_EQ(ReadText(home / "mime/packages/Zarn.Document.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-zarn-document\">\n"
              "    <comment>液晶屏页面</comment>\n"
              "    <icon name=\"application-x-zarn-document\"/>\n"
              "    <glob pattern=\"*.pgs\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    const std::string project = ReadText(home / "mime/packages/Proj.Zarn.Document.xml");
    EXPECT_NE(project.find("type=\"application/x-proj-zarn-document\""), std::string::npos);
    EXPECT_NE(project.find("<comment>智能液晶屏画面工程</comment>"), std::string::npos);
    EXPECT_NE(project.find("<glob pattern=\"*.vproj\"/>"), std::string::npos);

    const std::string entry = ReadText(home / "applications/Zarn.Document.desktop");
    // rfind with position 0 can match only at the start of the text, so this is a "starts with"
    // test.
    EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
    // The expected line is built by the same helpers, since the path of the running program
    // differs from one build folder to another. The quoting itself is checked in
    // ExecLineQuotesReservedCharacters.
    EXPECT_NE(entry.find("\nExec=" + filetypes::ExecLine(filetypes::ProgramPath()) + "\n"),
              std::string::npos);
    // The line breaks on both sides make this match a whole line, so a value with something added
    // in front or behind would fail.
    EXPECT_NE(entry.find("\nMimeType=application/x-zarn-document;\n"), std::string::npos);
    EXPECT_NE(entry.find("\nComment=液晶屏页面\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=application-x-zarn-document\n"), std::string::npos);

    for (const char* icon : {"application-x-zarn-document", "application-x-proj-zarn-document"}) {
        const std::string svg =
            ReadText(home / "icons/hicolor/scalable/mimetypes" / (std::string(icon) + ".svg"));
        // A missing icon reads as an empty string, where rfind gives npos, so this also proves
        // that the file was written.
        EXPECT_EQ(svg.rfind("<svg ", 0), 0u) << icon;
    }
    // The two icons differ.
    EXPECT_NE(
        ReadText(home / "icons/hicolor/scalable/mimetypes/application-x-zarn-document.svg"),
        ReadText(home / "icons/hicolor/scalable/mimetypes/application-x-proj-zarn-document.svg"));
}

TEST_F(FileTypes, TypeIconsAreTheIconFilesOfTheSourceTree) {
    ASSERT_TRUE(theApp.RegisterFileType(".pgs", "Zarn.Document", CString(u8"液晶屏页面"), 3));
    ASSERT_TRUE(theApp.RegisterFileType(".vproj", "Proj.Zarn.Document",
                                        CString(u8"智能液晶屏画面工程"), 2));
    const fs::path icons = m_home.path() / "icons/hicolor/scalable/mimetypes";
    const fs::path sources = ZARN_SOURCE_ICONS;
    const std::string page = ReadText(sources / "mime-page.svg");
    const std::string project = ReadText(sources / "mime-project.svg");
    // Without the size checks a wrong source path would give empty strings, and a missing
    // installed icon would then seem to match.
    ASSERT_GT(page.size(), 100u);
    ASSERT_GT(project.size(), 100u);
    EXPECT_EQ(ReadText(icons / "application-x-zarn-document.svg"), page);
    EXPECT_EQ(ReadText(icons / "application-x-proj-zarn-document.svg"), project);
    // The same bytes are compared a third time in the text built into the program, so an edited
    // SVG without a rebuilt copy shows up here.
    EXPECT_EQ(filetypes::MimePageIconSvg(), page);
    EXPECT_EQ(filetypes::MimeProjectIconSvg(), project);
}

TEST(EmbeddedText, EveryByteComesBackAsInTheFile) {
    // Quotes, a backslash, '?' runs, NUL before a digit, control and high bytes, CR LF and no
    // line break at the end.
    const std::string file = ReadText(ZARN_EMBEDDED_BYTES);
    // The input is checked before the result: if the data file were changed, for example by a
    // conversion of line endings, the comparison below would no longer cover the cases it is meant
    // for.
    ASSERT_EQ(file.size(), 39u);
    ASSERT_EQ(file[19], '\0');
    // A NUL followed by a digit is the hard case for text embedded as a C++ literal: "\0" directly
    // before "1" would be read as the single octal escape "\01".
    ASSERT_EQ(file[20], '1');
    EXPECT_EQ(EmbeddedBytes(), file);
}

// A second registration with the same values has to leave the package file alone, which is seen
// from its time stamp, and must not report a change.
TEST_F(FileTypes, RegisteringAgainChangesNothing) {
    ASSERT_TRUE(theApp.RegisterFileType(".pgs", "Zarn.Document", CString(u8"液晶屏页面"), 3));
    const auto stamp = fs::last_write_time(m_home.path() / "mime/packages/Zarn.Document.xml");
    // The first call has set the flag, so it is cleared by hand; if it is set afterwards, the
    // second call did it.
    theApp.m_bFileTypesChanged = FALSE;
    ASSERT_TRUE(theApp.RegisterFileType(".pgs", "Zarn.Document", CString(u8"液晶屏页面"), 3));
    EXPECT_FALSE(theApp.m_bFileTypesChanged);
    EXPECT_EQ(fs::last_write_time(m_home.path() / "mime/packages/Zarn.Document.xml"), stamp);
}

TEST_F(FileTypes, FailureIsSilent) {
    // A file where the folders should be: nothing can be written, nothing is asked.
    std::ofstream(m_home.path() / "mime") << "x";
    // "mime" is now a plain file, so the folder mime/packages cannot be made below it. The
    // temporary stream above is closed at the end of its statement, so the file is there before
    // this call.
    EXPECT_FALSE(theApp.RegisterFileType(".pgs", "Zarn.Document", CString(u8"液晶屏页面"), 3));
    // Names that would leave the folders are refused.
    EXPECT_FALSE(theApp.RegisterFileType(".pgs", "../evil", CString("x"), 3));
    EXPECT_FALSE(theApp.RegisterFileType("pgs", "Zarn.Document", CString("x"), 3));
}

TEST(FileTypeNames, ExecLineQuotesReservedCharacters) {
    EXPECT_EQ(filetypes::ExecLine("/opt/zarn/bin/zarn"), "\"/opt/zarn/bin/zarn\" %f");
    EXPECT_EQ(filetypes::ExecLine("/home/a b/zarn"), "\"/home/a b/zarn\" %f");
    // '"', '$' and '`' get one backslash; a backslash two, then the string escape doubles
    // every backslash; '%' is doubled.
    EXPECT_EQ(filetypes::ExecLine("/x\"$`%\\/zarn"), "\"/x\\\\\"\\\\$\\\\`%%\\\\\\\\/zarn\" %f");
    EXPECT_EQ(filetypes::MimeTypeOf("Proj.Zarn.Document"), "application/x-proj-zarn-document");
    EXPECT_EQ(filetypes::IconNameOf("Zarn.Document"), "application-x-zarn-document");
}

TEST(RecentFiles, KeepsTheLatestFourAndMovesAnOpenedOneUp) {
    CRecentFileList list(4);
    for (const char* name : {"/a.pgs", "/b.pgs", "/c.pgs", "/d.pgs", "/e.pgs"})
        list.Add(CString(name));
    // Five names went in, so the oldest, "/a.pgs", has dropped out and the order is e, d, c, b.
    ASSERT_EQ(list.GetSize(), 4);
    EXPECT_EQ(list[0], "/e.pgs");
    EXPECT_EQ(list[3], "/b.pgs");
    // Another spelling of a listed file moves that entry up.
    list.Add(CString("/x/.././c.pgs"));
    // The path is compared after "x/.." and "." are resolved. The order is now c, e, d, b, with no
    // second entry for c.
    EXPECT_EQ(list[0], "/c.pgs");
    EXPECT_EQ(list[1], "/e.pgs");
    EXPECT_EQ(list.GetSize(), 4);
    list.Remove(0);
    EXPECT_EQ(list[0], "/e.pgs");
    // An index past the end is ignored: the three entries e, d and b stay.
    list.Remove(7);
    EXPECT_EQ(list.GetSize(), 3);
}

TEST(RecentFiles, ProfileKeepsTheListAndOtherSections) {
    const ScopedDataFolder home;  // the profile is a file of the data folder
    {
        // The inner block closes the stream, so the text is on disk before ReadList opens the
        // file.
        std::ofstream out(CRecentFileList::ProfilePath().ToUtf8());
        out << "[Other]\nKey=1\n[Recent File List]\nFile1=/old.pgs\nFile2=/x/../old.pgs\n"
               "File9=/x\nFileX=/y\n";
    }
    CRecentFileList list(4);
    list.ReadList();
    // Of the four entries one is left: File2 is another spelling of File1, 9 is above the list's
    // size of 4, and X is no number.
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list[0], "/old.pgs");

    list.Add(CString(u8"/工程/主页.pgs"));
    ASSERT_TRUE(list.WriteList());
    // The section is written anew from the list, so File9 and FileX are gone, while the section
    // before it is kept as it was.
    EXPECT_EQ(ReadText(CRecentFileList::ProfilePath().ToUtf8()),
              "[Other]\nKey=1\n[Recent File List]\nFile1=/工程/主页.pgs\nFile2=/old.pgs\n");

    CRecentFileList again(4);
    again.ReadList();
    ASSERT_EQ(again.GetSize(), 2);
    EXPECT_EQ(again[0], CString(u8"/工程/主页.pgs"));
}

TEST(FileDialogs, ScriptedChooserAnswersAndRecordsTheRequest) {
    CScriptedFileChooser chooser;
    // The chooser is not handed to the dialog; DoModal finds it by itself while it exists. One
    // answer serves one DoModal call.
    chooser.Answer(CString("/tmp/p.pgs"));
    CFileDialog dlg(TRUE, "pgs", CString(), OFN_HIDEREADONLY, "Zarn Page Files(*.*)|*.*||");
    dlg.SetTitle("打开Zarn页面文件");
    dlg.SetInitialDir(CString("/home"));
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetPathName(), "/tmp/p.pgs");
    EXPECT_EQ(dlg.GetFileName(), "p.pgs");
    ASSERT_EQ(chooser.m_asked.size(), 1u);
    EXPECT_TRUE(chooser.m_asked[0].bOpen);
    EXPECT_EQ(chooser.m_asked[0].titleUtf8, "打开Zarn页面文件");
    EXPECT_EQ(chooser.m_asked[0].strDefExt, "pgs");
    EXPECT_EQ(chooser.m_asked[0].strInitialDir, "/home");

    // The script has run out: cancelled.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // A cancelled run also clears the path of the run before, so a caller cannot pick up
    // "/tmp/p.pgs" by mistake.
    EXPECT_TRUE(dlg.GetPathName().IsEmpty());
}

TEST(FileDialogs, WithoutAChooserEveryDialogIsCancelled) {
    CFileDialog dlg(FALSE, "pgs", CString("main.pgs"), OFN_OVERWRITEPROMPT);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
