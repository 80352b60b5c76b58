#include "platform/core/Gbk.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

TEST(Gbk, RoundTripsChineseText) {
    auto g = gbk::FromUtf8("\xe6\xb6\xb2\xe6\x99\xb6\xe5\xb1\x8f");  // 液晶屏
    ASSERT_TRUE(g.has_value());
    EXPECT_EQ(*g, "\xD2\xBA\xBE\xA7\xC6\xC1");
    EXPECT_EQ(gbk::ToUtf8(*g), "\xe6\xb6\xb2\xe6\x99\xb6\xe5\xb1\x8f");
}

TEST(Gbk, RefusesWhatGbkCannotHold) {
    EXPECT_FALSE(gbk::FromUtf8("\xF0\x9F\x98\x80").has_value());  // an emoji
    EXPECT_EQ(gbk::FromUtf8Lossy("a\xF0\x9F\x98\x80"
                                 "b"),
              "a?b");
}

TEST(Gbk, InvalidGbkBecomesReplacementCharacter) {
    EXPECT_EQ(gbk::ToUtf8("a\x81"), "a\xEF\xBF\xBD");
}

TEST(Gbk, WideArchiveTextConverts) {
    EXPECT_EQ(gbk::FromUtf16(u"A\u6DB2"), "A\xD2\xBA");
}

namespace {

// Whether glibc's GB2312 (EUC-CN) converter knows the two bytes as one character.
bool IconvKnowsGb2312(iconv_t cd, unsigned char lead, unsigned char trail) {
    char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char out[8];
    char* pIn = in;
    char* pOut = out;
    size_t nIn = sizeof in;
    size_t nOut = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return iconv(cd, &pIn, &nIn, &pOut, &nOut) != static_cast<size_t>(-1) && nIn == 0;
}

}  // namespace

// Every pair of bytes A1-FE passes exactly when GB2312 has a character there, as glibc's GB2312
// converter says: GBK's own characters in that area (small roman numerals, vertical forms, pinyin
// letters such as A8BD) are refused.
TEST(Gbk, Gb2312CheckPassesExactlyTheGb2312Characters) {
    iconv_t cd = iconv_open("UTF-8", "GB2312");
    ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
    int nPassed = 0;
    std::vector<std::string> wrong;  // the pairs the check judges otherwise, in hex
    for (int lead = 0xA1; lead <= 0xFE; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const bool bExpected = IconvKnowsGb2312(cd, lead, trail);
            // Alone, and within a text between single bytes.
            if (gbk::IsGb2312(pair) != bExpected || gbk::IsGb2312("a" + pair + "b") != bExpected) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "%02X%02X", lead, trail);
                wrong.push_back(hex);
            }
            nPassed += bExpected ? 1 : 0;
        }
    }
    iconv_close(cd);
    EXPECT_EQ(wrong, std::vector<std::string>{});
    EXPECT_EQ(nPassed, 7445);
    EXPECT_FALSE(gbk::IsGb2312("\xD2"));      // a lead byte without its trail
    EXPECT_FALSE(gbk::IsGb2312("\x81\x40"));  // GBK outside the area
}
