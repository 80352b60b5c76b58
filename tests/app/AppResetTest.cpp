// The application object's reset between tests: every member back to its constructed value,
// the pool's objects deleted, the menu targets cleared; and every test starts from it.

#include "tests/support/AppReset.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/MenuTargets.h"
#include "app/ZarnApp.h"
#include "platform/comm/Mscomm1.h"
#include "platform/comm/UsbDisplayPipe.h"

namespace {

// A pool object that counts the live ones.
class CCountedObj : public CObject {
public:
    // Together with the destructor this keeps s_nAlive equal to the number of objects not yet
    // deleted.
    CCountedObj() { ++s_nAlive; }
    // The override shows that the base destructor is virtual, so a delete through a CObject
    // pointer reaches this one and lowers the count.
    ~CCountedObj() override { --s_nAlive; }
    static int s_nAlive;
};
int CCountedObj::s_nAlive = 0;

// A pipe whose writes fail without touching a device; it only makes m_hUsbDevice non-null, which
// is all that Observe looks at there.
class CNoPipe : public UsbDisplayPipe {
public:
    bool Write(const void*, std::size_t) override { return false; }
};

// Turns a member of nearly any type into text, so that members of different types fit in one list
// and a failed comparison prints readable values.
template <typename T>
std::string Text(const T& value) {
    std::ostringstream s;
    // The branches are chosen at compile time. A pointer is printed as its address, so that a
    // character pointer is not read as a string. A string is put in quotes, so that an empty one
    // shows as a pair of quotes. A one-byte number goes through int, because the stream would
    // write it as a raw character: 1 becomes the digit 1.
    if constexpr (std::is_pointer_v<T>)
        s << static_cast<const void*>(value);
    else if constexpr (std::is_same_v<T, CString>)
        s << '"' << value.GetString() << '"';
    else if constexpr (std::is_arithmetic_v<T> && sizeof(T) == 1)
        s << static_cast<int>(value);
    else
        s << value;
    return s.str();
}

using Fields = std::vector<std::pair<std::string, std::string>>;

// Every member of the application object that a test can see, by name.
Fields Observe(const CZarnApp& a) {
    // The values are copied into texts, so the list stays valid after the object is gone; the
    // tests rely on that when they pass a temporary CZarnApp. A new member of the application
    // object has to be added here and in Dirty, or the tests do not notice it.
    Fields f;
    auto add = [&f](const char* name, const std::string& value) { f.emplace_back(name, value); };
// The argument is pasted behind "a." and also turned into the entry's name, so it may be a call
// such as m_arrSendBuf.GetSize(). For containers written that way only the number of elements is
// compared, not their contents.
#define FIELD(m) add(#m, Text(a.m))
    FIELD(m_strStartupArg);
    FIELD(m_bFileTypesChanged);
    add("m_recentFileList", Text(a.m_recentFileList.GetSize()));
    FIELD(m_nNextPageIndex);
    FIELD(m_pDocManager);
    FIELD(m_pMainWnd);
    add("m_hUsbDevice", Text(a.m_hUsbDevice != nullptr));
    // Port number, settings and open state are joined into one entry, so a difference in one of
    // them makes the entry differ. Without a control object the entry is "null", which keeps the
    // number of entries the same in both cases.
    add("m_comm", a.m_comm ? Text(a.m_comm->get_CommPort()) + " " + a.m_comm->get_Settings() + " " +
                                 Text(a.m_comm->get_PortOpen())
                           : "null");
    FIELD(m_iLinkType);
    FIELD(m_iComPort);
    FIELD(m_iParity);
    FIELD(m_iBaudRate);
    FIELD(m_iOverTime);
    FIELD(m_iCharInterval);
    FIELD(m_iUsbInterval);
    // The entries of one table share a name, so a failure names the table but not the index.
    for (int i = 0; i < 9; ++i) {
        add("m_arrBaudA", Text(a.m_arrBaudA[i]));
        add("m_arrBaudB", Text(a.m_arrBaudB[i]));
    }
    FIELD(m_bBaudTableB);
    FIELD(m_iRateStart);
    FIELD(m_bCheckBusy);
    FIELD(m_bPortOpened);
    add("m_bSendDone", Text(a.m_bSendDone.load()));
    FIELD(m_bDownToFile);
    FIELD(m_arrSendParams.GetSize());
    FIELD(m_arrSendBuf.GetSize());
    FIELD(m_arrUsbPaths.GetSize());
    FIELD(m_strUsbPath);
    FIELD(m_iUsbPacketSize);
    FIELD(m_pComtestDlg);
    FIELD(m_str485ListA);
    FIELD(m_str485ListB);
    FIELD(m_485BaudRate);
    FIELD(m_bLongCmd);
    FIELD(m_bSeriCmdO);
    FIELD(m_iPageAlign);
    FIELD(m_iBootVer);
    FIELD(m_b16Bit);
    FIELD(m_b18Bit);
    FIELD(m_b24Bit);
    FIELD(m_iColorDepth);
    FIELD(m_iPageBytes);
    FIELD(m_bBigPage);
    FIELD(m_iScreenWidth);
    FIELD(m_iScreenHeight);
    FIELD(m_bVertScreen);
    FIELD(m_bFullBmp);
    FIELD(m_bPartBmp);
    FIELD(m_iNextPage);
    FIELD(m_iNextBlock);
    FIELD(m_iMaxFlashPos);
    FIELD(m_iMaxFlashPages);
    // Dirty does not change this one: FillPool has to run as well before the pool's size differs
    // from that of a fresh object.
    FIELD(m_bmpObjArray.GetSize());
    FIELD(m_arrPageProps.GetSize());
    FIELD(m_nPageCount);
    FIELD(m_nBgPicCount);
    FIELD(m_pPageBgPixels);
    FIELD(m_pPageBgCur);
    FIELD(m_arrPageOrder.GetSize());
    FIELD(m_arrConfigData.GetSize());
    FIELD(m_arrConfig.GetSize());
    FIELD(m_arrUserFuncs.GetSize());
    FIELD(m_vecItemNames.size());
    FIELD(m_mapPixelCache.size());
    FIELD(m_strGenHeaderText);
    FIELD(m_strDownFile);
    FIELD(m_iDownKind);
    FIELD(m_iDownMode);
    FIELD(m_pDownDoc);
    FIELD(m_strUnicodeFile);
    FIELD(m_iFontDownParam);
    FIELD(m_strShowPageList);
    FIELD(m_iToolKind);
    FIELD(m_iMenuItemKind);
    FIELD(m_bItemCopied);
    FIELD(m_bTextCopyMode);
    FIELD(m_iPasteNameSeq);
    FIELD(m_bTraceItems);
    FIELD(m_bPreview);
    FIELD(m_bAllSameKind);
    FIELD(m_bHelpOpen);
    FIELD(m_bRubberBand);
    FIELD(m_cxPageWindow);
    FIELD(m_cyPageWindow);
    FIELD(m_bPickPageRange);
    FIELD(m_bPickRangeStart);
    FIELD(m_bPickRangeEnd);
    FIELD(m_wItemSeq);
    FIELD(m_iCtrlCount);
    FIELD(m_fLoadScale);
    FIELD(m_iPageFileFlag);
    FIELD(m_bPoolIndexMoved);
    FIELD(m_bFreeingPool);
    FIELD(m_bBatchImport);
    FIELD(m_bKeepImportFlashPos);
    FIELD(m_iShowMode);
    FIELD(m_hasLogo);
    FIELD(m_bSuperUser);
    FIELD(m_bKeyboardType);
    FIELD(m_bTouchType);
    FIELD(m_bCommType);
    FIELD(m_bRTC_Di);
    FIELD(m_key1Func);
    FIELD(m_key2Func);
    FIELD(m_key3Func);
    FIELD(m_key4Func);
    FIELD(m_key5Func);
    FIELD(m_key6Func);
    FIELD(m_key7Func);
    FIELD(m_iFontTypeDown);
    FIELD(m_iTimeOutSec);
    FIELD(m_bScaleOnLoad);
    FIELD(m_bLastPicPng);
    FIELD(m_strExeDir);
    FIELD(m_strSysFileDir);
    FIELD(m_strDefGenCDir);
    FIELD(m_strGenCDir);
    FIELD(m_strCpuBytesDir);
    FIELD(m_strFirstPage);
    FIELD(m_strTimeOutPage);
    FIELD(m_strVideoSdPath);
    FIELD(m_strPageRela);
    FIELD(m_strLastDir);
    FIELD(m_strOutDrive);
    FIELD(m_iConfVersion);
    FIELD(m_arrOpenDocs.size());
#undef FIELD
    return f;
}

// Stand-ins for the objects the application object points to; never dereferenced.
int g_someObject = 0;
// Each fake has the address of g_someObject, whatever its type. That is enough for checks against
// null, but the code under test may only drop such a pointer: deleting it would free a global that
// was never allocated.
template <typename T>
T* Fake() {
    return reinterpret_cast<T*>(&g_someObject);
}

// Gives every observed member a value other than its constructed one.
void Dirty(CZarnApp& a) {
    // Static, because the application object keeps pointers into the array after this function has
    // returned.
    static COLORREF pixels[4] = {};
    a.m_strStartupArg = "/x/demo.vproj";
    a.m_bFileTypesChanged = TRUE;
    a.m_recentFileList.Add("/x/a.pgs");
    a.m_nNextPageIndex = 7;
    a.m_pDocManager = Fake<CCmdTarget>();
    a.m_pMainWnd = Fake<CMainFrame>();
    // Real objects are needed here and for m_comm, since both are owned through a unique_ptr and
    // get deleted when the member is reset or replaced; a fake address would not survive that.
    a.m_hUsbDevice = std::make_unique<CNoPipe>();
    a.m_comm = std::make_unique<CMscomm1>();
    a.m_comm->put_CommPort(9);
    a.m_comm->put_Settings("38400,e,7,2");
    a.m_iLinkType = 3;
    a.m_iComPort = 4;
    a.m_iParity = 2;
    a.m_iBaudRate = 115200;
    a.m_iOverTime = 99;
    a.m_iCharInterval = 9;
    a.m_iUsbInterval = 9;
    for (int i = 0; i < 9; ++i)
        a.m_arrBaudA[i] = a.m_arrBaudB[i] = 1000 + i;
    a.m_bBaudTableB = 1;
    a.m_iRateStart = 2000000;
    a.m_bCheckBusy = 1;
    a.m_bPortOpened = 1;
    a.m_bSendDone = 1;
    a.m_bDownToFile = 1;
    a.m_arrSendParams.Add(CSendDataParam{});
    a.m_arrSendBuf.Add(0x1B);
    a.m_arrUsbPaths.Add("/dev/usb0");
    a.m_strUsbPath = "/dev/usb0";
    a.m_iUsbPacketSize = 64;
    a.m_pComtestDlg = Fake<CComtestDlg>();
    a.m_str485ListA = "1,2";
    a.m_str485ListB = "3";
    a.m_485BaudRate = 19200;
    a.m_bLongCmd = 2;
    a.m_bSeriCmdO = 1;
    a.m_iPageAlign = 4096;
    a.m_iBootVer = 3;
    a.m_b16Bit = 1;
    a.m_b18Bit = 1;
    a.m_b24Bit = 1;
    a.m_iColorDepth = 1;
    a.m_iPageBytes = 2048;
    a.m_bBigPage = 1;
    a.m_iScreenWidth = 800;
    a.m_iScreenHeight = 480;
    a.m_bVertScreen = 1;
    // The first test demands a difference from the constructed value, so a member that starts out
    // nonzero gets 0 here. The same holds for m_bPartBmp, m_bPickPageRange, m_iPageFileFlag and
    // m_bLastPicPng.
    a.m_bFullBmp = 0;
    a.m_bPartBmp = 0;
    a.m_iNextPage = 17;
    a.m_iNextBlock = 3;
    a.m_iMaxFlashPos = 5000;
    a.m_iMaxFlashPages = 9;
    a.m_arrPageProps.Add(CPageProps{});
    a.m_nPageCount = 4;
    a.m_nBgPicCount = 2;
    a.m_pPageBgPixels = pixels;
    a.m_pPageBgCur = pixels + 1;
    a.m_arrPageOrder.Add("LOGO");
    a.m_arrConfigData.Add(1);
    a.m_arrConfig.Add(UnitProperties{"baud", "9600"});
    a.m_arrUserFuncs.Add(UnitProperties{"f", "1"});
    a.m_vecItemNames.push_back("ID_BMP_1");
    a.m_mapPixelCache["0x1:2x2"] = {1, 2, 3, 4};
    a.m_strGenHeaderText = "#define X 1";
    a.m_strDownFile = "/x/down.bin";
    a.m_iDownKind = 5;
    a.m_iDownMode = 2;
    a.m_pDownDoc = Fake<CZarnDoc>();
    a.m_strUnicodeFile = "/x/u.bin";
    a.m_iFontDownParam = 3;
    a.m_strShowPageList = "1,2";
    a.m_iToolKind = 60;
    a.m_iMenuItemKind = 156;
    a.m_bItemCopied = 1;
    a.m_bTextCopyMode = 1;
    a.m_iPasteNameSeq = -1;
    a.m_bTraceItems = 1;
    a.m_bPreview = 1;
    a.m_bAllSameKind = 1;
    a.m_bHelpOpen = 1;
    a.m_bRubberBand = 1;
    a.m_cxPageWindow = 324;
    a.m_cyPageWindow = 238;
    a.m_bPickPageRange = 0;
    a.m_bPickRangeStart = 2;
    a.m_bPickRangeEnd = 5;
    a.m_wItemSeq = 40;
    a.m_iCtrlCount = 12;
    a.m_fLoadScale = 0.5f;
    a.m_iPageFileFlag = 0;
    a.m_bPoolIndexMoved = 1;
    a.m_bFreeingPool = 1;
    a.m_bBatchImport = 1;
    a.m_bKeepImportFlashPos = 1;
    a.m_iShowMode = 2;
    a.m_hasLogo = 17;
    a.m_bSuperUser = 1;
    a.m_bKeyboardType = 2;
    a.m_bTouchType = 1;
    a.m_bCommType = 1;
    a.m_bRTC_Di = 1;
    a.m_key1Func = a.m_key2Func = a.m_key3Func = a.m_key4Func = 3;
    a.m_key5Func = a.m_key6Func = a.m_key7Func = 4;
    a.m_iFontTypeDown = 2;
    a.m_iTimeOutSec = 30;
    a.m_bScaleOnLoad = 1;
    a.m_bLastPicPng = 0;
    a.m_strExeDir = "/elsewhere";
    a.m_strSysFileDir = "/elsewhere/sys_file/";
    a.m_strDefGenCDir = "/gen";
    a.m_strGenCDir = "/gen2";
    a.m_strCpuBytesDir = "/cpu";
    a.m_strFirstPage = "main.pgs";
    a.m_strTimeOutPage = "idle.pgs";
    a.m_strVideoSdPath = "/sd";
    a.m_strPageRela = "1>2";
    a.m_strLastDir = "/last";
    a.m_strOutDrive = "/out";
    a.m_iConfVersion = 2;
    a.m_arrOpenDocs.push_back(Fake<CZarnDoc>());
}

// Fills the pool: two objects, one of them in two entries, and an empty entry.
void FillPool() {
    // In an empty pool the entries become first, null, second, first. Deleting entry by entry
    // without regard to repeats would delete the first object twice. The pool is the only holder
    // of these objects, so they stay alive until it is freed.
    auto* pFirst = new CCountedObj;
    theApp.m_bmpObjArray.Add(pFirst);
    theApp.m_bmpObjArray.Add(nullptr);
    theApp.m_bmpObjArray.Add(new CCountedObj);
    theApp.m_bmpObjArray.Add(pFirst);
}

// These pointers are globals outside the application object, so Observe does not see them;
// MenuTargetsClear checks the same four.
void SetSomeMenuTargets() {
    pCurItemRectangle = Fake<CItemRectangle>();
    pCurItemFont = Fake<CItemFont>();
    pCurItemBmp = Fake<CItemBmp>();
    pCurItemCams = Fake<CItemCams>();
}

bool MenuTargetsClear() {
    return pCurItemRectangle == nullptr && pCurItemFont == nullptr && pCurItemBmp == nullptr &&
           pCurItemCams == nullptr;
}

}  // namespace

TEST(AppReset, EveryMemberReturnsToItsConstructedValue) {
    // The expected values come from a newly built object instead of written constants, so the test
    // needs no change when a default changes.
    const Fields fresh = Observe(CZarnApp());
    Dirty(theApp);
    FillPool();
    const Fields dirty = Observe(theApp);
    // The loops index both lists by the size of the fresh one, so a different size has to end the
    // test first.
    ASSERT_EQ(dirty.size(), fresh.size());
    // Each observed member was changed, so that the comparison below means something.
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_NE(dirty[i].second, fresh[i].second) << fresh[i].first << " was not changed";

    ResetApplication();

    const Fields after = Observe(theApp);
    ASSERT_EQ(after.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(after[i].second, fresh[i].second) << fresh[i].first;
}

TEST(AppReset, PoolObjectsAreDeletedOnceAndMenuTargetsCleared) {
    // The count is taken relative to its start, so that objects alive before do not disturb the
    // result.
    const int nAliveBefore = CCountedObj::s_nAlive;
    FillPool();
    SetSomeMenuTargets();
    // Four entries were added but only two objects, so the count rises by 2.
    ASSERT_EQ(CCountedObj::s_nAlive, nAliveBefore + 2);

    ResetApplication();

    // An object left undeleted would keep the count above the start value, and a second delete of
    // the shared one would push it below.
    EXPECT_EQ(CCountedObj::s_nAlive, nAliveBefore);
    EXPECT_TRUE(theApp.m_bmpObjArray.IsEmpty());
    EXPECT_TRUE(MenuTargetsClear());
}

// FreePicturePool is the narrower call: it empties the pool and deletes its objects, while members
// such as the screen width and the open documents keep their values. ResetApplication puts those
// back as well.
TEST(AppReset, FreeingThePoolLeavesTheRestOfTheApplication) {
    FillPool();
    theApp.m_iScreenWidth = 800;
    theApp.m_arrOpenDocs.push_back(Fake<CZarnDoc>());

    FreePicturePool();

    // Zero, not a difference: this also fails when an earlier test left pool objects behind.
    EXPECT_EQ(CCountedObj::s_nAlive, 0);
    EXPECT_TRUE(theApp.m_bmpObjArray.IsEmpty());
    EXPECT_EQ(theApp.m_iScreenWidth, 800);
    EXPECT_EQ(theApp.m_arrOpenDocs.size(), 1u);
}

// Run in any order, the second of these finds what the first left behind unless every test
// starts from a fresh application object.
class AppResetBetweenTests : public ::testing::TestWithParam<int> {};

// The checks come first and the changes last, so a run sees only what was there when it started.
// This test does not call ResetApplication itself; the fresh state has to come from what runs
// between tests.
TEST_P(AppResetBetweenTests, EachTestStartsFromAFreshApplication) {
    EXPECT_EQ(CCountedObj::s_nAlive, 0) << "the pool objects of a test before were not deleted";
    EXPECT_TRUE(MenuTargetsClear());
    const Fields now = Observe(theApp);
    const Fields fresh = Observe(CZarnApp());
    ASSERT_EQ(now.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i)
        EXPECT_EQ(now[i].second, fresh[i].second) << fresh[i].first;

    // Left behind for the next test.
    Dirty(theApp);
    // These two calls cover what Dirty leaves out, the pool and the global menu targets. Without a
    // reset the next run would find two live objects and four pointers that are not null.
    FillPool();
    SetSomeMenuTargets();
}

// The values 1 and 2 are never read. They only make the same body run twice, the least with which
// leftovers of one run can show in another.
INSTANTIATE_TEST_SUITE_P(TwoRuns, AppResetBetweenTests, ::testing::Values(1, 2));
