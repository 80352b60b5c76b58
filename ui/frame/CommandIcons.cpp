#include "ui/frame/CommandIcons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include "app/CommandIds.h"

namespace {

// Every icon is drawn on a 16 x 16 grid, scaled to the pixmap.
constexpr int kGrid = 16;

const QColor kInk(40, 48, 60);
const QColor kBlue(47, 111, 181);
const QColor kLightBlue(190, 220, 250);
const QColor kOrange(235, 150, 40);
const QColor kGreen(50, 150, 80);
const QColor kRed(200, 50, 50);
const QColor kPaper(250, 250, 245);
const QColor kGrey(140, 150, 160);

class CIconPainter {
public:
    explicit CIconPainter(QPainter& p) : m_p(p) {}

    void Pen(const QColor& c, qreal w = 1.2) {
        m_p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    void NoPen() { m_p.setPen(Qt::NoPen); }
    void Fill(const QColor& c) { m_p.setBrush(c); }
    void NoFill() { m_p.setBrush(Qt::NoBrush); }

    void Page(qreal x = 3, qreal y = 1.5, qreal w = 10, qreal h = 13) {
        Pen(kInk, 1);
        Fill(kPaper);
        QPolygonF shape;
        shape << QPointF(x, y) << QPointF(x + w - 3, y) << QPointF(x + w, y + 3)
              << QPointF(x + w, y + h) << QPointF(x, y + h);
        m_p.drawPolygon(shape);
    }
    void Folder(const QColor& c = kOrange) {
        Pen(kInk, 1);
        Fill(c);
        QPolygonF shape;
        shape << QPointF(1.5, 4) << QPointF(6, 4) << QPointF(7.5, 5.5) << QPointF(14.5, 5.5)
              << QPointF(14.5, 13.5) << QPointF(1.5, 13.5);
        m_p.drawPolygon(shape);
    }
    void Disk(qreal x = 2, qreal y = 2, qreal s = 12) {
        Pen(kInk, 1);
        Fill(kBlue);
        m_p.drawRect(QRectF(x, y, s, s));
        Fill(kPaper);
        m_p.drawRect(QRectF(x + s * 0.2, y, s * 0.6, s * 0.35));
        Fill(kLightBlue);
        m_p.drawRect(QRectF(x + s * 0.2, y + s * 0.55, s * 0.6, s * 0.45));
    }
    void Screen() {
        Pen(kInk, 1);
        Fill(kInk);
        m_p.drawRect(QRectF(1.5, 2, 13, 9.5));
        Fill(QColor(95, 208, 240));
        NoPen();
        m_p.drawRect(QRectF(3, 3.5, 10, 6.5));
        Pen(kInk, 1.5);
        m_p.drawLine(QPointF(8, 11.5), QPointF(8, 13.5));
        m_p.drawLine(QPointF(5, 14), QPointF(11, 14));
    }
    void Chip(const QColor& c = kInk) {
        Pen(c, 1);
        for (int i = 0; i < 3; ++i) {
            m_p.drawLine(QPointF(5 + 3 * i, 1.5), QPointF(5 + 3 * i, 3.5));
            m_p.drawLine(QPointF(5 + 3 * i, 12.5), QPointF(5 + 3 * i, 14.5));
        }
        Fill(c);
        m_p.drawRect(QRectF(3, 3.5, 10, 9));
    }
    void ArrowDown(const QColor& c, qreal x, qreal y1, qreal y2) {
        Pen(c, 1.8);
        m_p.drawLine(QPointF(x, y1), QPointF(x, y2));
        m_p.drawLine(QPointF(x - 3, y2 - 3), QPointF(x, y2));
        m_p.drawLine(QPointF(x + 3, y2 - 3), QPointF(x, y2));
    }
    void ArrowRight(const QColor& c, qreal x1, qreal x2, qreal y) {
        Pen(c, 1.8);
        m_p.drawLine(QPointF(x1, y), QPointF(x2, y));
        m_p.drawLine(QPointF(x2 - 3, y - 3), QPointF(x2, y));
        m_p.drawLine(QPointF(x2 - 3, y + 3), QPointF(x2, y));
    }
    void Text(const QString& text, const QRectF& box, const QColor& c, qreal size,
              bool bold = true) {
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPixelSize(qRound(size * 1.0));
        font.setBold(bold);
        m_p.setFont(font);
        Pen(c);
        m_p.drawText(box, Qt::AlignCenter, text);
    }
    void Cross(const QColor& c, qreal x, qreal y, qreal r) {
        Pen(c, 2);
        m_p.drawLine(QPointF(x - r, y - r), QPointF(x + r, y + r));
        m_p.drawLine(QPointF(x - r, y + r), QPointF(x + r, y - r));
    }
    void Plus(const QColor& c, qreal x, qreal y, qreal r) {
        Pen(c, 2);
        m_p.drawLine(QPointF(x - r, y), QPointF(x + r, y));
        m_p.drawLine(QPointF(x, y - r), QPointF(x, y + r));
    }
    void Bars(const QColor& c, const QList<QRectF>& bars) {
        NoPen();
        Fill(c);
        for (const QRectF& r : bars)
            m_p.drawRect(r);
    }
    void Curve(const QColor& c, bool redo) {
        Pen(c, 1.8);
        NoFill();
        QPainterPath path;
        if (!redo) {
            path.moveTo(13, 12);
            path.cubicTo(13, 5, 8, 4, 4, 7);
            m_p.drawPath(path);
            m_p.drawLine(QPointF(3, 3.5), QPointF(3.8, 7.5));
            m_p.drawLine(QPointF(3.8, 7.5), QPointF(7.8, 7.2));
        } else {
            path.moveTo(3, 12);
            path.cubicTo(3, 5, 8, 4, 12, 7);
            m_p.drawPath(path);
            m_p.drawLine(QPointF(13, 3.5), QPointF(12.2, 7.5));
            m_p.drawLine(QPointF(12.2, 7.5), QPointF(8.2, 7.2));
        }
    }
    void Arrow() {
        Pen(kInk, 1);
        Fill(kPaper);
        QPolygonF shape;
        shape << QPointF(4, 1.5) << QPointF(4, 13) << QPointF(6.8, 10.3) << QPointF(8.8, 14.5)
              << QPointF(10.6, 13.6) << QPointF(8.6, 9.5) << QPointF(12.2, 9.5);
        m_p.drawPolygon(shape);
    }

    QPainter& p() { return m_p; }

private:
    QPainter& m_p;
};

void DrawIcon(CIconPainter& d, UINT nID) {
    QPainter& p = d.p();
    switch (nID) {
        // Main toolbar.
        case ID_NEW_PROJECT:
            d.Folder();
            d.Plus(kGreen, 11.5, 10, 2.5);
            break;
        case ID_OPEN_PROJECT:
            d.Folder();
            d.Pen(kInk, 1);
            d.Fill(QColor(250, 210, 120));
            p.drawPolygon(QPolygonF() << QPointF(3.5, 8) << QPointF(15.5, 8) << QPointF(13.5, 13.5)
                                      << QPointF(1.5, 13.5));
            break;
        case ID_SAVE_PROJECT:
            d.Folder();
            d.Disk(7, 7, 8);
            break;
        case ID_PROJECT_SETTINGS: {
            d.Folder(kLightBlue);
            d.Pen(kInk, 1.4);
            d.Fill(kGrey);
            p.drawEllipse(QPointF(10.5, 10), 3, 3);
            d.Fill(kPaper);
            p.drawEllipse(QPointF(10.5, 10), 1, 1);
            break;
        }
        case ID_NEW_PAGE:
        case ID_FILE_NEW:
            d.Page();
            d.Plus(kGreen, 11, 11.5, 2.8);
            break;
        case ID_OPEN_PAGE:
            d.Page(5, 1.5, 9, 11);
            d.ArrowRight(kBlue, 1, 9, 11);
            break;
        case ID_FILE_SAVE:
            d.Disk();
            break;
        case ID_EXPORT_BIN:
            d.Page();
            d.Text(QStringLiteral("01"), QRectF(3, 5, 10, 8), kBlue, 6);
            break;
        case ID_IMPORT_PAGE:
            d.Folder(kLightBlue);
            d.Page(8, 1, 6, 8);
            d.ArrowDown(kGreen, 5, 1, 11);
            break;
        case ID_DELETE_PAGE:
            d.Page();
            d.Cross(kRed, 10.5, 11, 2.8);
            break;
        case ID_DELETE_SELECTED:
            d.Cross(kRed, 8, 8, 4.5);
            break;
        case ID_EDIT_UNDO:
            d.Curve(kBlue, false);
            break;
        case ID_EDIT_REDO:
            d.Curve(kBlue, true);
            break;
        case ID_ALIGN_SMART:
            d.Bars(kBlue, {QRectF(2, 3, 5, 4), QRectF(9, 3, 5, 4), QRectF(2, 9, 5, 4),
                           QRectF(9, 9, 5, 4)});
            break;
        case ID_ALIGN_EQUAL_SPACING:
            d.Bars(kBlue, {QRectF(2, 3, 3, 10), QRectF(6.5, 3, 3, 10), QRectF(11, 3, 3, 10)});
            break;
        case ID_ALIGN_LEFT_TOP:
        case ID_ALIGN_LEFT_TOP_2:
            d.Pen(kInk, 1.4);
            p.drawLine(QPointF(2, 1.5), QPointF(2, 14.5));
            d.Bars(kBlue, {QRectF(3.5, 3, 10, 4), QRectF(3.5, 9, 6, 4)});
            break;
        case ID_ALIGN_CENTRE:
            d.Pen(kInk, 1.4);
            p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
            d.Bars(kBlue, {QRectF(3, 3, 10, 4), QRectF(5, 9, 6, 4)});
            break;
        case ID_ALIGN_RIGHT_BOTTOM:
            d.Pen(kInk, 1.4);
            p.drawLine(QPointF(14, 1.5), QPointF(14, 14.5));
            d.Bars(kBlue, {QRectF(2.5, 3, 10, 4), QRectF(6.5, 9, 6, 4)});
            break;
        case ID_ALL_SAME_KIND:
            d.Bars(kOrange, {QRectF(2, 3, 5, 4), QRectF(9, 9, 5, 4)});
            d.Bars(kOrange, {QRectF(9, 3, 5, 4), QRectF(2, 9, 5, 4)});
            d.Pen(kInk, 1.2);
            p.drawLine(QPointF(7, 5), QPointF(9, 5));
            p.drawLine(QPointF(7, 11), QPointF(9, 11));
            break;
        case ID_MOVE_CTRL_DOWN:
            d.Bars(kGrey, {QRectF(2, 2, 9, 7)});
            d.Bars(kBlue, {QRectF(5, 7, 9, 7)});
            d.Pen(kInk, 1);
            d.NoFill();
            p.drawRect(QRectF(2, 2, 9, 7));
            break;
        case ID_MOVE_CTRL_UP:
            d.Bars(kGrey, {QRectF(5, 7, 9, 7)});
            d.Bars(kBlue, {QRectF(2, 2, 9, 7)});
            break;
        case ID_SHOW_CURRENT_PAGE:
            d.Screen();
            break;
        case ID_SEND_SYSTEM_FONT:
            d.Text(QStringLiteral("字"), QRectF(0, 0, 12, 12), kInk, 10);
            d.ArrowDown(kGreen, 12.5, 7, 15);
            break;
        case ID_DOWNLOAD_SOUND:
            d.Pen(kInk, 1.4);
            p.drawLine(QPointF(6, 12), QPointF(6, 3));
            p.drawLine(QPointF(6, 3), QPointF(13, 2));
            p.drawLine(QPointF(13, 2), QPointF(13, 11));
            d.Fill(kInk);
            p.drawEllipse(QPointF(4.3, 12.3), 2, 1.6);
            p.drawEllipse(QPointF(11.3, 11.3), 2, 1.6);
            break;
        case ID_SEND_FILE:
            d.Page(2, 1.5, 9, 12);
            d.ArrowRight(kGreen, 7, 15, 11);
            break;
        case ID_PICTURE_DATA_TOOL:
            d.Pen(kInk, 1);
            d.Fill(kLightBlue);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            d.Pen(kBlue, 0.8);
            for (int i = 1; i < 4; ++i) {
                p.drawLine(QPointF(1.5 + i * 3.25, 1.5), QPointF(1.5 + i * 3.25, 14.5));
                p.drawLine(QPointF(1.5, 1.5 + i * 3.25), QPointF(14.5, 1.5 + i * 3.25));
            }
            break;

        // View toolbar.
        case ID_VIEW_PALETTE: {
            const QColor colours[] = {kRed,
                                      kOrange,
                                      kGreen,
                                      kBlue,
                                      kInk,
                                      kPaper,
                                      kGrey,
                                      QColor(150, 60, 180),
                                      QColor(255, 230, 60)};
            d.Pen(kInk, 0.6);
            for (int i = 0; i < 9; ++i) {
                d.Fill(colours[i]);
                p.drawRect(QRectF(1.5 + (i % 3) * 4.5, 1.5 + (i / 3) * 4.5, 4, 4));
            }
            break;
        }
        case ID_TOGGLE_PROPERTY_BAR:
            d.Pen(kInk, 1);
            d.Fill(kPaper);
            p.drawRect(QRectF(2, 1.5, 12, 13));
            d.Bars(kBlue, {QRectF(4, 4, 3, 1.5), QRectF(4, 7.5, 3, 1.5), QRectF(4, 11, 3, 1.5)});
            d.Bars(kGrey, {QRectF(8, 4, 4, 1.5), QRectF(8, 7.5, 4, 1.5), QRectF(8, 11, 4, 1.5)});
            break;
        case ID_INSTRUCTION_SET:
            d.Pen(kInk, 1);
            p.drawLine(QPointF(4, 3), QPointF(4, 13));
            p.drawLine(QPointF(4, 7), QPointF(7, 7));
            p.drawLine(QPointF(4, 12), QPointF(7, 12));
            d.Bars(kBlue, {QRectF(2, 1.5, 5, 3), QRectF(8, 5.5, 6, 3), QRectF(8, 10.5, 6, 3)});
            break;
        case ID_VIEW_TOOLBOX:
            d.Pen(kInk, 1);
            d.Fill(kOrange);
            p.drawRect(QRectF(1.5, 5, 13, 9));
            d.NoFill();
            p.drawRect(QRectF(5.5, 2.5, 5, 2.5));
            p.drawLine(QPointF(1.5, 8.5), QPointF(14.5, 8.5));
            break;
        case ID_PREVIEW_MODE:
            d.Pen(kInk, 1.2);
            d.Fill(kPaper);
            p.drawEllipse(QRectF(1.5, 4, 13, 8));
            d.Fill(kBlue);
            p.drawEllipse(QPointF(8, 8), 2.6, 2.6);
            break;

        // Link and download toolbar.
        case ID_TRACE_CONSOLE:
            d.Pen(kInk, 1);
            d.Fill(kInk);
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            d.Pen(kGreen, 1.4);
            p.drawLine(QPointF(4, 6), QPointF(6, 8));
            p.drawLine(QPointF(6, 8), QPointF(4, 10));
            p.drawLine(QPointF(7.5, 10.5), QPointF(11, 10.5));
            break;
        case ID_COMM_SETTINGS:
            d.Pen(kInk, 1);
            d.Fill(kGrey);
            p.drawPolygon(QPolygonF()
                          << QPointF(2, 5) << QPointF(14, 5) << QPointF(12, 11) << QPointF(4, 11));
            d.Fill(kInk);
            for (int i = 0; i < 4; ++i)
                p.drawEllipse(QPointF(4.8 + i * 2.1, 7.2), 0.6, 0.6);
            for (int i = 0; i < 3; ++i)
                p.drawEllipse(QPointF(5.8 + i * 2.1, 9.2), 0.6, 0.6);
            break;
        case ID_TROUBLESHOOTING:
            d.Pen(kOrange, 1);
            d.Fill(kOrange);
            p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
            d.Text(QStringLiteral("?"), QRectF(1, 1, 14, 14), kPaper, 11);
            break;
        case ID_BOARD_TEST:
            d.Chip(kGreen);
            d.Text(QStringLiteral("T"), QRectF(3, 3.5, 10, 9), kPaper, 8);
            break;
        case ID_DISPLAY_SETTINGS:
            d.Screen();
            d.Pen(kOrange, 1.6);
            p.drawLine(QPointF(4.5, 5), QPointF(11.5, 5));
            p.drawLine(QPointF(4.5, 8), QPointF(9, 8));
            break;
        case ID_DOWNLOAD_PROJECT:
            d.Screen();
            d.ArrowDown(kOrange, 8, 3, 9.5);
            break;
        case ID_DOWNLOAD_AND_GENERATE:
            d.Screen();
            d.Text(QStringLiteral("C"), QRectF(3, 2.5, 10, 8), kInk, 8);
            break;
        case ID_GENERATE_C_SOURCE:
            d.Page();
            d.Text(QStringLiteral("C"), QRectF(3, 3, 10, 11), kBlue, 10);
            break;
        case ID_MCU_UPGRADE:
        case ID_MCU_PROGRAM:
            d.Chip();
            d.ArrowDown(kGreen, 8, 4, 11);
            break;
        case ID_DOWNLOAD_SELECTION:
            d.Screen();
            d.Bars(kOrange, {QRectF(5, 5, 5, 3)});
            break;
        case ID_LINK_STATE:
            d.Pen(kInk, 1);
            d.Fill(kGrey);
            p.drawEllipse(QPointF(8, 8), 5, 5);
            d.Fill(kPaper);
            p.drawEllipse(QPointF(8, 8), 2, 2);
            break;
        case ID_HELP_DOC:
        case ID_HELP:
            d.Pen(kBlue, 1);
            d.Fill(kBlue);
            p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
            d.Text(QStringLiteral("?"), QRectF(1, 1, 14, 14), kPaper, 11);
            break;
        case ID_DOWNLOAD_FONTS:
            d.Text(QStringLiteral("字"), QRectF(0, 0, 12, 12), kBlue, 10);
            d.ArrowDown(kGreen, 12.5, 7, 15);
            break;

        // Drawing tools.
        case ID_TOOL_SELECT:
            d.Arrow();
            break;
        case ID_TOOL_MOVE_WINDOW:
            d.Pen(kInk, 1.4);
            p.drawLine(QPointF(8, 1.5), QPointF(8, 14.5));
            p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            p.drawLine(QPointF(6, 3.5), QPointF(8, 1.5));
            p.drawLine(QPointF(10, 3.5), QPointF(8, 1.5));
            p.drawLine(QPointF(6, 12.5), QPointF(8, 14.5));
            p.drawLine(QPointF(10, 12.5), QPointF(8, 14.5));
            p.drawLine(QPointF(3.5, 6), QPointF(1.5, 8));
            p.drawLine(QPointF(3.5, 10), QPointF(1.5, 8));
            p.drawLine(QPointF(12.5, 6), QPointF(14.5, 8));
            p.drawLine(QPointF(12.5, 10), QPointF(14.5, 8));
            break;
        case ID_TOOL_MULTI_SELECT:
            d.Pen(kBlue, 1);
            d.NoFill();
            p.setPen(QPen(kBlue, 1, Qt::DashLine));
            p.drawRect(QRectF(1.5, 1.5, 13, 10));
            d.Arrow();
            break;
        case ID_TOOL_TEXT:
            d.Text(QStringLiteral("A"), QRectF(0, 0, 16, 16), kInk, 14);
            break;
        case ID_TOOL_BITMAP:
            d.Pen(kInk, 1);
            d.Fill(kLightBlue);
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            d.Fill(kGreen);
            d.NoPen();
            p.drawPolygon(QPolygonF() << QPointF(2, 13) << QPointF(6.5, 7) << QPointF(9.5, 10.5)
                                      << QPointF(11, 9) << QPointF(14, 13));
            d.Fill(kOrange);
            p.drawEllipse(QPointF(11, 5.5), 1.5, 1.5);
            break;
        case ID_TOOL_BUTTON:
            d.Pen(kInk, 1);
            d.Fill(kGrey);
            p.drawRoundedRect(QRectF(1.5, 4, 13, 8), 2, 2);
            d.Fill(kPaper);
            p.drawRoundedRect(QRectF(1.5, 4, 12, 7), 2, 2);
            d.Text(QStringLiteral("OK"), QRectF(1.5, 4, 12, 7), kInk, 6);
            break;
        case ID_TOOL_EDIT_BOX:
        case ID_TOOL_NUMBER:
            d.Pen(kInk, 1);
            d.Fill(kPaper);
            p.drawRect(QRectF(1.5, 4, 13, 8));
            d.Pen(kBlue, 1.2);
            p.drawLine(QPointF(4, 6), QPointF(4, 10));
            break;
        case ID_TOOL_DIAL:
            d.Pen(kInk, 1.2);
            d.Fill(kPaper);
            p.drawPie(QRectF(1.5, 3, 13, 13), 0, 180 * 16);
            d.Pen(kRed, 1.4);
            p.drawLine(QPointF(8, 9.5), QPointF(11.5, 5.5));
            break;
        case ID_TOOL_BAR_CHART:
            d.Bars(kBlue, {QRectF(2, 8, 3, 6), QRectF(6.5, 4, 3, 10), QRectF(11, 6, 3, 8)});
            d.Pen(kInk, 1);
            p.drawLine(QPointF(1, 14.5), QPointF(15, 14.5));
            break;
        case ID_TOOL_CURVE_CHART:
            d.Pen(kInk, 1);
            p.drawLine(QPointF(1.5, 1.5), QPointF(1.5, 14.5));
            p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
            d.Pen(kRed, 1.4);
            d.NoFill();
            p.drawPolyline(QPolygonF() << QPointF(2.5, 11) << QPointF(5.5, 6) << QPointF(8.5, 9)
                                       << QPointF(11, 3.5) << QPointF(14, 7));
            break;
        case ID_TOOL_ANIMATION:
        case ID_TOOL_ANIMATION_WIDGET:
            d.Pen(kInk, 1);
            d.Fill(kLightBlue);
            p.drawRect(QRectF(5.5, 1.5, 9, 7));
            d.Fill(kOrange);
            p.drawRect(QRectF(3.5, 4.5, 9, 7));
            d.Fill(kGreen);
            p.drawRect(QRectF(1.5, 7.5, 9, 7));
            break;
        case ID_TOOL_VIDEO:
            d.Pen(kInk, 1);
            d.Fill(kInk);
            p.drawRect(QRectF(1.5, 3, 13, 10));
            d.Fill(kPaper);
            d.NoPen();
            for (int i = 0; i < 4; ++i) {
                p.drawRect(QRectF(2.5 + i * 3.2, 3.8, 1.6, 1.2));
                p.drawRect(QRectF(2.5 + i * 3.2, 11, 1.6, 1.2));
            }
            d.Fill(kOrange);
            p.drawPolygon(QPolygonF() << QPointF(6.5, 6) << QPointF(10.5, 8) << QPointF(6.5, 10));
            break;
        case ID_TOOL_SLIDER:
            d.Pen(kInk, 1.6);
            p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
            d.Pen(kInk, 1);
            d.Fill(kBlue);
            p.drawRect(QRectF(8, 4, 3.5, 8));
            break;
        case ID_TOOL_TABLE:
            d.Pen(kInk, 1);
            d.Fill(kPaper);
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            d.Bars(kLightBlue, {QRectF(2, 3, 12, 3)});
            d.Pen(kInk, 0.8);
            p.drawLine(QPointF(1.5, 6), QPointF(14.5, 6));
            p.drawLine(QPointF(1.5, 9.8), QPointF(14.5, 9.8));
            p.drawLine(QPointF(6, 2.5), QPointF(6, 13.5));
            p.drawLine(QPointF(10.3, 2.5), QPointF(10.3, 13.5));
            break;
        case ID_TOOL_LIST:
            d.Pen(kInk, 1);
            d.Fill(kPaper);
            p.drawRect(QRectF(1.5, 1.5, 13, 13));
            d.Bars(kBlue, {QRectF(3, 3.5, 8, 2), QRectF(3, 7, 8, 2), QRectF(3, 10.5, 8, 2)});
            d.Bars(kGrey, {QRectF(12, 2, 2, 12)});
            break;
        case ID_TOOL_MARQUEE:
            d.Pen(kInk, 1);
            d.Fill(kPaper);
            p.drawRect(QRectF(1.5, 4, 13, 8));
            d.Text(QStringLiteral("ab"), QRectF(1.5, 4, 10, 8), kBlue, 7);
            d.ArrowRight(kRed, 10, 14, 8);
            break;
        case ID_TOOL_MOVING_PICTURE:
            d.Pen(kGrey, 1);
            p.setPen(QPen(kGrey, 1, Qt::DotLine));
            p.drawLine(QPointF(2, 13), QPointF(10, 5));
            d.Pen(kInk, 1);
            d.Fill(kOrange);
            p.drawRect(QRectF(9, 1.5, 5.5, 5.5));
            break;
        case ID_TOOL_CAMERA:
            d.Pen(kInk, 1);
            d.Fill(kGrey);
            p.drawRoundedRect(QRectF(1.5, 4.5, 13, 9), 1.5, 1.5);
            p.drawRect(QRectF(5, 2.5, 5, 2));
            d.Fill(kInk);
            p.drawEllipse(QPointF(8, 9), 3, 3);
            d.Fill(kLightBlue);
            p.drawEllipse(QPointF(8, 9), 1.5, 1.5);
            break;
        case ID_TOOL_LINE:
            d.Pen(kInk, 1.6);
            p.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
            break;
        case ID_TOOL_RECT_HOLLOW:
            d.Pen(kInk, 1.4);
            d.NoFill();
            p.drawRect(QRectF(2, 3.5, 12, 9));
            break;
        case ID_TOOL_RECT_FILLED:
            d.Pen(kInk, 1.2);
            d.Fill(kBlue);
            p.drawRect(QRectF(2, 3.5, 12, 9));
            break;
        case ID_TOOL_ELLIPSE_HOLLOW:
            d.Pen(kInk, 1.4);
            d.NoFill();
            p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
            break;
        case ID_TOOL_ELLIPSE_FILLED:
            d.Pen(kInk, 1.2);
            d.Fill(kBlue);
            p.drawEllipse(QRectF(1.5, 3.5, 13, 9));
            break;
        case ID_TOOL_CIRCLE_HOLLOW:
            d.Pen(kInk, 1.4);
            d.NoFill();
            p.drawEllipse(QPointF(8, 8), 6, 6);
            break;
        case ID_TOOL_CIRCLE_FILLED:
            d.Pen(kInk, 1.2);
            d.Fill(kBlue);
            p.drawEllipse(QPointF(8, 8), 6, 6);
            break;
        case ID_TOOL_POLYLINE:
            d.Pen(kInk, 1.4);
            d.NoFill();
            p.drawPolyline(QPolygonF() << QPointF(1.5, 12) << QPointF(5, 4) << QPointF(9, 11)
                                       << QPointF(14.5, 3));
            break;
        case ID_TOOL_POLYGON:
            d.Pen(kInk, 1.4);
            d.NoFill();
            p.drawPolygon(QPolygonF() << QPointF(8, 1.5) << QPointF(14.5, 6.5) << QPointF(12, 14)
                                      << QPointF(4, 14) << QPointF(1.5, 6.5));
            break;
        case ID_TOOL_FILL:
            d.Pen(kInk, 1);
            d.Fill(kGrey);
            p.drawPolygon(QPolygonF() << QPointF(2.5, 7) << QPointF(8, 1.5) << QPointF(13.5, 7)
                                      << QPointF(8, 12.5));
            d.NoPen();
            d.Fill(kBlue);
            p.drawEllipse(QPointF(13.2, 12), 1.8, 2.5);
            break;
        case ID_TOOL_SECTOR:
            d.Pen(kInk, 1.2);
            d.Fill(kBlue);
            p.drawPie(QRectF(1.5, 1.5, 13, 13), 30 * 16, 110 * 16);
            break;
        case ID_TOOL_ARC:
            d.Pen(kInk, 1.6);
            d.NoFill();
            p.drawArc(QRectF(1.5, 3, 13, 13), 20 * 16, 140 * 16);
            break;
        case ID_TOOL_159:
            d.Pen(kGrey, 1);
            p.setPen(QPen(kGrey, 1, Qt::DashLine));
            d.NoFill();
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
            break;
        case ID_TOOL_UNUSED:
            break;
        default:
            d.Pen(kGrey, 1);
            d.NoFill();
            p.drawRect(QRectF(2.5, 2.5, 11, 11));
            break;
    }
}

}  // namespace

QIcon CommandIcon(UINT nID, int nSize) {
    QPixmap pixmap(nSize, nSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(static_cast<qreal>(nSize) / kGrid, static_cast<qreal>(nSize) / kGrid);
        CIconPainter d(p);
        DrawIcon(d, nID);
    }
    return QIcon(pixmap);
}

QIcon PageIcon(int nSize) {
    QPixmap pixmap(nSize, nSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(static_cast<qreal>(nSize) / kGrid, static_cast<qreal>(nSize) / kGrid);
        CIconPainter d(p);
        d.Page();
        d.Bars(QColor(95, 208, 240), {QRectF(4.5, 5, 7, 5)});
    }
    return QIcon(pixmap);
}

QIcon ProgramIcon(int nSize) {
    QPixmap pixmap(nSize, nSize);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(static_cast<qreal>(nSize) / kGrid, static_cast<qreal>(nSize) / kGrid);
        CIconPainter d(p);
        d.Screen();
        d.Bars(kOrange, {QRectF(4, 4.5, 4, 3)});
        d.Bars(kGreen, {QRectF(9, 4.5, 3, 3)});
    }
    return QIcon(pixmap);
}
