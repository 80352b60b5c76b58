/*
 * Checks the byte writers, which share the global allSizeIndex as their write position, and Sum16,
 * which adds bytes into 16 bits.
 */
#include "items/ByteImage.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(ByteImage, StoresAtTheRunningIndex) {
    CByteArray out;
    out.SetSize(4);
    allSizeIndex = 1;
    image::Put(&out, 0x1B);
    image::PutWord(&out, 0x1234);
    EXPECT_EQ(allSizeIndex, 4);
    // Byte 0 stays untouched because writing began at 1; the word goes low byte first.
    EXPECT_EQ(out.vec(), (std::vector<BYTE>{0, 0x1B, 0x34, 0x12}));
    // A builder that writes more than was measured is caught, not written past the end.
    EXPECT_THROW(image::Put(&out, 0), std::out_of_range);
    image::PutGrow(&out, 0xAA);
    EXPECT_EQ(out.GetSize(), 5);
    EXPECT_EQ(out[4], 0xAA);
    // The index is global and would carry over into later tests.
    allSizeIndex = 0;
}

TEST(ByteImage, Sum16) {
    const BYTE buzzerOff[] = {0x1B, 0x6A, 0x01, 0x00};
    EXPECT_EQ(Sum16(buzzerOff, 4), 0x0086);
    const BYTE checkBlocks[] = {0x1B, 0x3B, 0x02, 0x55, 0xAA};
    EXPECT_EQ(Sum16(checkBlocks, 5), 0x0157);
    std::vector<BYTE> many(300, 0xFF);
    // 300 x 255 = 76500 wraps to 10964.
    EXPECT_EQ(Sum16(many.data(), many.size()), static_cast<WORD>(300 * 0xFF));
}
