#pragma once
// The record kinds of the configuration text: one per item section, plus the cartoon groups,
// which have counts but no section of their own. The order is the order of the sections in the
// final text.

namespace record {

enum Kind : int {
    Bmp,
    Edite,
    Font,
    Button,
    Dial,
    Table,
    MvCt,
    Bar,
    CtrlLine,
    Cartoon,
    Video,
    Slider,
    List,
    Marquee,
    Cams,
    Grid,
    GrpCartoon,  // cartoon groups: counted, written inside the CARTOON section
    KindCount
};

// Kinds that have a section of their own (Bmp .. Grid).
constexpr int SectionCount = GrpCartoon;

// "BMP" for "<BMP>" and "</BMP>".
const char* SectionName(Kind k);
// The attribute of the record opener "<P bmpIndex=\"n\">" that holds the record's ordinal on
// the page.
const char* OpenerIndexName(Kind k);

}  // namespace record
