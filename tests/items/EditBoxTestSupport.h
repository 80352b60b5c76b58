#pragma once
// Shared set-up of the edit box tests: the application fields the box reads and writes, the
// menu target and the local time, each put back after the test.

#include <gtest/gtest.h>

#include <utility>

#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "items/ItemEdite.h"
#include "platform/core/LocalTime.h"

namespace edittest {

// Puts a value back when the scope ends.
template <typename T>
class Restore {
public:
    explicit Restore(T& ref) : m_ref(ref), m_saved(ref) {}
    ~Restore() { m_ref = m_saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_ref;
    T m_saved;
};

// The local time fixed for the time of a scope.
class FixedClock {
public:
    explicit FixedClock(SYSTEMTIME st)
        : m_previous(SetLocalTimeSource([this] { return m_time; })), m_time(st) {}
    ~FixedClock() { SetLocalTimeSource(std::move(m_previous)); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void Set(SYSTEMTIME st) { m_time = st; }

private:
    LocalTimeSource m_previous;
    SYSTEMTIME m_time;
};

// Tuesday, 5 March 2024, 09:05:07.
inline SYSTEMTIME Tuesday() {
    SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 3;
    st.wDay = 5;
    st.wDayOfWeek = 2;
    st.wHour = 9;
    st.wMinute = 5;
    st.wSecond = 7;
    return st;
}

class EditBoxTest : public ::testing::Test {
protected:
    EditBoxTest() {
        theApp.m_iCtrlCount = 0;
        theApp.m_iPasteNameSeq = 0;
        theApp.m_bPreview = 0;
        theApp.m_bTraceItems = 0;
        theApp.m_iBootVer = 0;
        theApp.m_fLoadScale = 0.0f;
        pCurItemEdite = nullptr;
    }

    // A box of text type 1 with the mask and initial value, as drawing formats it.
    static CString Shown(const char* pszMask, const char* pszInit, BYTE cTxtType = 1) {
        CItemEdite box;
        box.m_cTxtType = cTxtType;
        box.m_strFormat = pszMask;
        box.m_strInitValue = pszInit;
        return box.GetDisplayText();
    }

    Restore<int> m_ctrlCount{theApp.m_iCtrlCount};
    Restore<int> m_pasteSeq{theApp.m_iPasteNameSeq};
    Restore<BYTE> m_preview{theApp.m_bPreview};
    Restore<BYTE> m_trace{theApp.m_bTraceItems};
    Restore<int> m_bootVer{theApp.m_iBootVer};
    Restore<float> m_loadScale{theApp.m_fLoadScale};
    Restore<int> m_menuKind{theApp.m_iMenuItemKind};
    Restore<CItemEdite*> m_menuTarget{pCurItemEdite};
    FixedClock m_clock{Tuesday()};
};

}  // namespace edittest
