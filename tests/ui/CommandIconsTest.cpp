// The icons of the commands, the page frames and the program: SVG files of resources/icons in
// the program's resource, drawn by Qt's SVG icon engine.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QStringList>
#include <algorithm>
#include <map>
#include <vector>

#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "ui/frame/CommandIcons.h"

namespace {

// Pixels of the icon drawn at size x size that are not fully transparent; -1 when the icon
// gives no pixmap of that size.
int DrawnPixels(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.size() != QSize(size, size))
        return -1;
    int n = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            n += qAlpha(image.pixel(x, y)) != 0 ? 1 : 0;
    return n;
}

// Every command with a button on a tool bar or in the tool box, each once.
std::vector<UINT> ButtonCommands() {
    std::vector<UINT> ids;
    for (auto buttons :
         {MainToolBarButtons(), ViewToolBarButtons(), DownloadToolBarButtons(), ToolBoxButtons()})
        for (UINT nID : buttons)
            if (nID != 0 && std::find(ids.begin(), ids.end(), nID) == ids.end())
                ids.push_back(nID);
    return ids;
}

}  // namespace

TEST(CommandIcons, EveryButtonShowsADrawingOfItsOwn) {
    const QString plain = CommandIconPath(0xFFFF);
    std::map<QString, UINT> owners;
    const std::vector<UINT> ids = ButtonCommands();
    ASSERT_GT(ids.size(), 70u);
    for (UINT nID : ids) {
        if (nID == ID_TOOL_UNUSED)
            continue;
        SCOPED_TRACE(nID);
        const QString path = CommandIconPath(nID);
        EXPECT_TRUE(path.startsWith(QStringLiteral(":/icons/")) &&
                    path.endsWith(QStringLiteral(".svg")))
            << path.toStdString();
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
        EXPECT_NE(path, plain);
        // No two buttons show the same drawing.
        const auto [it, bNew] = owners.emplace(path, nID);
        EXPECT_TRUE(bNew) << path.toStdString() << " is also the icon of " << it->second;

        const QIcon icon = CommandIcon(nID);
        ASSERT_FALSE(icon.isNull());
        // Drawn at the tool bars' size and larger; every drawing covers a good part of its
        // square (the lightest, the dashed frame, about a tenth).
        EXPECT_GE(DrawnPixels(icon, 16), 16);
        EXPECT_GE(DrawnPixels(icon, 32), 64);
    }
}

TEST(CommandIcons, TheUnusedToolButtonIsBlankButHasAnIcon) {
    // A button without an icon would show its text instead.
    const QIcon icon = CommandIcon(ID_TOOL_UNUSED);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(DrawnPixels(icon, 16), 0);
}

TEST(CommandIcons, SharedDrawingsAndThePlainFrame) {
    EXPECT_EQ(CommandIconPath(ID_FILE_NEW), CommandIconPath(ID_NEW_PAGE));
    EXPECT_EQ(CommandIconPath(ID_HELP), CommandIconPath(ID_HELP_DOC));
    EXPECT_EQ(CommandIconPath(ID_MCU_PROGRAM), CommandIconPath(ID_MCU_UPGRADE));
    EXPECT_EQ(CommandIconPath(ID_TOOL_NUMBER), CommandIconPath(ID_TOOL_EDIT_BOX));
    EXPECT_EQ(CommandIconPath(ID_TOOL_ANIMATION_WIDGET), CommandIconPath(ID_TOOL_ANIMATION));
    EXPECT_EQ(CommandIconPath(ID_ALIGN_LEFT_TOP_2), CommandIconPath(ID_ALIGN_LEFT_TOP));

    // A command without a drawing of its own gets a grey frame.
    const QIcon plain = CommandIcon(ID_EXIT);
    ASSERT_FALSE(plain.isNull());
    const QImage image = plain.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QColor(image.pixel(5, 16)).name(), QStringLiteral("#8c96a0"));
    EXPECT_EQ(qAlpha(image.pixel(16, 16)), 0);
}

TEST(CommandIcons, PageAndProgramIconsDraw) {
    for (const QIcon& icon : {PageIcon(), ProgramIcon()}) {
        ASSERT_FALSE(icon.isNull());
        EXPECT_GE(DrawnPixels(icon, 16), 100);
        EXPECT_GE(DrawnPixels(icon, 48), 900);
    }
    // The program's icon is a screen showing two coloured blocks.
    const QImage image =
        ProgramIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(QColor(image.pixel(24, 24)).name(), QStringLiteral("#eb9628"));
    EXPECT_EQ(QColor(image.pixel(42, 24)).name(), QStringLiteral("#329650"));
}

TEST(CommandIcons, TheResourceHoldsEveryIconFileOfTheWindows) {
    // The desktop's icons of the file types are built into the application library instead.
    QStringList files = QDir(QStringLiteral(ZARN_SOURCE_ICONS))
                            .entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    files.removeIf([](const QString& name) { return name.startsWith(QStringLiteral("mime-")); });
    ASSERT_FALSE(files.isEmpty());
    // Listing the resource needs it registered, as the first icon asked for does.
    CommandIcon(ID_TOOL_LINE);
    EXPECT_EQ(QDir(QStringLiteral(":/icons")).entryList(QDir::Files, QDir::Name), files);
    for (const QString& name : files) {
        QFile source(QStringLiteral(ZARN_SOURCE_ICONS "/") + name);
        QFile built(QStringLiteral(":/icons/") + name);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly) && built.open(QIODevice::ReadOnly));
        EXPECT_EQ(built.readAll(), source.readAll()) << name.toStdString();
    }
}
