// Compiled, not run: each BARRIER_CASE above 0 mixes up GBK and UTF-8 text in a way that must not
// build. Case 0 holds the ways that must build, so that a broken include cannot pass for a
// refused case.

#include <string>

#include "platform/core/Prompt.h"
#include "platform/core/String.h"
#include "platform/core/Trace.h"

void Messages(const CString& name, const std::string& utf8) {
    CString text;
#if BARRIER_CASE == 0
    text.Format(u8"是否保存对 %s 的更改？", name.GetString());
    text.Format("%d-%s-%02X %ld %lld %zu %.1f %c %p %%", 1, "x", 2u, 3L, 4LL, sizeof(int), 0.5, 'c',
                static_cast<const void*>(&text));
    text.AppendFormat(u8"（%d）", 3);
    AfxMessageBox(text);
    AfxMessageBox(CString(u8"创建文件失败：") + name);
    AfxMessageBox(u8"打开文件失败");
    AfxMessageBox("打开文件失败");
    AfxMessageBox(utf8);
    trace::Printf(u8"打开 %s 失败\n", name.GetString());
    trace::Printf("%s: %d\n", name.GetString(), 1);
#elif BARRIER_CASE == 1
    text.Format("是否保存对 %s 的更改？", name.GetString());  // UTF-8 bytes in a GBK text
#elif BARRIER_CASE == 2
    text.Format(u8"%s", name);  // an object through the variable arguments
#elif BARRIER_CASE == 3
    text.Format(u8"%s", u8"名称");  // UTF-8 into a GBK text
#elif BARRIER_CASE == 4
    text.Format(u8"%d", name.GetString());  // conversion and argument differ
#elif BARRIER_CASE == 5
    text.Format(u8"%d %d", 1);  // an argument missing
#elif BARRIER_CASE == 6
    text.Format(u8"%d", 1, 2);  // an argument too many
#elif BARRIER_CASE == 7
    const char* pszFormat = "%d";
    text.Format(pszFormat, 1);  // a format nobody checked
#elif BARRIER_CASE == 8
    AfxMessageBox(name.GetString());  // GBK bytes shown as UTF-8
#elif BARRIER_CASE == 9
    AfxMessageBox(utf8.c_str());  // a bare pointer: which code page?
#elif BARRIER_CASE == 10
    text.Format("%d", 1L);  // long for int
#elif BARRIER_CASE == 11
    trace::Printf("打开 %s 失败", name.GetString());  // UTF-8 bytes in a GBK trace line
#elif BARRIER_CASE == 12
    trace::Printf("%d", name.GetString());  // conversion and argument differ
#endif
}
