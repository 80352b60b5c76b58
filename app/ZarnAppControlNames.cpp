// The names of single-item files (".ctrl"): the kind word that ends a file's stem, the file
// name an export writes, and the kind an import reads from a name.

#include <iterator>

#include "app/ItemKinds.h"
#include "app/ZarnApp.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Prompt.h"
#include "platform/core/Trace.h"

namespace {

struct KindWord {
    const char* pszWord;
    int nKind;
};

// In the order an import tries them.
constexpr KindWord kKindWords[] = {
    {"zbmp", kind::Bitmap},   {"cartoon", kind::Animation},
    {"button", kind::Button}, {"slider", kind::Slider},
    {"dial", kind::Dial},     {"table", kind::Table},
    {"bar", kind::BarChart},  {"mv_ct", kind::MovingPicture},
    {"list", kind::List},     {"ctrl_line", kind::CurveChart},
    {"controls", 111},        {"video", kind::Video},
};

}  // namespace

CString CZarnApp::ControlKindWord(int nKind) {
    if (nKind == 71)
        nKind = kind::Button;
    for (const KindWord& w : kKindWords)
        if (w.nKind == nKind)
            return w.pszWord;
    return CString();
}

CString CZarnApp::MakeControlFileName(const CString& strChosen, int nKind) {
    const CString strWord = ControlKindWord(nKind);
    const int n = strChosen.GetLength();
    if (n >= 5 && strChosen.Right(5) == ".ctrl")
        return strChosen.Left(n - 5) + "_" + strWord + ".ctrl";
    return strChosen + "_" + strWord;
}

int CZarnApp::CheckImportControlName(const CString& strPath) {
    const int nUnderscore = strPath.ReverseFind('_');
    if (nUnderscore < 0) {
        AfxMessageBox(u8"导入控件的名字格式不正确！");
        return -1;
    }
    const int nDot = strPath.ReverseFind('.');
    const CString strStem = nDot > nUnderscore ? strPath.Left(nDot) : strPath;
    for (const KindWord& w : kKindWords) {
        const CString strEnd = CString("_") + w.pszWord;
        if (strStem.GetLength() >= strEnd.GetLength() &&
            strStem.Right(strEnd.GetLength()) == strEnd)
            return w.nKind;
    }
    return -1;
}

CString CZarnApp::GetControlsFolder() const {
    const CString strFolder = paths::Join(m_strExeDir, "controls");
    std::string error;
    if (!paths::MakeFolders(strFolder, &error))
        trace::Printf("%s\n", CString::FromUtf8(error).GetString());  // folder and reason, UTF-8
    return strFolder;
}
