#include "platform/core/Gbk.h"

#include <gtest/gtest.h>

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
