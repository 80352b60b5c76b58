// The configuration text: tags, the control-data register, the page record, the page maxima,
// the logo block, the global record and the final text.

#include <algorithm>

#include "app/ZarnApp.h"
#include "document/ZarnDoc.h"
#include "generator/GenerateSourceFile.h"
#include "platform/core/Trace.h"
#include "platform/core/WrapInt.h"

namespace {

// Value tags from this boot version on leave out their zeros.
constexpr int kBootVerSparse = 20;

CString Decimal(int n) {
    return CZarnApp::IntToString(n);
}

}  // namespace

// Zeros depend on the boot version: at 19 a page_sx of 0 gives "<page_sx>0</>", at 20 it gives
// nothing. A value that has to appear even when it is zero must go through AppendPlainTag or
// AppendFullTag instead.
void CGenerateSourceFile::AppendTag(CString* pSection, const CString& name, int value) {
    if (value == 0 && theApp.m_iBootVer >= kBootVerSparse)
        return;
    m_strTagValue.Format("%d", value);
    *pSection += "<" + name + ">" + m_strTagValue + "</>";
}

// The value goes in unchanged, and an empty one still gives the opening and closing tag.
void CGenerateSourceFile::AppendPlainTag(CString* pSection, const CString& name,
                                         const CString& value) {
    *pSection += "<" + name + ">" + value + "</>";
}

// Keeps the furthest end of the control data seen so far: address 10 with length 4 ends at 14, and
// a later item ending at 12 changes nothing. A negative address is neither measured nor listed,
// and a shared address is listed once.
void CGenerateSourceFile::TrackCtrlBytes(short address, short length) {
    if (address < 0)
        return;
    // Items that share an address share its area: the longest of them sets the end, whichever
    // came first.
    const int nEnd = static_cast<int>(address) + static_cast<int>(length);
    if (nEnd > m_maxCtrlBytesLen)
        m_maxCtrlBytesLen = nEnd;
    if (std::find(m_ctrlAddresses.begin(), m_ctrlAddresses.end(), address) == m_ctrlAddresses.end())
        m_ctrlAddresses.push_back(address);
}

// Counts two bytes a pixel, so a slice of 100 by 50 adds 10000 to the running total.
void CGenerateSourceFile::AddBgSliceBytes(int* pTotal, int w, int h) {
    *pTotal = wrapint::Add(*pTotal, wrapint::Mul(wrapint::Mul(w, h), 2));
}

// Reads the page's record counts, effect layers and time dial flag, so the page's item records
// have to be written first. The numeric tags go through AppendTag and may lose their zeros.
void CGenerateSourceFile::AppendPageRecord(CZarnDoc* pPage, BYTE P) {
    CString& s = m_strPageInfo;
    s.AppendFormat("<%d controlIndex=\"-1\">", P);
    AppendTag(&s, "page_sx", pPage->m_rcPage.left);
    AppendTag(&s, "page_sy", pPage->m_rcPage.top);
    AppendTag(&s, "page_ex", pPage->m_rcPage.right);
    AppendTag(&s, "page_ey", pPage->m_rcPage.bottom);
    AppendTag(&s, "pagePropIndex", pPage->m_iPageType);
    // The cast makes the byte signed: a stored 200 is written as -56.
    AppendTag(&s, "iLoadStyle", static_cast<signed char>(pPage->m_cLoadMode));
    AppendTag(&s, "iPSwitchStyle", static_cast<signed char>(pPage->m_cSwitchEffect));
    AppendTag(&s, "iPageKey", pPage->m_iSwitchKey);
    AppendTag(&s, "bWinBkAuto", pPage->m_bDynamicData);
    AppendTag(&s, "bBgTran", pPage->m_bBgTransparent);
    AppendTag(&s, "iBgTranVal", pPage->m_cTransparency);
    AppendTag(&s, "flashPage", pPage->m_nPageNo);
    AppendTag(&s, "m_fullBmpBlock", pPage->m_cBgPicIndex);

    // A colour typed as red, green and blue has no palette code: its stored value, blue first.
    CString bg;
    // A column above 15 marks the typed colour. Pure red, stored as 0x0000FF, becomes the
    // hexadecimal "0000FF"; palette row 2, column 5 becomes the decimal "37".
    if (pPage->m_cBackCol > 15)
        bg.Format("%06X", static_cast<unsigned>(pPage->m_clrBack & 0xFFFFFF));
    else
        bg.Format("%d", pPage->m_cBackCol + pPage->m_cBackRow * 16);
    // Written as a plain tag, so palette code 0 appears at every boot version.
    AppendPlainTag(&s, "bgColor", bg);

    using namespace record;
    static const struct {
        const char* tag;
        Kind kind;
    } kCounts[] = {
        {"bmpCounts", Bmp},         {"btnCounts", Button},  {"editeCounts", Edite},
        {"fontCounts", Font},       {"dialCounts", Dial},   {"tableCounts", Table},
        {"mvCtCounts", MvCt},       {"barCounts", Bar},     {"ctrlLineCounts", CtrlLine},
        {"cartoonCounts", Cartoon}, {"videoCounts", Video}, {"grpCartoonCounts", GrpCartoon},
        {"sliderCounts", Slider},   {"listCounts", List},   {"marqueeCounts", Marquee},
        {"camsCounts", Cams},       {"gridCounts", Grid},
    };
    for (const auto& c : kCounts)
        AppendTag(&s, c.tag, m_pageCounts[c.kind]);
    AppendTag(&s, "effectLayerCnt", m_effectLayerCnt);
    const size_t nP = P;
    // A page past the end of m_pageParents gets 255; the size test also keeps the index in range.
    AppendTag(&s, "parentPageIndex", nP < m_pageParents.size() ? m_pageParents[nP][1] : 255);
    AppendTag(&s, "m_iTimeDelay", pPage->m_nShowDelay);
    if (m_bPageTimeDial)
        s += "<hasTimeDial>1</>";
    s.AppendFormat("</%d>", P);
}

// Has to run once a page's counts are complete: pages with 3, 7 and 5 buttons leave 7.
// AppendGlobalRecord and HeaderText read the result.
void CGenerateSourceFile::UpdatePageMaxima() {
    for (int k = 0; k < record::KindCount; ++k)
        m_pageMaxima[k] = std::max(m_pageMaxima[k], m_pageCounts[k]);
}

// When page 0 is the logo page, moves all text written so far into m_strLogoBlock and opens the
// sections anew. It belongs after page 0's records and before those of the next page, or later
// records would land in the logo block.
void CGenerateSourceFile::SplitLogoBlock(CZarnDoc* pPage, BYTE P) {
    if (P != 0 || pPage->m_iPageType < 2 || theApp.m_bSeriCmdO)
        return;
    CString name = pPage->GetPageFileName();
    name.MakeUpper();
    if (name != "LOGO" && name != "LOGO.PGS")
        return;
    // AppendGlobalRecord later takes these fonts out of the main mask.
    m_byLogoFontMask = m_byFontMask;
    m_strPageInfo += "</PAGE_INFO>";
    m_strLogoBlock = m_strPageInfo;
    m_strPageInfo = "<PAGE_INFO>";
    // Sections without a record are left as they are, already open for the pages to come.
    for (int k = 0; k < record::SectionCount; ++k) {
        if (m_totals[k] <= 0)
            continue;
        const CString name2 = record::SectionName(static_cast<record::Kind>(k));
        m_strSections[k] += "</" + name2 + ">";
        m_strLogoBlock += m_strSections[k];
        m_strSections[k] = "<" + name2 + ">";
    }
    // The totals are not reset, so numbering runs on after the logo page; AssembleFinalText
    // compares against this copy.
    m_logoCounts = m_totals;
}

// Falls back to page 0 when the lookup yields no index for the first page.
int CGenerateSourceFile::FirstPageIndex() const {
    int nIndex = -1;
    theApp.FindPageTableIndex(theApp.m_strFirstPage, &nIndex);
    return nIndex < 0 ? 0 : nIndex;
}

// Writes the project-wide record, numbered -1. Its totals, maxima and font masks must be final, so
// it comes after the last page and before AssembleFinalText closes the section.
void CGenerateSourceFile::AppendGlobalRecord(int partBmpBytes, int preloadFullBytes,
                                             int fullBmpBytes, int nPages) {
    using namespace record;
    CString& s = m_strInitValue;
    // Numbers go through AppendPlainTag here, so zeros are written whatever the boot version.
    auto tag = [&s](const char* name, int value) { AppendPlainTag(&s, name, Decimal(value)); };
    s += "<-1 cIndex=\"-1\">";
    tag("CTOTAL_PAGE", nPages);
    tag("CLIST_MAX", m_totals[List]);
    tag("CLIST_EDITS_CNT", m_nListEdits);
    tag("CLIST_ROWS_CNT", m_nListRows);
    static const struct {
        const char* tag;
        Kind kind;
    } kTotals[] = {
        {"CBMP_MAX", Bmp},         {"CBUTTON_MAX", Button}, {"CEDITE_MAX", Edite},
        {"CFONT_MAX", Font},       {"CDIAL_MAX", Dial},     {"CTABLE_MAX", Table},
        {"CMV_CT_MAX", MvCt},      {"CBAR_MAX", Bar},       {"CCTRL_LINE_MAX", CtrlLine},
        {"CCARTOON_MAX", Cartoon},
    };
    for (const auto& t : kTotals)
        tag(t.tag, m_totals[t.kind]);
    // Takes the size of the cartoon name list, not a record total as its neighbours do.
    tag("CGRP_CARTOON_MAX", static_cast<int>(m_cartoonNames.names.size()));
    tag("CVIDEO_MAX", m_totals[Video]);
    tag("CMARQUEE_MAX", m_totals[Marquee]);
    tag("CCAMS_MAX", m_totals[Cams]);
    tag("CSLIDER_MAX", m_totals[Slider]);
    tag("CGRID_MAX", m_totals[Grid]);
    static const struct {
        const char* tag;
        Kind kind;
    } kMaxima[] = {
        {"pageMaxBmpCount", Bmp},           {"pageMaxBtnCount", Button},
        {"pageMaxEditCount", Edite},        {"pageMaxFontCount", Font},
        {"pageMaxDialCount", Dial},         {"pageMaxTableCount", Table},
        {"pageMaxMvCtCount", MvCt},         {"pageMaxBarCount", Bar},
        {"pageMaxCtrlLineCount", CtrlLine}, {"pageMaxCartoonCount", Cartoon},
        {"pageMaxGrpCtCount", GrpCartoon},  {"pageMaxVideoCount", Video},
        {"pageMaxSliderCount", Slider},     {"pageMaxListCount", List},
        {"pageMaxMarqueeCount", Marquee},   {"pageMaxCamsCount", Cams},
    };
    for (const auto& m : kMaxima)
        tag(m.tag, m_pageMaxima[m.kind]);
    tag("maxCtrlBytesLen", m_maxCtrlBytesLen);
    int nAllBmpBytes = partBmpBytes;
    // The sum starts from the part bitmaps; fullBmpBytes stays out of it. With 1000 part bytes,
    // 2000 preload bytes and no backgrounds it is 3100.
    for (int n : {editBgBmpSize, bitmapBgBmpSize, marqueeBgBmpSize, dialBgBmpSize, tableBgBmpSize,
                  listBgBmpSize, mvCtBgBmpSize, wrapint::Add(preloadFullBytes, 100)})
        nAllBmpBytes = wrapint::Add(nAllBmpBytes, n);
    tag("CTBMP_SIZE", nAllBmpBytes);
    tag("CTPARTBMP_SIZE", partBmpBytes);
    tag("CTFULLBMP_SIZE", fullBmpBytes);
    if (trace::IsConsoleOpen())
        trace::Printf(
            u8" allBmpSize：%d allPreLoadFullSize：%d editBgBmpSize：%d bitmapBgBmpSize: %d "
            u8"marqueeBgBmpSize：%d mvCtBgBmpSize: %d dialBgBmpSize：%d tableBgBmpSize：%d "
            u8"listBgBmpSize: %d suffixAddBytes：%d",
            partBmpBytes, preloadFullBytes, editBgBmpSize, bitmapBgBmpSize, marqueeBgBmpSize,
            mvCtBgBmpSize, dialBgBmpSize, tableBgBmpSize, listBgBmpSize,
            wrapint::Add(preloadFullBytes, 100));
    tag("CINIT_PAGE", FirstPageIndex());
    tag("CHAS_LOGO", theApp.m_hasLogo);
    tag("FontUsedLogo", m_byLogoFontMask);
    // A font used by both the logo and later pages counts for the logo only: 0x0B in all with 0x03
    // for the logo leaves 0x08.
    tag("FontUsedMain", m_byFontMask & ~m_byLogoFontMask & 0xFF);
    tag("LCDBytesCnt", theApp.GetColourFormatCode());
    tag("iTimeOutSec", theApp.m_iTimeOutSec);
    // Both bounds are exclusive: a rate of exactly 100 writes no tag.
    if (theApp.m_iRateStart > 100 && theApp.m_iRateStart < 1000000000)
        tag("iRateStart", theApp.m_iRateStart);
    int nTimeOutPage = -1;
    theApp.FindPageTableIndex(theApp.m_strTimeOutPage, &nTimeOutPage);
    // Without a time-out page the tag holds 39321, the decimal form of 0x9999.
    tag("iTimeOutPage", nTimeOutPage < 0 ? 0x9999 : nTimeOutPage);
    AppendPlainTag(&s, "strVideoSdPath", theApp.m_strVideoSdPath);
    tag("m_485BaudRate", theApp.m_485BaudRate);
    if (theApp.m_bSuperUser) {
        tag("FONT_TYPE", theApp.m_iFontTypeDown);
        tag("KEY_TYPE", theApp.m_bKeyboardType);
        tag("TOUCH_TYPE", theApp.m_bTouchType);
        tag("COMM_TYPE", theApp.m_bCommType);
        tag("RTC_DI", theApp.m_bRTC_Di);
    } else {
        s += "<SUPER_USER>0</>";
    }
    CString keys;
    theApp.FormatKeyFunctions(&keys);
    AppendPlainTag(&s, "m_keySFunc", keys);
    // The settings file keeps the delay list first (m_str485ListB) and the instructions second.
    AppendPlainTag(&s, "m_i485DelayS", theApp.m_str485ListB);
    AppendPlainTag(&s, "m_str485CmdS", theApp.m_str485ListA);
    AppendPlainTag(&s, "m_strPageRela", theApp.m_strPageRela);
    // A note "ABxyz" is written as "AB"; a shorter note than two characters writes no tag.
    if (m_strProjNote.GetLength() >= 2)
        AppendPlainTag(&s, "m_projNote", m_strProjNote.Left(2));
    s += "</-1>";
}

// Closes the open sections and joins logo block, global record, pages and item sections in that
// order. Call it once, after AppendGlobalRecord and before WriteSourceFiles, which saves the
// result; a second call would append the closing tags again.
void CGenerateSourceFile::AssembleFinalText() {
    m_strInitValue += "</INIT_VALUE>";
    m_strPageInfo += "</PAGE_INFO>";
    m_strFinalText = m_strLogoBlock + m_strInitValue + m_strPageInfo;
    for (int k = 0; k < record::SectionCount; ++k) {
        // Leaves out a section that gained nothing since the logo split: with 2 logo buttons, a
        // total of 2 is skipped, while 5 writes the section with the 3 later ones.
        if (m_totals[k] <= m_logoCounts[k])
            continue;
        m_strSections[k] += CString("</") + record::SectionName(static_cast<record::Kind>(k)) + ">";
        m_strFinalText += m_strSections[k];
    }
}
