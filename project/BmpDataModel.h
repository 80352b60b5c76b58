#pragma once
// The model of the tool window's picture page: a BMP or PNG picture as the bytes a panel stores
// for it, in a chosen size and colour depth, written as a binary file or as a C array text;
// and batches of pictures as 16-bit binary files beside them.

#include <string>
#include <vector>

#include "platform/core/String.h"
#include "platform/core/WinTypes.h"

class CBmpDataModel {
public:
    // The page's choices (list positions, -1 for none) and the "位图文件:" edit.
    int m_iSizeSel = kOwnSize;
    int m_iColorSel = kColor16Bit;
    int m_iFormatSel = kFormatBinary;
    BOOL m_bHead = FALSE;
    BOOL m_bCtrlBits = FALSE;
    int m_iCtrlModeSel = -1;
    CString m_strBmpFile;
    // Whether the check box "使用控制位" and the label and list of the control mode are shown.
    BOOL m_bShowCtrlBits = FALSE;
    BOOL m_bShowCtrlMode = FALSE;

    // The handlers read the fields from the controls before they are called.
    void OnInitDialog();
    void OnSelectColor();
    void OnCtrlBits();
    void OnBrowsePicture();
    void OnBnClickedExtract();
    void OnBnClickedBmpTo565Bin();

    // The bytes of the picture at the colour and size choices, with the 8-byte head first when
    // bHead: exactly the converted size (plus 8), zero where the conversion writes nothing.
    // False when the picture could not be loaded (its loader told the user).
    static bool ConvertPicture(const CString& strPath, int iColorSel, int iSizeSel, bool bHead,
                               std::vector<BYTE>* pOut);
    // One picture of the batch as RGB565 words (and alpha bytes for a PNG) in the file of its
    // name with ".bin" for its last four characters. False after telling the user.
    static bool ConvertTo565Bin(const CString& strPath);
    // The C array text of the bytes as the page's choices and the project's colour mode make it.
    std::string ArrayText(std::vector<BYTE> bytes) const;
    // Whether the control bits go into the C array text.
    bool CtrlBitsActive() const;

    struct Size {
        int cx;
        int cy;
    };
    static constexpr int kOwnSize = 5;
    static constexpr Size kSizes[] = {{320, 234}, {320, 240}, {640, 480},
                                      {800, 480}, {800, 600}, {-1, -1}};
    static constexpr const char* kSizeNames[] = {"320*234", "320*240", "640*480",
                                                 "800*480", "800*600", "原始尺寸"};
    static constexpr int kColor64 = 1;
    static constexpr int kColor16Bit = 3;
    static constexpr int kColorCounts[] = {8, 64, 256, 0, 0, 0};
    static constexpr const char* kColorNames[] = {"8色",    "64色",   "256色",
                                                  "16位色", "18位色", "24位色"};
    static constexpr int kFormatBinary = 0;
    static constexpr int kFormatArray = 1;
    static constexpr const char* kFormatNames[] = {"二进制(*.bin)", "C语言数组(*.c)"};
    static constexpr const char* kCtrlModeNames[] = {"相或(0,0)", "相与(0,1)", "异或(1,0)",
                                                     "覆盖(1,1)"};

    static constexpr const char* kPictureFilter =
        "PNG图像|*.png|位图文件|*.bmp|All Files (*.*)|*.*||";
    static constexpr const char* kBatchFilter =
        "位图文件|*.bmp|PNG图像|*.png|All Files (*.*)|*.*||";
    static constexpr const char* kBinFilter = "二进制 (*.bin)|*.bin|All Files (*.*)|*.*||";
    static constexpr char kChooseSizeAndColor[] = "请设置位图大小、以及转换后的颜色数";

private:
    // The open-file dialog of "…"; false when cancelled.
    bool ChoosePicture();
};
