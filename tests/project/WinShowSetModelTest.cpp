// The display settings dialog's model: what each control stores, under which key, and the
// values it refuses.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/FileDialog.h"
#include "app/ZarnApp.h"
#include "project/WinShowSetModel.h"
#include "tests/project/ProjectDialogTestSupport.h"

namespace {

class WinShowSetModelTest : public ProjectDialogTest {
protected:
    // The stored settings are loaded before the test body runs; a test then calls OnInitDialog,
    // which takes the opening values from the application object.
    WinShowSetModelTest() { theApp.LoadConfigProperties(); }

    // Reads the stored configuration text, so a test checks what was saved and not just the
    // model's field.
    std::string Key(const char* pszKey) const { return theApp.GetConfigValue(pszKey).GetString(); }

    WinShowSetModel m_model;
};

TEST_F(WinShowSetModelTest, EachControlStoresItsKey) {
    m_model.OnInitDialog();
    // The cases run in this order on one model, so each starts from what the earlier ones left.
    // Where a key occurs twice, as with the font and the boot version, the last case decides the
    // values checked after the loop.
    const struct {
        const char* name;
        std::function<void(WinShowSetModel&)> change;
        const char* key;
        std::string value;
    } cases[] = {
        {"serial 2 and 485",
         [](WinShowSetModel& m) {
             // Each link has a bit of its own in the same key, so both together give 3.
             m.m_bSerial2 = 1;
             m.m_bRs485 = 1;
             m.OnCommLinks();
         },
         "m_bCommType", "3"},
        {"beeper and clock",
         [](WinShowSetModel& m) {
             // 17 is 0x11: beeper and clock each set one bit, in different halves of the byte.
             m.m_bBeeper = 1;
             m.m_bClock = 1;
             m.OnBeeperClock();
         },
         "m_bRTC_Di", "17"},
        {"vector font",
         [](WinShowSetModel& m) {
             m.m_bVectorFont = 1;
             m.OnVectorFont();
         },
         "m_iFontTypeDown", "128"},
        {"no vector font",
         [](WinShowSetModel& m) {
             // Switching the vector font off stores 7 and not 0, and replaces the 128 of the case
             // before.
             m.m_bVectorFont = 0;
             m.OnVectorFont();
         },
         "m_iFontTypeDown", "7"},
        {"keep flash places",
         [](WinShowSetModel& m) {
             // The flag shares its key with the baud table choice, so storing it must keep the
             // table's bit: together 0x11.
             m.m_bKeepFlashPos = 1;
             m.OnKeepFlashPos();
         },
         "iBoundRateArr", "17"},  // the default project uses baud table B
        {"key 3",
         [](WinShowSetModel& m) {
             // Keys are counted from 0 here, so index 2 is stored under the third key's name.
             m.m_keyFuncs[2] = 5;
             m.OnKeyFunc(2);
         },
         "m_key3Func", "5"},
        {"boot 15",
         [](WinShowSetModel& m) {
             // The field is a position in the list, not the version: position 6 stores 15.
             m.m_iBootVersion = 6;
             m.OnBootVersion();
         },
         "m_iBootVer", "15"},
        {"boot 0",
         [](WinShowSetModel& m) {
             m.m_iBootVersion = 0;
             m.OnBootVersion();
         },
         "m_iBootVer", "0"},
        {"time-out", [](WinShowSetModel& m) { m.OnTimeoutSecChanged("30"); }, "iTimeOutSec", "30"},
        {"video",
         [](WinShowSetModel& m) {
             m.m_strVideoPath = "sd/start.avi";
             m.OnVideoPathChanged();
         },
         "strVideoSdPath", "sd/start.avi"},
        {"keys",
         [](WinShowSetModel& m) {
             // Plain and matrix keys are two bits of one value, so both give 3.
             m.m_bKeys = 1;
             m.m_bMatrixKeys = 1;
             m.OnKeyboard();
         },
         "m_bKeyboardType", "3"},
        {"touch",
         [](WinShowSetModel& m) {
             m.m_bCapacitive = 1;
             m.OnTouch(WinShowSetModel::IDC_CAPACITIVE);
         },
         "m_bTouchType", "2"},
    };
    // Each key is read straight after its own change, before a later case can overwrite it.
    for (const auto& c : cases) {
        c.change(m_model);
        EXPECT_EQ(Key(c.key), c.value) << c.name;
    }
    EXPECT_EQ(theApp.m_bCommType, 3);
    EXPECT_EQ(theApp.m_bRTC_Di, 0x11);
    EXPECT_EQ(theApp.m_iBootVer, 0);
    EXPECT_EQ(theApp.m_key3Func, 5);
    EXPECT_EQ(theApp.m_bKeepImportFlashPos, 1);
    // The font choice is read back under the key it was stored under.
    theApp.m_iFontTypeDown = 0;
    // The field was cleared just before, so the 7 can only come from the stored configuration.
    theApp.LoadConfigProperties();
    EXPECT_EQ(theApp.m_iFontTypeDown, 7);
}

TEST_F(WinShowSetModelTest, TouchControllersExcludeEachOtherAndRoundTrip) {
    m_model.OnInitDialog();
    m_model.m_bResistive = 1;
    m_model.OnTouch(WinShowSetModel::IDC_RESISTIVE);
    // Chosen first so that the next choice has something to switch off: picking the 7845 must
    // clear it.
    m_model.m_bTsc2046 = 1;
    m_model.OnTouch(WinShowSetModel::IDC_TSC2046);
    m_model.m_b7845 = 1;
    m_model.OnTouch(WinShowSetModel::IDC_7845);
    EXPECT_EQ(m_model.m_bTsc2046, 0);
    EXPECT_EQ(m_model.m_bNs2009, 0);
    // 0x30 for the 7845 controller plus 0x01 for the resistive panel: panel and controller share
    // one byte.
    EXPECT_EQ(theApp.m_bTouchType, 0x31);
    // The panel kinds exclude each other as well, so choosing capacitive clears resistive.
    m_model.m_bCapacitive = 1;
    m_model.OnTouch(WinShowSetModel::IDC_CAPACITIVE);
    EXPECT_EQ(m_model.m_bResistive, 0);
    // Every stored code comes back as it went in.
    for (BYTE code : {0x00, 0x01, 0x02, 0x11, 0x31, 0x30, 0x41}) {
        // A new model for each code, so no flag from the previous code can hide one that unpacking
        // fails to set.
        WinShowSetModel model;
        model.UnpackTouchType(code);
        EXPECT_EQ(model.PackTouchType(), code) << int(code);
    }
}

TEST_F(WinShowSetModelTest, PagesAreStoredInLowerCaseWithTheirEnding) {
    NewPage("MAIN.PGS");
    NewPage("Setup");
    theApp.m_strFirstPage = "setup.pgs";
    theApp.m_strTimeOutPage = "main.pgs";
    m_model.OnInitDialog();
    // Setup is the second page, so its index is 1. The time-out list has the backlight entry in
    // row 0, which moves the first page, main.pgs, to index 1 there.
    EXPECT_EQ(m_model.m_iFirstPage, 1);
    EXPECT_EQ(m_model.m_iTimeoutPage, 1);
    EXPECT_EQ(m_model.m_arrTimeoutPages[0], CString(u8"关闭背光"));
    // One name has capitals and the other lacks its ending; saving must turn both into the stored
    // form, main.pgs and setup.pgs.
    m_model.m_strFirstPageText = "MAIN.PGS";
    m_model.m_strTimeoutPageText = "setup";
    m_model.SaveDisplaySettings();
    EXPECT_EQ(Key("winShowFirstPage"), "main.pgs");
    EXPECT_EQ(Key("strTimeOutPage"), "setup.pgs");
    // The backlight entry is not a page name, so it must be stored as it stands, without .pgs.
    m_model.m_strTimeoutPageText = CString(u8"关闭背光");
    m_model.SaveDisplaySettings();
    EXPECT_EQ(theApp.m_strTimeOutPage, CString(u8"关闭背光"));
    // The description reaches every page only when it was changed.
    m_model.m_strProjDesc = "demo";
    m_model.SaveDisplaySettings();
    EXPECT_FALSE(m_pages[0]->IsModified());
    m_model.OnDescChanged();
    m_model.SaveDisplaySettings();
    EXPECT_EQ(m_pages[1]->m_strProjDesc, CString("demo"));
    EXPECT_TRUE(m_pages[1]->IsModified());
}

TEST_F(WinShowSetModelTest, ChosenSourceFolderIsStoredWithItsSeparator) {
    CScriptedFileChooser chooser;
    m_model.OnInitDialog();
    // The value before the cancelled choice is kept for comparison, as cancelling must leave the
    // stored folder alone.
    const std::string before = Key("genCDir");
    chooser.Cancel();
    m_model.OnChooseSourceDir();
    EXPECT_EQ(Key("genCDir"), before);
    chooser.Answer("/work/src");
    m_model.OnChooseSourceDir();
    ASSERT_EQ(chooser.m_asked.size(), 2u);
    EXPECT_TRUE(chooser.m_asked[1].bFolder);
    EXPECT_EQ(Key("genCDir"), "/work/src/");
    EXPECT_EQ(theApp.m_strGenCDir, CString("/work/src/"));
    // Two forms are kept: m_strSourceDir holds the folder as chosen, while the key, m_strGenCDir
    // and the model's field end with a separator.
    EXPECT_EQ(theApp.m_strSourceDir, CString("/work/src"));
    EXPECT_EQ(m_model.m_strSourceDir, CString("/work/src/"));
}

TEST_F(WinShowSetModelTest, NumbersThatDoNotFitAreRefused) {
    m_model.OnInitDialog();
    // Too large, negative, trailing letter and empty: each is refused as a whole, so 12x is not
    // read as 12.
    for (const char* text : {"70000", "-1", "12x", ""}) {
        EXPECT_FALSE(m_model.OnTimeoutSecChanged(text)) << text;
    }
    EXPECT_EQ(theApp.m_iTimeOutSec, 0);
    EXPECT_FALSE(m_model.OnDefaultBaudChanged("fast"));
    EXPECT_TRUE(m_model.OnDefaultBaudChanged("230400"));
    EXPECT_EQ(theApp.m_iRateStart, 230400);
    // Index 8 follows the eight rates at 0 to 7 and gives the custom rate just entered.
    EXPECT_EQ(theApp.GetBaudRateAt(8), 230400);
    EXPECT_EQ(Key("iRateStart"), "230400");
}

TEST_F(WinShowSetModelTest, BootVersionAndOpeningValues) {
    theApp.m_iBootVer = 15;
    // 0x43 is 0x40 with 0x03 below it; the low two bits are the plain and matrix keys, so both
    // boxes open checked.
    theApp.m_bKeyboardType = 0x43;
    // The reverse of packing: 0x30 has to open as the 7845 alone, without the TSC2046 that shares
    // those upper bits.
    theApp.m_bTouchType = 0x30;
    m_model.OnInitDialog();
    EXPECT_EQ(m_model.m_iBootVersion, 6);
    EXPECT_EQ(m_model.m_bKeys, 1);
    EXPECT_EQ(m_model.m_bMatrixKeys, 1);
    EXPECT_EQ(theApp.m_bVertScreen, 1);
    EXPECT_EQ(m_model.m_b7845, 1);
    EXPECT_EQ(m_model.m_bTsc2046, 0);
    // 15 opened as list position 6, but 5 opens as position 0; opening again must also replace the
    // 6 left from before.
    theApp.m_iBootVer = 5;
    m_model.OnInitDialog();
    EXPECT_EQ(m_model.m_iBootVersion, 0);
}

}  // namespace
