#include "generator/RecordKind.h"

namespace record {

namespace {

struct KindText {
    const char* section;
    const char* opener;
};

constexpr KindText kTexts[SectionCount] = {
    {"BMP", "<%d bmpIndex=\"%d\">"},
    {"EDITE", "<%d editeIndex=\"%d\">"},
    {"FONT", "<%d fontIndex=\"%d\">"},
    {"BUTTON", "<%d btnIndex=\"%d\">"},
    {"DIAL", "<%d dialIndex=\"%d\">"},
    {"TABLE", "<%d tableIndex=\"%d\">"},
    {"MV_CT", "<%d mvCtIndex=\"%d\">"},
    {"BAR", "<%d barIndex=\"%d\">"},
    {"CTRL_LINE", "<%d CtrlLineIndex=\"%d\">"},
    {"CARTOON", "<%d cartoonIndex=\"%d\">"},
    {"VIDEO", "<%d videoIndex=\"%d\">"},
    {"SLIDER", "<%d sliderIndex=\"%d\">"},
    {"LIST", "<%d listIndex=\"%d\">"},
    {"MARQUEE", "<%d marqueeIndex=\"%d\">"},
    {"CAMS", "<%d CamsIndex=\"%d\">"},
    {"GRID", "<%d gridIndex=\"%d\">"},
};

}  // namespace

const char* SectionName(Kind k) {
    return k >= 0 && k < SectionCount ? kTexts[k].section : "";
}

const char* OpenerFormat(Kind k) {
    return k >= 0 && k < SectionCount ? kTexts[k].opener : "";
}

}  // namespace record
