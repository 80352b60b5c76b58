// What the user is told when a file cannot be used: the path and the reason in Chinese.

#include "platform/core/FileFailure.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "tests/support/TempDir.h"

namespace {

CString Path(const std::filesystem::path& p) {
    return CString::FromUtf8(p.string());
}

// What opening the path for reading tells the user.
std::string OpenText(const CString& strPath) {
    CFile file;
    CFileException error(CFileException::none, 0, "");
    EXPECT_FALSE(file.Open(strPath, CFile::modeRead, &error));
    return CFileFailure(strPath, error).Text("打开文件失败");
}

// Makes this process the only one that sees its mounts, as root or in a user namespace of its
// own (where the caller is root too). False when the system allows neither.
bool UnshareMounts() {
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (uid != 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return false;
        const auto put = [](const char* pszFile, const std::string& text) {
            std::ofstream(pszFile) << text;
        };
        put("/proc/self/setgroups", "deny");
        put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1");
        put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
    } else if (unshare(CLONE_NEWNS) != 0) {
        return false;
    }
    // Nothing mounted here may reach the mounts of the rest of the system.
    return mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

// What a save of each file in a folder on a read-only disk tells the user: the folder is a
// small memory disk, made read-only after "page.pgs" was written, in a child process with
// mounts of its own. Exit code: 0 as expected, 1 the existing file, 2 a new file, 77 no such
// disk can be made here.
int SaveOnReadOnlyDisk(const std::filesystem::path& folder) {
    if (!UnshareMounts() || mount("zarn-test", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return 77;
    { std::ofstream(folder / "page.pgs") << "kept"; }
    if (mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return 77;
    const auto reason = [](const std::filesystem::path& path) {
        CFile file;
        CFileException error(CFileException::none, 0, "");
        if (file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &error))
            return std::string("saved");
        return CFileFailure(Path(path), error).GetReason();
    };
    if (reason(folder / "page.pgs") != "文件所在的磁盘是只读的")
        return 1;
    if (reason(folder / "new.pgs") != "文件所在的磁盘是只读的")
        return 2;
    return 0;
}

}  // namespace

TEST(FileFailure, ASaveOnAReadOnlyDiskSaysTheDiskIsReadOnly) {
    TempDir dir;
    const std::filesystem::path folder = dir.path() / "disk";
    std::filesystem::create_directories(folder);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(SaveOnReadOnlyDisk(folder));
    int nStatus = 0;
    ASSERT_EQ(waitpid(child, &nStatus, 0), child);
    ASSERT_TRUE(WIFEXITED(nStatus));
    if (WEXITSTATUS(nStatus) == 77)
        GTEST_SKIP() << "no read-only disk can be made here (mount namespaces not allowed)";
    EXPECT_EQ(WEXITSTATUS(nStatus), 0) << "1: the existing file, 2: a new file";
}

TEST(FileFailure, OpenFailuresNameThePathAndTheReasonInChinese) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "页面");
    const std::string folder = dir.path().string();
    struct Case {
        std::filesystem::path path;
        std::string expected;
    } cases[] = {
        {dir.path() / "MAIN.pgs",
         "打开文件失败：" + folder + "/MAIN.pgs\n文件夹 " + folder + " 中没有这个文件"},
        {dir.path() / "gone" / "MAIN.pgs",
         "打开文件失败：" + folder + "/gone/MAIN.pgs\n文件夹 " + folder + "/gone 不存在"},
        {dir.path() / "页面", "打开文件失败：" + folder + "/页面\n这是一个文件夹，不是文件"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpenText(Path(c.path)), c.expected);
}

TEST(FileFailure, ContentThatCannotBeReadIsSaidSo) {
    const CString path("/p/MAIN.pgs");
    struct Case {
        CArchiveException::Cause cause;
        const char* reason;
    } cases[] = {
        {CArchiveException::endOfFile, "文件内容不完整：数据没有读完文件就结束了"},
        {CArchiveException::badClass, "文件中有本软件不认识的内容，它不是本软件的文件或已经损坏"},
        {CArchiveException::badSchema, "文件的版本不受支持"},
        {CArchiveException::badIndex, "文件格式有误或已经损坏"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileFailure(path, CArchiveException(c.cause, "in English")).GetReason(),
                  c.reason);
    EXPECT_EQ(CFileFailure(path, CFileException(CFileException::endOfFile, 0, "x")).GetReason(),
              "文件未读取完毕：文件比应有的短");
    EXPECT_EQ(CFileFailure(path, ENOSPC).Text("保存文件失败"),
              "保存文件失败：/p/MAIN.pgs\n磁盘空间不足");
    // An error without words of its own still says what it is, not in the system's English.
    EXPECT_EQ(CFileFailure(path, EPROTO).GetReason(),
              "系统错误（错误号 " + std::to_string(EPROTO) + "）");
}

TEST(FileFailure, ReportShowsTheTextWithTheProgramsCaption) {
    CScriptedPrompt prompt;
    CFileFailure(CString("/p/a.bin"), ENOSPC).Report("写文件失败");
    ASSERT_EQ(prompt.m_asked.size(), 1u);
    EXPECT_EQ(prompt.m_asked[0].text, "写文件失败：/p/a.bin\n磁盘空间不足");
    EXPECT_EQ(prompt.m_asked[0].caption, kAppTitleUtf8);
    EXPECT_EQ(prompt.m_asked[0].nType, static_cast<UINT>(MB_OK | MB_ICONERROR));
}
