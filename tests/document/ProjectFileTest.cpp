/*
 * Pins down the byte format of the project file, which holds a count followed by serialized page
 * entries, and the rules for reading and writing it. The tests compare written files with golden
 * byte strings, or put chosen bytes on disk and look at the list that the reader leaves. Writing
 * needs a file that already exists and replaces its whole content. Reading replaces the caller's
 * list on success and leaves it untouched on failure.
 */
#include "document/ProjectFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/MainFrame.h"
#include "document/DocObj.h"
#include "platform/core/Archive.h"
#include "platform/core/Prompt.h"
#include "tests/document/FileBytes.h"
#include "tests/document/PageList.h"
#include "tests/support/TempDir.h"

namespace {

using namespace std::string_literals;

// The project file of the pages main.pgs (slot 0, 1 unit), a.pgs (slot 1, 2 units) and
// LOGO.PGS (slot 5, 3 units), byte for byte.
const std::string kThreePages =
    "\x03\x00"s  // count
    "\xFF\xFF\x01\x00\x07\x00"s
    "CDocObj"  // new class, schema 1
    "\x08"s
    "main.pgs"
    "\x00\x00\x00\x00\x01\x00\x00\x00"s
    "\x01\x80"s  // known class 1
    "\x05"s
    "a.pgs"
    "\x01\x00\x00\x00\x02\x00\x00\x00"s
    "\x01\x80"s
    "\x08"s
    "LOGO.PGS"
    "\x05\x00\x00\x00\x03\x00\x00\x00"s;

// Apart from the count these 32 bytes equal the start of kThreePages, so kThreePages.substr(32) is
// exactly the tail that a longer list would leave behind.
const std::string kOnePage =
    "\x01\x00"s
    "\xFF\xFF\x01\x00\x07\x00"s
    "CDocObj"
    "\x08"s
    "main.pgs"
    "\x00\x00\x00\x00\x01\x00\x00\x00"s;

// The cast is unchecked, so the array may hold nothing but CDocObj entries.
CDocObj* Entry(const CObArray& arr, int i) {
    return static_cast<CDocObj*>(arr[i]);
}

// Name, slot and units must stay in step with kThreePages, which is compared byte for byte with
// what these entries produce.
void AddThreePages(CObArray& arr) {
    arr.Add(new CDocObj("main.pgs", 0, 1));
    arr.Add(new CDocObj("a.pgs", 1, 2));
    arr.Add(new CDocObj("LOGO.PGS", 5, 3));
}

}  // namespace

TEST(ProjectFile, WritesTheGoldenBytes) {
    TempDir dir;
    const std::string path = dir.file("demo.vproj");
    // The empty file has to be there first, since the writer refuses a path that does not exist.
    WriteBytes(path, "");
    PageList pages;
    AddThreePages(pages.arr);
    ASSERT_TRUE(project::WriteProjectFile(path.c_str(), pages.arr));
    EXPECT_EQ(ReadBytes(path), kThreePages);
}

TEST(ProjectFile, ReadsBackAndStopsAfterTheLastEntry) {
    TempDir dir;
    const std::string path = dir.file("demo.vproj");
    // An older version rewrote the file in place: a longer list's tail may follow.
    WriteBytes(path, kOnePage + kThreePages.substr(kOnePage.size()));
    PageList pages;
    ASSERT_TRUE(project::ReadProjectFile(path.c_str(), pages.arr));
    // The count of 1 ends the reading; the bytes of the two further entries behind it are neither
    // read nor taken as an error.
    ASSERT_EQ(pages.arr.GetSize(), 1);
    EXPECT_EQ(Entry(pages.arr, 0)->m_strFileName, "main.pgs");
    EXPECT_EQ(Entry(pages.arr, 0)->m_nPageNo, 0);
    EXPECT_EQ(Entry(pages.arr, 0)->m_nPageBlocks, 1);

    WriteBytes(path, kThreePages);
    ASSERT_TRUE(project::ReadProjectFile(path.c_str(), pages.arr));
    // The list still held one entry from the first read, so 3 rather than 4 shows that reading
    // replaces instead of appending.
    ASSERT_EQ(pages.arr.GetSize(), 3);
    EXPECT_EQ(Entry(pages.arr, 1)->m_strFileName, "a.pgs");
    EXPECT_EQ(Entry(pages.arr, 2)->m_nPageNo, 5);
    EXPECT_EQ(Entry(pages.arr, 2)->m_nPageBlocks, 3);
}

TEST(ProjectFile, RewritingWithFewerEntriesLeavesNoStaleTail) {
    TempDir dir;
    const std::string path = dir.file("demo.vproj");
    WriteBytes(path, kThreePages);
    PageList pages;
    pages.arr.Add(new CDocObj("main.pgs", 0, 1));
    ASSERT_TRUE(project::WriteProjectFile(path.c_str(), pages.arr));
    // The file must shrink to the 32 bytes of the single entry, not merely start with them.
    EXPECT_EQ(ReadBytes(path), kOnePage);
    ASSERT_TRUE(project::ReadProjectFile(path.c_str(), pages.arr));
    EXPECT_EQ(pages.arr.GetSize(), 1);
}

// Both directions fail on a missing file, and the failed read keeps the three entries that were in
// the list.
TEST(ProjectFile, MissingFileIsNeitherWrittenNorCreated) {
    TempDir dir;
    const std::string path = dir.file("gone.vproj");
    PageList pages;
    AddThreePages(pages.arr);
    EXPECT_FALSE(project::WriteProjectFile(path.c_str(), pages.arr));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(project::ReadProjectFile(path.c_str(), pages.arr));
    EXPECT_EQ(pages.arr.GetSize(), 3);
}

TEST(ProjectFile, MainFrameSavesItsListIntoTheProjectFolder) {
    TempDir dir;
    CMainFrame frame;
    frame.m_strProjDir = dir.path().c_str();
    frame.m_strProjFile = "demo.vproj";
    AddThreePages(frame.m_arrPages);
    EXPECT_FALSE(frame.SaveProjectFile());  // the new-project command makes the file first
    WriteBytes(dir.file("demo.vproj"), "");
    EXPECT_TRUE(frame.SaveProjectFile());
    EXPECT_EQ(ReadBytes(dir.file("demo.vproj")), kThreePages);
}

// The reader does not touch ".pg" names. They are turned into ".pgs" later, when the project's
// pages are opened, so the stored form has to come through here.
TEST(ProjectFile, OldPageNamesAreReadAsStored) {
    TempDir dir;
    const std::string path = dir.file("old.vproj");
    WriteBytes(path, "");
    PageList pages;
    pages.arr.Add(new CDocObj("main.pg", 0, 1));
    pages.arr.Add(new CDocObj("LOGO.PG", 1, 1));
    ASSERT_TRUE(project::WriteProjectFile(path.c_str(), pages.arr));
    PageList back;
    ASSERT_TRUE(project::ReadProjectFile(path.c_str(), back.arr));
    ASSERT_EQ(back.arr.GetSize(), 2);
    EXPECT_EQ(Entry(back.arr, 0)->m_strFileName, "main.pg");
    EXPECT_EQ(Entry(back.arr, 1)->m_strFileName, "LOGO.PG");
}

// The writer stores every name as given and the check is made on reading. A name with a folder, a
// drive or a parent step drops just its own entry, and the read as a whole still succeeds.
TEST(ProjectFile, PageNamesThatAreNotPlainFileNamesAreRefused) {
    TempDir dir;
    const std::string path = dir.file("evil.vproj");
    WriteBytes(path, "");
    const char* const names[] = {"..\\secret.pgs", "sub/page.pgs", "C:page.pgs",  "..",
                                 "/etc/passwd",    "ok.pgs",       " spaced.pgs "};
    PageList pages;
    for (const char* name : names)
        pages.arr.Add(new CDocObj(name, 0, 1));
    ASSERT_TRUE(project::WriteProjectFile(path.c_str(), pages.arr));

    // Catches the messages of the read, so that they can be counted below.
    CScriptedPrompt prompt;
    PageList back;
    ASSERT_TRUE(project::ReadProjectFile(path.c_str(), back.arr));
    ASSERT_EQ(back.arr.GetSize(), 2);
    EXPECT_EQ(Entry(back.arr, 0)->m_strFileName, "ok.pgs");
    // Blanks around a name are no reason to refuse it, and they are not trimmed here.
    EXPECT_EQ(Entry(back.arr, 1)->m_strFileName, " spaced.pgs ");
    // One message for each of the five refused names, in file order, with the name in its text.
    ASSERT_EQ(prompt.m_asked.size(), 5u);
    EXPECT_NE(prompt.m_asked[0].text.find("..\\secret.pgs"), std::string::npos);
}

TEST(ProjectFile, NullEntriesAreDropped) {
    TempDir dir;
    const std::string path = dir.file("nulls.vproj");
    // The count says 2, the next two zero bytes are a null object, and then comes the entry of
    // kOnePage without its own count.
    WriteBytes(path, "\x02\x00\x00\x00"s + kOnePage.substr(2));
    PageList pages;
    ASSERT_TRUE(project::ReadProjectFile(path.c_str(), pages.arr));
    ASSERT_EQ(pages.arr.GetSize(), 1);
    EXPECT_EQ(Entry(pages.arr, 0)->m_strFileName, "main.pgs");
}

// The cuts start at length 1 because an empty file is valid. Classes and objects share one
// numbering: the class takes index 1 and the first object index 2, which is why the bytes 02 00
// refer back to the first entry. The oversized count is the marker FF FF followed by the 32-bit
// value 0x7FFFFFFF, and the overlong name announces 0xFFFD = 65533 characters with a single one
// following.
TEST(ProjectFile, MalformedFilesLeaveTheListAsItWas) {
    TempDir dir;
    const std::string path = dir.file("bad.vproj");
    std::vector<std::string> files;
    // Every cut of a good file short of its last byte.
    for (size_t len = 1; len < kThreePages.size(); ++len)
        files.push_back(kThreePages.substr(0, len));
    // A class that is not a page entry.
    files.push_back(
        "\x01\x00\xFF\xFF\x01\x00\x07\x00"s
        "CFooObj"
        "\x00"s);
    // Another schema.
    files.push_back(
        "\x01\x00\xFF\xFF\x02\x00\x07\x00"s
        "CDocObj"
        "\x00\x00\x00\x00\x00\x00\x00\x00\x00"s);
    // The same entry referred to twice (object index 2).
    files.push_back(kOnePage.substr(0, 2).replace(0, 1, "\x02") + kOnePage.substr(2) + "\x02\x00"s);
    // More entries announced than the file could hold.
    files.push_back("\xFF\xFF\xFF\xFF\xFF\x7F"s + kOnePage.substr(2));
    // A name longer than the file.
    files.push_back(
        "\x01\x00\xFF\xFF\x01\x00\x07\x00"s
        "CDocObj"
        "\xFF\xFD\xFF"s
        "x");

    for (const std::string& bytes : files) {
        WriteBytes(path, bytes);
        PageList pages;
        // The entry already in the list must survive, even when a cut file held complete entries
        // before the point where it breaks off.
        pages.arr.Add(new CDocObj("keep.pgs", 7, 1));
        EXPECT_FALSE(project::ReadProjectFile(path.c_str(), pages.arr)) << bytes.size();
        ASSERT_EQ(pages.arr.GetSize(), 1);
        EXPECT_EQ(Entry(pages.arr, 0)->m_strFileName, "keep.pgs");
    }
}

// A file of zero length has no count at all, yet it reads as an empty list and the old entry goes.
TEST(ProjectFile, EmptyFileOfANewProjectIsAnEmptyList) {
    TempDir dir;
    const std::string path = dir.file("new.vproj");
    WriteBytes(path, "");
    PageList pages;
    pages.arr.Add(new CDocObj("old.pgs", 0, 1));
    ASSERT_TRUE(project::ReadProjectFile(path.c_str(), pages.arr));
    EXPECT_EQ(pages.arr.GetSize(), 0);
}

// An empty list still writes its 16-bit count of 0, and nothing of the longer old content may stay
// behind it.
TEST(ProjectFile, EmptyListIsTwoZeroBytes) {
    TempDir dir;
    const std::string path = dir.file("empty.vproj");
    WriteBytes(path, "stale bytes of a longer file");
    PageList pages;
    ASSERT_TRUE(project::WriteProjectFile(path.c_str(), pages.arr));
    EXPECT_EQ(ReadBytes(path), "\x00\x00"s);
}
