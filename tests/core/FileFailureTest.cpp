// What the user is told when a file cannot be used: the path and the reason in Chinese.

#include "platform/core/FileFailure.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace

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
