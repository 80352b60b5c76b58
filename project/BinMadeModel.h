#pragma once
// The model of the tool window's binary-file page: each button chooses its files in file
// dialogs and writes its result at once. Only the type value and the merge pair are kept
// between buttons.

#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CBinMadeModel {
public:
    int m_iType1Value = 0;
    CString m_strMergeFile1;
    CString m_strMergeFile2;
    BOOL m_bMerged = FALSE;

    void OnBnClickedBinToArray();
    void OnBnClickedAddType1Header();
    void OnBnClicked565To888();
    void OnBrowseMergeFile1();
    void OnBrowseMergeFile2();
    void OnBnClickedMergeBins();
    void OnBnClickedHexToBin();
    void OnBnClicked1ByteToBin();
    void OnBnClicked3ByteToBin();

    // The file filters and messages.
    static constexpr const char* kBinFilter = "BIN (*.bin)|*.bin|All Files (*.*)|*.*||";
    static constexpr const char* kHexFilter =
        "Hex (*.hex)|*.hex|BIN (*.bin)|*.bin|All Files (*.*)|*.*||";
    static constexpr char kMergeEmpty[] = "要合并文件不能为空!";
    static constexpr char kMergedBefore[] = "两个文件合并过!";
    static constexpr char kTooLargeForType1[] = "文件太大，类型1头的页数不能超过65535!";

private:
    // Asks for a file in a save-form dialog; false when cancelled.
    static bool ChooseFile(const char* pszFilter, const char* pszDefExt, bool bConfirmOverwrite,
                           CString* pPath);
    // Reads a text file, converts its content and writes the result beside it.
    template <typename Convert>
    static void ConvertText(const char* pszSuffix, Convert convert);
    void BrowseMergeFile(CString* pPath);
};
