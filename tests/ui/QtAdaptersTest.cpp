/*
 * Runs application code together with the Qt code that serves it, and checks what the Qt objects
 * end up holding: the clipboard's text, a combo box's rows and selection, a button's label, the
 * file dialog's name filters. Combo rows travel from CZarnApp through a fill callback, whose
 * return value can pick the selected row. Adapters and translations live for one test or one
 * block, so the next check starts without them.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include "app/FileDialog.h"
#include "app/PictureFileDlg.h"
#include "app/ZarnApp.h"
#include "ui/QtClipboard.h"
#include "ui/QtFileChooser.h"
#include "ui/QtTranslations.h"
#include "ui/panels/ComboRows.h"

TEST(QtAdapters, ClipboardTakesTheTextAsUtf8) {
    CQtClipboard clipboard;
    SetClipboard(&clipboard);
    CZarnApp app;
    EXPECT_TRUE(app.CopyTextToClipboard(CString(u8"校验和 1B 02")));
    // Detached while the local adapter still exists; a pointer left behind would dangle once the
    // test returns.
    SetClipboard(nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("校验和 1B 02"));
}

TEST(QtAdapters, UserFunctionRowsReplaceTheComboRowsOnlyWhenThereAreAny) {
    CZarnApp app;
    QComboBox combo;
    combo.addItems({QString::fromUtf8("无"), "1", "2"});
    combo.setCurrentIndex(2);
    int nChanged = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&nChanged] { ++nChanged; });
    auto fill = [&app](CStringArray& rows) {
        app.FillUserFunctionCombo(rows);
        // -1 picks no row, so the combo's own selection decides: row 2 stays while the rows stay.
        return -1;
    };

    // No user function yet: the fill yields no rows, and the three old ones must survive.
    ui::FillComboRows(combo, fill);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(1), "1");
    EXPECT_EQ(combo.currentIndex(), 2);

    app.m_arrUserFuncs.Add(UnitProperties{CString(u8"开灯"), ""});
    ui::FillComboRows(combo, fill);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QString::fromUtf8("无"));
    EXPECT_EQ(combo.itemText(1), QString::fromUtf8("开灯"));
    EXPECT_EQ(combo.currentIndex(), 0);  // the old row 2 is gone
    // Covers both fills. The selection moved from 2 to 0 without currentIndexChanged, so a refill
    // does not look like a user's choice.
    EXPECT_EQ(nChanged, 0);
}

TEST(QtAdapters, FillSelectsTheRowItReturns) {
    CZarnApp app;
    app.m_iFontTypeDown = 0x80;
    QComboBox combo;
    ui::FillComboRows(combo, [&app](CStringArray& rows) {
        app.FillFontSizeCombo(rows);
        return 3;
    });
    ASSERT_EQ(combo.count(), 15);
    EXPECT_EQ(combo.currentText(), "16 pixel");
}

TEST(QtAdapters, QtsOwnButtonsSpeakTheInterfacesLanguage) {
    // A new box for each call, so its label is made with the translators installed at that moment.
    const auto cancelText = [] {
        QMessageBox box;
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        return box.button(QMessageBox::Cancel)->text().toStdString();
    };
    {
        const CQtTranslations translations(QLocale(QLocale::Chinese, QLocale::China));
        ASSERT_TRUE(translations.IsInstalled());
        EXPECT_EQ(cancelText(), "取消");
    }
    // The translations went with the block above, and the label is English again.
    EXPECT_EQ(cancelText(), "Cancel");
}

// The picture dialog's filter table as the Qt file dialog shows it.
TEST(QtAdapters, PictureDialogFiltersBecomeQtNameFilters) {
    struct Case {
        const char* types;  // null: the constructor without argument
        QStringList filters;
    };
    const Case cases[] = {
        {nullptr,
         {"PNG files(*.png) (*.png)", "BMP files(*.bmp) (*.bmp)", "JPEG files(*.jpg) (*.jpg)",
          "GIF files(*.gif) (*.gif)"}},
        {"T_BMP", {"BMP files(*.bmp) (*.bmp)"}},
        {"T_JPG", {"JPEG files(*.jpg) (*.jpg)"}},
        {"T_PNG",
         {"BMP files(*.bmp) (*.bmp)", "PNG files(*.png) (*.png)", "JPEG files(*.jpg) (*.jpg)",
          "GIF files(*.gif) (*.gif)"}},
        {"",
         {"BMP files(*.bmp) (*.bmp)", "PNG files(*.png) (*.png)", "JPEG files(*.jpg) (*.jpg)",
          "GIF files(*.gif) (*.gif)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.types ? c.types : "(none)");
        CScriptedFileChooser chooser;
        chooser.Cancel();
        // Null and "" are different cases: null takes the default constructor and lists PNG first,
        // "" goes through the CString one and lists BMP first.
        CPictureFileDlg dlg = c.types ? CPictureFileDlg(CString(c.types)) : CPictureFileDlg();
        EXPECT_TRUE(dlg.OpenPicture().IsEmpty());
        ASSERT_EQ(chooser.m_asked.size(), 1u);
        EXPECT_EQ(CQtFileChooser::NameFilters(chooser.m_asked[0].filterUtf8), c.filters);
    }
}
