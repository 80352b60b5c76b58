// The video record (VIDEO section).

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "pictures/VideoObj.h"
#include "platform/core/Prompt.h"
#include "widgets/ItemVideo.h"

bool CGenerateSourceFile::WriteVideoRecord(CZarnDoc* pPage, BYTE P, int /*nIndex*/,
                                           CItemVideo* pVideo) {
    // A copy whose owner went has a picture without item: no record, no number.
    if (!HasLivePicture(pVideo))
        return true;
    auto* pObj = dynamic_cast<CVideoObj*>(theApp.m_bmpObjArray[pVideo->m_iBmpIndex]);
    if (pObj == nullptr)
        return true;
    const CString& pageFile = pPage->GetPageFileName();
    if (CheckUniqueNames(pageFile, pVideo->m_strName) == IDABORT)
        return false;
    // The size the display is told is the size of the list's files as they are now, the same
    // that the image's video block holds.
    pObj->GetDataSizeForDoc();
    const int w = static_cast<short>(pVideo->m_rcDraw.Width());
    const int h = static_cast<short>(pVideo->m_rcDraw.Height());

    const int K = PageCount(record::Video);
    CString& s = Section(record::Video);
    BeginRecord(record::Video, P);
    AppendFullTag(&s, "sx", pVideo->m_ptTopLeft.x);
    AppendFullTag(&s, "sy", pVideo->m_ptTopLeft.y);
    AppendFullTag(&s, "ex", pVideo->m_ptBottomRight.x);
    AppendFullTag(&s, "ey", pVideo->m_ptBottomRight.y);
    AppendFullTag(&s, "w", w);
    AppendFullTag(&s, "h", h);
    TrackCtrlBytes(static_cast<short>(pVideo->m_iAddrBytes),
                   static_cast<short>(pVideo->m_iSeqByte));
    AppendFullTag(&s, "m_iAddrBytes", pVideo->m_iAddrBytes);
    AppendFullTag(&s, "m_iSeqByte", pVideo->m_iSeqByte);
    AppendFullTag(&s, "offPages", pObj->m_wVideoFlag);
    AppendFullTag(&s, "bytesLen", pObj->m_iVideoSize);
    AppendFullTag(&s, "picsCnt", pVideo->picsCnt);
    AppendFullTag(&s, "m_iPageBgIndex", pVideo->m_iPageBgIndex);
    AppendFullTag(&s, "m_bShow", pVideo->m_bShow);
    AppendFullTag(&s, "m_bCtrl", pVideo->m_bCtrl);
    AppendFullTag(&s, "bRunStart", pVideo->bRunStart);
    AppendFullTag(&s, "iShowStyle", pVideo->iShowStyle);
    AppendFullTag(&s, "videoDelays", pVideo->videoDelays);
    EndRecord(record::Video, P);

    // The video's number in its page command.
    pVideo->m_iCmdIndex = Total(record::Video) - 1;
    AddDefine(pVideo->m_strName, ControlId(P, K), pageFile);
    return true;
}
