// The keys that link paste copies to their sources: a new source never takes a key given or read
// before in the run, and a source taken to another folder has one new key there for it and all
// its copies.

#include "app/SharedPictureKeys.h"

#include <gtest/gtest.h>

namespace {

constexpr int kBitmap = 16;
constexpr int kButton = 70;

TEST(SharedPictureKeys, ANewSourceTakesItsPoolIndexUnlessThatKeyIsTaken) {
    CSharedPictureKeys keys;
    keys.TakeKey(kBitmap, 0);  // read from a page
    keys.TakeKey(kBitmap, 2);
    keys.NoteEntry("/p", kBitmap, 3, 7);
    keys.TakeKey(kBitmap, CSharedPictureKeys::kKeyLimit);  // no key: nothing taken
    const struct {
        int nKind;
        int nPreferred;
        int nKey;
    } cases[] = {
        {kBitmap, 5, 5},       // free
        {kBitmap, 2, 1},       // read before: the lowest free one
        {kBitmap, 5, 4},       // given before
        {kBitmap, 3, 6},       // noted with its picture
        {kButton, 2, 2},       // keys are per kind
        {kBitmap, -1, 7},      // a pool index that names no picture
        {kBitmap, 0x2FFF, 8},  // a pool index that no key can hold
    };
    for (const auto& c : cases)
        EXPECT_EQ(keys.NewKey(c.nKind, c.nPreferred), c.nKey) << c.nPreferred;
}

TEST(SharedPictureKeys, ASourceTakenToAnotherFolderHasOneKeyThereForItAndItsCopies) {
    CSharedPictureKeys keys;
    keys.TakeKey(kButton, 4);  // a source of the project
    keys.TakeKey(kButton, 0);
    const int nFirst = keys.KeyInOtherFolder("/other", kButton, 4);
    EXPECT_EQ(nFirst, 1);
    EXPECT_EQ(keys.KeyInOtherFolder("/other", kButton, 4), nFirst);  // its copy, later
    EXPECT_NE(keys.KeyInOtherFolder("/third", kButton, 4), nFirst);  // another folder's source
    EXPECT_EQ(keys.KeyInOtherFolder("/other", kButton, -1), -1);     // a copy naming none
    EXPECT_EQ(keys.LastEntry("/other", kButton, 4), -1);
    keys.NoteEntry("/other", kButton, 4, 9);
    EXPECT_EQ(keys.LastEntry("/other", kButton, 4), 9);
    EXPECT_EQ(keys.LastEntry("/p", kButton, 4), -1);
}

}  // namespace
