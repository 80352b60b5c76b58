/*
 * Checks a string that stores GBK bytes. Lengths, positions and substring counts are in bytes,
 * while searching, case changes and reversal treat a double-byte character as one unit. A u8
 * literal is converted to GBK on the way in, a plain literal is taken as GBK already, and ToUtf8
 * converts back. Several tests use characters whose trail byte equals a letter or a backslash,
 * where a bytewise routine would go wrong.
 */
#include "platform/core/String.h"

#include <gtest/gtest.h>

// "\xD5\x5C" is a GBK character whose trail byte is '\'; "\xB0\x41" one whose trail is 'A'.
namespace {
const char* kBackslashTrail = "\xD5\x5C";
const char* kLetterTrail = "\xB0\x41";
}  // namespace

TEST(CString, Utf8LiteralsBecomeGbk) {
    CString s(u8"液晶屏");
    EXPECT_EQ(s.GetLength(), 6);
    EXPECT_EQ(s, "\xD2\xBA\xBE\xA7\xC6\xC1");
    EXPECT_EQ(s.ToUtf8(), "液晶屏");
    EXPECT_EQ(CString::FromUtf8("a液"), "a\xD2\xBA");
}

TEST(CString, SearchesNeverMatchTrailBytes) {
    CString path = CString("C:") + kBackslashTrail + "\\x";
    // The backslash inside the double-byte character is not a separator.
    EXPECT_EQ(path.Find('\\'), 4);
    EXPECT_EQ(path.ReverseFind('\\'), 4);
    EXPECT_EQ(CString(kBackslashTrail).Find('\\'), -1);
    EXPECT_EQ(CString(kBackslashTrail).ReverseFind('\\'), -1);

    CString text = CString(kLetterTrail) + "A";
    EXPECT_EQ(text.Find('A'), 2);
    EXPECT_EQ(text.Find("A"), 2);
    EXPECT_EQ(text.Find("A", 3), -1);
    EXPECT_EQ(text.FindOneOf("XA"), 2);
    EXPECT_EQ(CString("abcabc").Find("bc", 2), 4);
    EXPECT_EQ(CString("abc").Find(""), 0);
    EXPECT_EQ(CString("abc").Find("abcd"), -1);
}

TEST(CString, CaseFoldingSkipsDoubleByteCharacters) {
    CString s = CString("ab") + kLetterTrail + "Z";
    s.MakeUpper();
    EXPECT_EQ(s, CString("AB") + kLetterTrail + "Z");
    s.MakeLower();
    EXPECT_EQ(s, CString("ab") + kLetterTrail + "z");
    CString t = CString("\xB0") + "a";  // letter as trail byte
    t.MakeUpper();
    EXPECT_EQ(t,
              "\xB0"
              "a");
    EXPECT_EQ(CString("MAIN.PGS").CompareNoCase("main.pgs"), 0);
    // The trail bytes 41 and 61 make two different characters, not two cases of one letter.
    EXPECT_NE((CString("\xB0") + "A").CompareNoCase(CString("\xB0") + "a"), 0);
}

TEST(CString, ReplaceAndRemoveKeepDoubleByteCharacters) {
    CString s = CString("a\\") + kBackslashTrail;
    EXPECT_EQ(s.Replace('\\', '/'), 1);
    EXPECT_EQ(s, CString("a/") + kBackslashTrail);
    EXPECT_EQ(s.Remove('\\'), 0);
    CString r("a.pg.pg");
    // The replacement contains the searched text, so the search has to resume after it or it would
    // match again without end.
    EXPECT_EQ(r.Replace(".pg", ".pgs"), 2);
    EXPECT_EQ(r, "a.pgs.pgs");
}

TEST(CString, SubstringsCountBytesAndClamp) {
    CString s("project.vproj");
    EXPECT_EQ(s.Right(6), ".vproj");
    EXPECT_EQ(s.Left(7), "project");
    EXPECT_EQ(s.Mid(8), "vproj");
    EXPECT_EQ(s.Mid(8, 2), "vp");
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s.Right(-1), "");
    // A negative start counts as 0 and does not shorten the count of 3.
    EXPECT_EQ(s.Mid(-5, 3), "pro");
    EXPECT_EQ(s.Mid(50), "");
    EXPECT_EQ(s.GetAt(100), '\0');
}

TEST(CString, FormatAndTrim) {
    CString s;
    s.Format("%d-%s-%02X", 12, "x", 0xA);
    EXPECT_EQ(s, "12-x-0A");
    s.AppendFormat("%c", '!');
    EXPECT_EQ(s, "12-x-0A!");
    CString big;
    big.Format("%0300d", 1);
    EXPECT_EQ(big.GetLength(), 300);
    // A u8 format becomes GBK; a GBK argument goes in as it is, so the message reads whole.
    CString name(u8"主页面.pgs");
    CString message;
    message.Format(u8"是否保存对 %s 的更改？", name.GetString());
    EXPECT_EQ(message, CString(u8"是否保存对 主页面.pgs 的更改？"));
    EXPECT_EQ(message.ToUtf8(), "是否保存对 主页面.pgs 的更改？");
    message.AppendFormat(u8"（%d）", 2);
    EXPECT_EQ(message.ToUtf8(), "是否保存对 主页面.pgs 的更改？（2）");
    // The argument points into the string being overwritten, so the new text must be complete
    // before the old one is given up.
    message.Format("%s", message.GetString());  // its own text as the argument
    EXPECT_EQ(message.ToUtf8(), "是否保存对 主页面.pgs 的更改？（2）");
    big.Format("%s", "");
    EXPECT_TRUE(big.IsEmpty());
    CString t("  a b \r\n");
    t.Trim();
    EXPECT_EQ(t, "a b");
    CString rev = CString("ab") + kLetterTrail;
    // B0 41 keeps its order, because 41 B0 would no longer be the same character.
    rev.MakeReverse();
    EXPECT_EQ(rev, CString(kLetterTrail) + "ba");
}

TEST(CString, ComparisonsAndConcatenation) {
    EXPECT_TRUE(CString("a") < CString("b"));
    EXPECT_EQ(CString("a").Compare("b"), -1);
    EXPECT_EQ(CString("b").Compare("a"), 1);
    EXPECT_EQ("x" + CString("y") + 'z' + u8"液", CString("xyz\xD2\xBA"));
    // The explicit length carries the zero byte into the string, so it does not end the text.
    CString s(std::string("a\0b", 3));
    EXPECT_EQ(s.GetLength(), 3);
}
