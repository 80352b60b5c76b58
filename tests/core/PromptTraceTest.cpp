/*
 * Checks what message boxes answer without a user and which lines tracing delivers. The prompt
 * tests compare the return value of AfxMessageBox with the expected button and read the recorded
 * questions from m_asked. The trace tests gather lines through a sink that captures a local vector
 * by reference, so each closes the console and removes the sink before that vector goes out of
 * scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

TEST(Prompt, ScriptedAnswersThenSafeButtons) {
    CScriptedPrompt prompt;
    prompt.Answer(IDYES);
    EXPECT_EQ(AfxMessageBox(u8"是否保存修改内容？", MB_YESNO), IDYES);
    // The single queued answer went to the first box, so this one falls back to the declining
    // button.
    EXPECT_EQ(AfxMessageBox("again?", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox(CString(u8"打开文件失败")), IDOK);
    ASSERT_EQ(prompt.m_asked.size(), 3u);
    EXPECT_EQ(prompt.m_asked[0].text, "是否保存修改内容？");
    EXPECT_EQ(prompt.m_asked[0].caption, "液晶屏");
    EXPECT_EQ(prompt.m_asked[2].text, "打开文件失败");  // GBK text shown as UTF-8
}

TEST(Prompt, HeadlessDefaultNeverAgreesToAnything) {
    // With no prompt installed, cancelling wins over IDNO where both buttons exist.
    SetPrompt(nullptr);
    EXPECT_EQ(AfxMessageBox("q", MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("q", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("q", MB_YESNOCANCEL | MB_ICONQUESTION), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("q"), IDOK);
}

TEST(Trace, WritesOnlyWhileTheConsoleIsOpen) {
    std::vector<std::string> lines;
    trace::SetSink([&](std::string_view s) { lines.emplace_back(s); });
    trace::Printf("hidden %d\n", 1);
    trace::SetConsoleOpen(true);
    trace::Printf("shown %d\n", 2);
    trace::SetConsoleOpen(false);
    trace::Printf("hidden %d\n", 3);
    trace::SetSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "shown 2\n");
}

TEST(Trace, NamesInGbkReachTheSinkAsUtf8) {
    std::vector<std::string> lines;
    trace::SetSink([&](std::string_view s) { lines.emplace_back(s); });
    trace::SetConsoleOpen(true);
    const CString name(u8"主页.pgs");
    trace::Printf("%s: %d\n", name.GetString(), 3);
    trace::Printf(u8"打开 %s\n", name.GetString());
    trace::SetConsoleOpen(false);
    trace::SetSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"主页.pgs: 3\n", "打开 主页.pgs\n"}));
}
