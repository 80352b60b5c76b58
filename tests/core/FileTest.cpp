#include "platform/core/File.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/TempDir.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

TEST(CFile, CreateReplacesAtomicallyOnClose) {
    TempDir dir;
    std::string path = dir.file("conf.dll");
    { std::ofstream(path) << "old content"; }
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    f.Write("new", 3);
    // Until Close the old content is still the file's.
    EXPECT_EQ(ReadAll(path), "old content");
    f.Close();
    EXPECT_EQ(ReadAll(path), "new");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(CFile, AbandonedSaveKeepsTheOldFile) {
    TempDir dir;
    std::string path = dir.file("page.pgs");
    { std::ofstream(path) << "old"; }
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("partial", 7);
        // destroyed without Close, as when a save throws half way
    }
    EXPECT_EQ(ReadAll(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(CFile, OpenFailuresReportTheCause) {
    TempDir dir;
    CFile f;
    CFileException e(CFileException::none, 0, {});
    EXPECT_FALSE(f.Open(dir.file("missing").c_str(), CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_FALSE(
        f.Open(dir.file("no/such/folder/x").c_str(), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_FALSE(f.Open(dir.path().c_str(), CFile::modeRead, &e));
    EXPECT_THROW(CFile(dir.file("missing").c_str(), CFile::modeRead), CFileException);
}

TEST(CFile, NoTruncateKeepsContentAndReadsBack) {
    TempDir dir;
    std::string path = dir.file("device.dll");
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(f.GetLength(), 0u);
        f.Write("abcdef", 6);
        f.Close();
    }
    CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
    EXPECT_EQ(f.GetLength(), 6u);
    char buf[8] = {};
    f.Seek(2, CFile::begin);
    EXPECT_EQ(f.Read(buf, 8), 4u);
    EXPECT_STREQ(buf, "cdef");
    EXPECT_EQ(f.Read(buf, 8), 0u);
}

TEST(CFile, GbkNamesAreUtf8OnDisk) {
    TempDir dir;
    CString name = CString(dir.path().c_str()) + "/" + CString(u8"页面.pgs");
    CFile f(name, CFile::modeCreate | CFile::modeWrite);
    f.Close();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "页面.pgs"));
    EXPECT_TRUE(CFile::Exists(name));
    EXPECT_EQ(f.GetFileName(), CString(u8"页面.pgs"));
}

TEST(CFile, SavesKilledBeforeTheirRenameLeaveNoFilesBehindForGood) {
    TempDir dir;
    const std::string path = dir.file("page.pgs");
    { std::ofstream(path) << "old"; }
    // Two saves killed before their rename: each may leave its temporary file, but no more
    // than one stays beside the file.
    for (int i = 0; i < 2; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
            f.Write("partial", 7);
            _exit(0);  // killed: no close, no destructor
        }
        int nStatus = 0;
        ASSERT_EQ(waitpid(child, &nStatus, 0), child);
        EXPECT_EQ(ReadAll(path), "old");
    }
    EXPECT_LE(Names(dir.path()).size(), 2u);
    // The next save of the file removes what the killed ones left.
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write("new", 3);
        f.Close();
    }
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(Names(dir.path()), std::set<std::string>{"page.pgs"});
}

TEST(CFile, SavingThroughASymbolicLinkWritesItsTargetAndKeepsTheLink) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "real");
    const std::string target = dir.file("real/page.pgs");
    { std::ofstream(target) << "old"; }
    struct Case {
        const char* name;
        std::string link;
        std::string to;
    };
    const Case cases[] = {
        {"absolute link", dir.file("abs.pgs"), target},
        {"relative link", dir.file("rel.pgs"), "real/page.pgs"},
        {"link to a link", dir.file("chain.pgs"), "abs.pgs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::create_symlink(c.to, c.link);
        CFile f(c.link.c_str(), CFile::modeCreate | CFile::modeWrite);
        f.Write(c.name, static_cast<UINT>(std::string(c.name).size()));
        f.Close();
        EXPECT_TRUE(std::filesystem::is_symlink(c.link));
        EXPECT_EQ(std::filesystem::read_symlink(c.link), c.to);
        EXPECT_EQ(ReadAll(target), c.name);
    }
    EXPECT_EQ(Names(dir.path() / "real"), std::set<std::string>{"page.pgs"});
}

// A save replaces its file by renaming a temporary file over it, which the file's own mode
// does not stop; a file the user made read-only is refused as a read-only folder is, and
// stays as it was. (The check is on the mode bits, so it holds for root too.)
TEST(CFile, ASaveRefusesAFileMadeReadOnly) {
    TempDir dir;
    const std::string path = dir.file("page.pgs");
    { std::ofstream(path) << "kept"; }
    struct Case {
        mode_t mode;
        bool bReplaced;
    };
    for (const Case& c :
         {Case{0444, false}, Case{0400, false}, Case{0644, true}, Case{0200, true}}) {
        SCOPED_TRACE(c.mode);
        { std::ofstream(path) << "kept"; }
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        CFile f;
        CFileException e(CFileException::none, 0, {});
        const BOOL bOpened = f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &e);
        EXPECT_EQ(bOpened != FALSE, c.bReplaced);
        if (bOpened) {
            f.Write("new", 3);
            f.Close();
        } else {
            EXPECT_EQ(e.m_cause, CFileException::accessDenied);
            EXPECT_THROW(CFile(path.c_str(), CFile::modeCreate | CFile::modeWrite), CFileException);
        }
        chmod(path.c_str(), 0644);
        EXPECT_EQ(ReadAll(path), c.bReplaced ? "new" : "kept");
        EXPECT_EQ(Names(dir.path()), std::set<std::string>{"page.pgs"});
    }
    // A new file in a writable folder is made as before.
    CFile made(dir.file("new.pgs").c_str(), CFile::modeCreate | CFile::modeWrite);
    made.Close();
    EXPECT_TRUE(std::filesystem::exists(dir.file("new.pgs")));
}
