/*
 * Sends message boxes to one replaceable prompt, with a headless one as fallback. The
 * AfxMessageBox overloads bring their text to UTF-8 and meet in MessageBoxCaption, which asks
 * whichever prompt GetPrompt returns at that moment. SafeAnswer supplies the reply for the
 * headless prompt and for a scripted one whose answers have run out.
 */
#include "platform/core/Prompt.h"

#include <atomic>
#include <cstdio>
#include <string_view>

namespace {

class HeadlessPrompt : public IPrompt {
public:
    int MessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                   UINT nType) override {
        std::fprintf(stderr, "[%s] %s\n", captionUtf8.c_str(), textUtf8.c_str());
        return SafeAnswer(nType);
    }
};

HeadlessPrompt g_headless;
std::atomic<IPrompt*> g_prompt{nullptr};

}  // namespace

void SetPrompt(IPrompt* pPrompt) {
    g_prompt = pPrompt;
}

IPrompt& GetPrompt() {
    // A single load serves both the null test and the dereference, so a SetPrompt(nullptr) on
    // another thread cannot fall between them.
    IPrompt* p = g_prompt;
    return p ? *p : g_headless;
}

int SafeAnswer(UINT nType) {
    // The mask drops the icon bits: MB_YESNO | MB_ICONWARNING is 0x34, which masks to 0x04 and
    // gives IDNO.
    switch (nType & MB_TYPEMASK) {
        case MB_OKCANCEL:
        case MB_YESNOCANCEL:
        case MB_RETRYCANCEL:
            return IDCANCEL;
        case MB_YESNO:
            return IDNO;
        case MB_ABORTRETRYIGNORE:
            return IDABORT;
        default:
            return IDOK;
    }
}

int MessageBoxCaption(const std::string& textUtf8, const std::string& captionUtf8, UINT nType) {
    return GetPrompt().MessageBox(textUtf8, captionUtf8, nType);
}

int AfxMessageBox(const std::string& textUtf8, UINT nType) {
    return MessageBoxCaption(textUtf8, kAppTitleUtf8, nType);
}

int AfxMessageBox(const char8_t* textUtf8, UINT nType) {
    const std::u8string_view text = textUtf8 ? textUtf8 : u8"";
    return AfxMessageBox(std::string(text.begin(), text.end()), nType);
}

int AfxMessageBox(const CString& textGbk, UINT nType) {
    return MessageBoxCaption(textGbk.ToUtf8(), kAppTitleUtf8, nType);
}

void RefuseUnkeptText() {
    AfxMessageBox(u8"输入的文字中有无法保存的字符", MB_OK | MB_ICONWARNING);
}

int CScriptedPrompt::MessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                                UINT nType) {
    // Recorded before the script is consulted, so m_asked also holds the questions that SafeAnswer
    // answers.
    m_asked.push_back({textUtf8, captionUtf8, nType});
    if (m_answers.empty())
        return SafeAnswer(nType);
    int id = m_answers.front();
    m_answers.pop_front();
    return id;
}
