/*
 * Turns a record kind into the strings that frame its text, through one table indexed by the enum
 * value.
 */
#include "generator/RecordKind.h"

namespace record {

namespace {

struct KindText {
    const char* section;
    const char* indexName;
};

// Rows must keep the order of the Kind enum, because the kind is the index. A missing row would
// compile and leave null pointers.
constexpr KindText kTexts[SectionCount] = {
    {"BMP", "bmpIndex"},         {"EDITE", "editeIndex"},     {"FONT", "fontIndex"},
    {"BUTTON", "btnIndex"},      {"DIAL", "dialIndex"},       {"TABLE", "tableIndex"},
    {"MV_CT", "mvCtIndex"},      {"BAR", "barIndex"},         {"CTRL_LINE", "CtrlLineIndex"},
    {"CARTOON", "cartoonIndex"}, {"VIDEO", "videoIndex"},     {"SLIDER", "sliderIndex"},
    {"LIST", "listIndex"},       {"MARQUEE", "marqueeIndex"}, {"CAMS", "CamsIndex"},
    {"GRID", "gridIndex"},
};

}  // namespace

// GrpCartoon equals SectionCount, so it gets "" like any value out of range.
const char* SectionName(Kind k) {
    return k >= 0 && k < SectionCount ? kTexts[k].section : "";
}

const char* OpenerIndexName(Kind k) {
    return k >= 0 && k < SectionCount ? kTexts[k].indexName : "";
}

}  // namespace record
