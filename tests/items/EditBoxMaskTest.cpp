// The edit box's format masks: dates and times on a fixed clock, numeric layouts with signs,
// decimals and arithmetic tails, the decimal reader, and masks and values beyond the buffers.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "tests/items/EditBoxTestSupport.h"

using namespace edittest;

namespace {

using EditBoxMaskTest = EditBoxTest;

struct MaskCase {
    std::string mask;
    std::string init;
    std::string shown;  // UTF-8
};

void ExpectShown(const MaskCase& c) {
    SCOPED_TRACE("mask '" + c.mask + "' value '" + c.init + "'");
    CItemEdite box;
    box.m_cTxtType = 1;
    box.m_strFormat = c.mask.c_str();
    box.m_strInitValue = c.init.c_str();
    EXPECT_EQ(box.GetDisplayText().ToUtf8(), c.shown);
}

}  // namespace

TEST_F(EditBoxMaskTest, TimeMasksFillInTheLocalDateAndTime) {
    // Tuesday, 5 March 2024, 09:05:07.
    const MaskCase cases[] = {
        {"#4Y-#2M-#2d #W", "x", "2024-03-05 星期二"},
        {"#M/#d", "x", "3/5"},
        {"#s", "x", "7"},
        {"#2s", "x", "07"},
        {"#4Y", "x", "2024"},
        {"#Y", "x", "24"},
        {"#3Y", "x", "024"},
        {"#h:#m", "x", "9:5"},
        {"#2h:#2m:#2s", "x", "09:05:07"},
        {"#h at#Q!", "x", "9 at!"},  // an unknown letter yields nothing
    };
    for (const MaskCase& c : cases)
        ExpectShown(c);
}

TEST_F(EditBoxMaskTest, TheWeekdayFollowsTheClock) {
    const char* const names[7] = {"星期日", "星期一", "星期二", "星期三",
                                  "星期四", "星期五", "星期六"};
    for (WORD day = 0; day < 7; ++day) {
        SYSTEMTIME st = Tuesday();
        st.wDayOfWeek = day;
        m_clock.Set(st);
        ExpectShown({"#W", "x", names[day]});
    }
    // Midnight on New Year's Day keeps its zeros where two digits are asked for.
    SYSTEMTIME st;
    st.wYear = 2031;
    st.wMonth = 1;
    st.wDay = 1;
    m_clock.Set(st);
    ExpectShown({"#2h#2m#2s #M.#d.#Y", "x", "000000 1.1.31"});
}

TEST_F(EditBoxMaskTest, MalformedTimeMasksStayInsideTheMask) {
    const MaskCase cases[] = {
        {"#", "x", ""},         // '#' last: nothing follows to read
        {"#Mab#", "x", "3ab"},  //
        {"#4", "x", ""},        // a count without its letter
        {"x#2", "x", "x"},      //
        {"#9Y", "x", "2024"},   // counts are kept to 1..4
        {"#0Y", "x", "24"},     //
        {"# Y", "x", "24"},     // a byte below '0' is a count too
        {"#:M", "x", "03"},     // ':' counts 10
        {"#\xB0Y", "x", "24"},  // as does a byte from 0xB0 up
        {"#\x80Y", "x", "Y"},   // but not one below 0xB0: it is the (unknown) letter
    };
    for (const MaskCase& c : cases)
        ExpectShown(c);
}

TEST_F(EditBoxMaskTest, LongTimeMasksAreCutToTheBuffers) {
    // The mask copy holds 49 characters: "#Y" at 48 loses its letter.
    ExpectShown({"#Y" + std::string(46, 'a') + "#Y", "x", "24" + std::string(46, 'a')});
    // 24 weekdays would be 144 bytes; the output holds 79, in whole characters.
    std::string mask;
    for (int i = 0; i < 24; ++i)
        mask += "#W";
    CItemEdite box;
    box.m_cTxtType = 2;
    box.m_strFormat = mask.c_str();
    box.m_strInitValue = "x";
    const CString shown = box.GetDisplayText();
    EXPECT_EQ(shown.GetLength(), 78);
    std::string expected;
    for (int i = 0; i < 13; ++i)
        expected += "星期二";
    EXPECT_EQ(shown.ToUtf8(), expected);
}

TEST_F(EditBoxMaskTest, NumericMasksLayOutTheValue) {
    const MaskCase cases[] = {
        {"@D#.02#/10", "1234", "1.23"},  // 123 padded to 0123: fraction 23, integer 01 -> 1
        {"@D#.02#", "5", "0.05"},        // no integer digits left: 0
        {"@03#", "7", "007"},
        {"@D#.02#", "0.50", "0.50"},  // digit text 050, K = 3
        {"@D#*3", "12", "36"},
        {"@D#-20", "12", "-8"},
        {"@D#+5", "12", "17"},
        {"@D#/0", "12", "12"},  // division by 0 leaves the value
        {"@D#", "0012", "12"},  // D drops leading zeros
        {"@D#", "000", "0"},    // but keeps one
        {"@0#", "0012", "0012"},
        {"@D3#", "12345", "345"},
        {"@05#", "45", "00045"},
        {"@D#.D#", "1.5", "1.5"},
        {"@D#", "-5", "-5"},
        {"@D#", "abc", "0"},  // not a number: 0, padded to three zeros, one kept
        {"@V D# mA", "42", "V 42 mA"},
        {"@D#,03#", "1234567", "1234,567"},
    };
    for (const MaskCase& c : cases)
        ExpectShown(c);
}

TEST_F(EditBoxMaskTest, OnlyFormattedTextTypesUseTheMask) {
    EXPECT_EQ(Shown("@D#*3", "12", 0), "12");
    EXPECT_EQ(Shown("@D#*3", "12", 2), "36");
    EXPECT_EQ(Shown("#4Y", "12", 3), "12");
    EXPECT_EQ(Shown("#4Y", "12", 2), "2024");
    EXPECT_EQ(Shown("D#*3", "12", 1), "12");  // neither '#' nor '@' first
    EXPECT_EQ(Shown("", "12", 1), "12");
}

TEST_F(EditBoxMaskTest, MalformedNumericMasksNeverLoop) {
    const MaskCase cases[] = {
        {"@3#", "42", "3"},  // no group can be read: the '#' is passed over
        {"@#", "42", ""},
        {"@", "42", ""},
        {"@D,#", "42", "42"},  // a count below 1 counts 1
        {"@09#", "1", "000000001"},
        {"@0z#", "1", std::string(74, '0').replace(73, 1, "1")},  // 'z' counts 74
    };
    for (const MaskCase& c : cases)
        ExpectShown(c);
}

TEST_F(EditBoxMaskTest, LongValuesAndOperandsAreCut) {
    const MaskCase cases[] = {
        // Eleven digits wrap to 32 bits (1215752191) and are padded back to eleven.
        {"@0#", "99999999999", "01215752191"},
        // A decimal initial value gives at most nine digits; K still counts every digit.
        {"@D#.02#", "1234567890.12", "1234567.89"},
        // The operand is read from nine characters.
        {"@D#*1234567890123", "2", "246913578"},
        // A value of 100 digits pads to 79 at most.
        {"@0#", std::string(100, '0'), std::string(79, '0')},
    };
    for (const MaskCase& c : cases)
        ExpectShown(c);
    // A numeric mask beyond 49 characters loses its tail, operator included.
    const std::string mask = "@D#" + std::string(46, ' ') + "*3";
    ExpectShown({mask, "5", "5" + std::string(46, ' ')});
}

TEST_F(EditBoxMaskTest, ExpressionsComputeIn64BitsAndWrapTo32) {
    struct Case {
        const char* mask;
        int value;
        int result;
        const char* maskAfter;
    };
    const Case cases[] = {
        {"@D#", 5, 5, "@D#"},
        {"@D#+1", INT_MAX, INT_MIN, "@D#"},
        {"@D#-1", INT_MIN, INT_MAX, "@D#"},
        {"@D#*3", 1000000000, -1294967296, "@D#"},
        {"@D#*999999999", -999999999, -808348673, "@D#"},
        {"@D#/7", -50, -7, "@D#"},  // integer division truncates
        {"@D#/0", 9, 9, "@D#"},
        {"@D#/x", 9, 9, "@D#"},       // an operand that is no number is 0
        {"@D#*2-3", 10, 7, "@D#*2"},  // only the last operator counts
        {"+4", 1, 5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        CItemEdite box;
        snprintf(box.m_szMask, sizeof(box.m_szMask), "%s", c.mask);
        int value = c.value;
        box.EvalExpression(&value);
        EXPECT_EQ(value, c.result);
        EXPECT_STREQ(box.m_szMask, c.maskAfter);
    }
}

TEST_F(EditBoxMaskTest, ParseDecimalReadsSignedDigitsOnly) {
    struct Case {
        const char* text;
        int value;
    };
    const Case cases[] = {
        {"", 0},
        {"0", 0},
        {"123", 123},
        {"-45", -45},
        {"-", 0},
        {"12a", 0},
        {"+5", 0},
        {" 5", 0},
        {"5 ", 0},
        {"--1", 0},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"2147483648", INT_MIN},  // wraps to 32 bits
        {"-2147483648", INT_MIN},
        {"4294967297", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CItemEdite::ParseDecimal(c.text), c.value);
    }
}
