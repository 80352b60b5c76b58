#pragma once
// Kind codes of the canvas items (m_nItemType) and the tool codes of the canvas. The canvas's
// current tool is the kind code of the item it creates; three tool codes are no item kind.

namespace kind {

constexpr int RectFilled = 2;
constexpr int RectHollow = 3;
constexpr int EllipseFilled = 4;
constexpr int EllipseHollow = 5;
constexpr int Line = 11;
constexpr int Number = 12;
constexpr int AnimationWidget = 13;
constexpr int CircleFilled = 14;
constexpr int Text = 15;
constexpr int Bitmap = 16;
constexpr int Fill = 17;
constexpr int Polyline = 18;
constexpr int Sector = 30;
constexpr int Arc = 40;
constexpr int Polygon = 50;
constexpr int Button = 70;
constexpr int EditBox = 80;
constexpr int Dial = 90;
constexpr int BarChart = 92;
constexpr int CurveChart = 93;
constexpr int CircleHollow = 104;
constexpr int Animation = 106;
constexpr int MovingPicture = 107;
constexpr int Slider = 126;
constexpr int Grid = 136;
constexpr int List = 146;
constexpr int Marquee = 156;
constexpr int Camera = 158;
constexpr int Table = 160;
constexpr int Video = 205;

// Tool codes that create no item.
constexpr int ToolSelect = 19;
constexpr int ToolMultiSelect = 60;
constexpr int ToolMoveWindow = 108;

// The picture kinds: their items draw a picture of the pool, and their command in the page's
// stream is the picture's form (GetCommandLengthEx).
constexpr bool IsPictureKind(int nKind) {
    switch (nKind) {
        case Bitmap:
        case Button:
        case Dial:
        case BarChart:
        case CurveChart:
        case Animation:
        case MovingPicture:
        case Slider:
        case List:
        case Table:
            return true;
        default:
            return false;
    }
}

// Kinds whose items own (or share) a picture object of the pool: the picture kinds, the grid
// and the video.
constexpr bool HasPictureObject(int nKind) {
    return IsPictureKind(nKind) || nKind == Grid || nKind == Video;
}

// Kinds whose paste copies show their source's picture: a copy (iRefBmpIndex 0x2FFF or more)
// keeps no picture object and finds its source by the key the source is stored under.
constexpr bool SharesPicture(int nKind) {
    return nKind == Bitmap || nKind == Button || nKind == Animation || nKind == Dial ||
           nKind == Video;
}

// Kinds whose records always carry their own picture object, whatever iRefBmpIndex says (an
// old slider keeps the shared mark there and still owns its picture).
constexpr bool AlwaysStoresPicture(int nKind) {
    return nKind == Slider || nKind == MovingPicture;
}

}  // namespace kind

// Cursor resources of the item tracker (32 x 32, hot spot in the middle), and the system cross.
namespace cursor {

constexpr int DiagonalNwSe = 130;  // upper left to lower right
constexpr int Vertical = 1330;
constexpr int DiagonalNeSw = 1320;  // upper right to lower left
constexpr int Horizontal = 134;
constexpr int Move = 135;
constexpr int Text = 1490;  // text cursor over a text item in editing
constexpr int Cross = 32515;

}  // namespace cursor
