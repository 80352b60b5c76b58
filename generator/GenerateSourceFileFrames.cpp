// The configuration download data: the moving pictures' track frames, the logo frame, the text
// header, the text and the fill to whole flash pages.

#include "app/ZarnApp.h"
#include "generator/GenerateSourceFile.h"
#include "link/CmdFrame.h"

namespace {

void Put(BYTE b) {
    theApp.m_arrConfigData.Add(b);
}

void PutWord(int n) {
    Put(LOBYTE(static_cast<WORD>(n)));
    Put(HIBYTE(static_cast<WORD>(n)));
}

void PutFrame(const CmdFrame& frame) {
    for (BYTE b : frame.Bytes())
        Put(b);
}

}  // namespace

void CGenerateSourceFile::AppendPathFrame(const std::vector<CPoint>& points, int nPointDist, BYTE K,
                                          BYTE P) {
    const int nLen = static_cast<int>(points.size());
    if (nLen == 0)
        return;
    // A distance of 0 would divide by zero: every point is taken then.
    const int d = nPointDist > 0 ? nPointDist : 1;
    // The ceiling of nLen / d without overflow: a distance read from a page file may be huge.
    const int n = nLen / d + (nLen % d != 0 ? 1 : 0);
    for (BYTE b : {0x1B, 0x83, 0x01, 0x03, 0x00, 0xA2})
        Put(b);
    Put(K);
    Put(P);
    PutWord(n);
    for (BYTE b : {0xAA, 0xBB, 0xCC})
        Put(b);
    auto putPoint = [](const CPoint& pt) {
        PutWord(pt.x);
        PutWord(pt.y);
    };
    for (int j = 0; j < n - 1; ++j)
        putPoint(points[static_cast<size_t>(j) * d]);
    putPoint(points[nLen - 1]);
}

void CGenerateSourceFile::AppendDownloadFrames() {
    PutFrame(CmdFrame(CMD_LOGO, CmdFrame::Form::Checksum,
                      {static_cast<BYTE>(theApp.m_hasLogo ? 0x05 : 0x0A)}));

    if (theApp.m_bBigPage == 0)
        theApp.m_iPageBytes = 512;
    else if (theApp.m_bBigPage == 1)
        theApp.m_iPageBytes = 2048;
    const int S = theApp.m_iPageBytes > 0 ? theApp.m_iPageBytes : 512;
    const int T = m_strFinalText.GetLength();
    const int L = m_strLogoBlock.GetLength();
    const int nPages = (T + S - 1) / S;
    const int R = T % S;

    CmdFrame header(CMD_CONFIG_TEXT, CmdFrame::Form::Checksum);
    auto addWord = [&header](int v) {
        header.Add(LOBYTE(static_cast<WORD>(v)));
        header.Add(HIBYTE(static_cast<WORD>(v)));
    };
    if (!theApp.m_bSeriCmdO)
        addWord(L);
    addWord(nPages);
    addWord(R);
    PutFrame(header);

    const std::string& text = m_strFinalText.str();
    CByteArray& data = theApp.m_arrConfigData;
    const int nStart = data.GetSize();
    data.SetSize(nStart + nPages * S);
    for (int i = 0; i < T; ++i)
        data[nStart + i] = static_cast<BYTE>(text[i]);
    for (int i = nStart + T; i < data.GetSize(); ++i)
        data[i] = 0xFF;
}
