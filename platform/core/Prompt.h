#pragma once
// Message boxes reached through one replaceable interface, so that model code can ask the
// user and tests can answer. Texts and captions given to the interface are UTF-8.

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

enum : UINT {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_ABORTRETRYIGNORE = 0x02,
    MB_YESNOCANCEL = 0x03,
    MB_YESNO = 0x04,
    MB_RETRYCANCEL = 0x05,
    MB_TYPEMASK = 0x0F,
    MB_ICONERROR = 0x10,
    MB_ICONSTOP = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONEXCLAMATION = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_ICONMASK = 0xF0,
};

enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

// The caption of the program's message boxes unless a caller gives another.
inline constexpr const char* kAppTitleUtf8 = "液晶屏";

class IPrompt {
public:
    virtual ~IPrompt() = default;
    // Shows a message and returns the button chosen (IDOK, IDYES, ...).
    virtual int MessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                           UINT nType) = 0;
};

// The prompt in use; null restores the headless default, which answers every question with
// its safe button (OK, Cancel, No or Abort) and writes the text to the standard error.
void SetPrompt(IPrompt* pPrompt);
IPrompt& GetPrompt();

// The answer a prompt gives when nobody can be asked.
int SafeAnswer(UINT nType);

// GBK text: a message built as a CString (see platform/core/String.h), stored or typed data.
int AfxMessageBox(const CString& textGbk, UINT nType = MB_OK);
// UTF-8 text: a literal as written in the sources, or text made for a widget (ToUtf8()).
int AfxMessageBox(const char8_t* textUtf8, UINT nType = MB_OK);
int AfxMessageBox(const std::string& textUtf8, UINT nType = MB_OK);
template <std::size_t N>
int AfxMessageBox(const char (&textUtf8)[N], UINT nType = MB_OK) {
    return AfxMessageBox(std::string(textUtf8), nType);
}
// A bare const char* (a CString's GetString(), a c_str()) matches both the CString and the
// std::string overload, so the build stops there: say which code page it is.
int MessageBoxCaption(const std::string& textUtf8, const std::string& captionUtf8, UINT nType);

// Refuses typed or pasted text that holds characters which cannot be kept: GBK has no code for
// them, or the display's fonts cannot draw them.
void RefuseUnkeptText();

// A prompt for tests: records every question and answers from a script, then with the safe
// button when the script has run out.
class CScriptedPrompt : public IPrompt {
public:
    struct Asked {
        std::string text;
        std::string caption;
        UINT nType;
    };

    CScriptedPrompt() { SetPrompt(this); }
    ~CScriptedPrompt() override { SetPrompt(nullptr); }
    CScriptedPrompt(const CScriptedPrompt&) = delete;
    CScriptedPrompt& operator=(const CScriptedPrompt&) = delete;

    void Answer(int id) { m_answers.push_back(id); }
    int MessageBox(const std::string& textUtf8, const std::string& captionUtf8,
                   UINT nType) override;

    std::vector<Asked> m_asked;

private:
    std::deque<int> m_answers;
};
