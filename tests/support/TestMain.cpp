#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/TempDir.h"

// Each test process gets its own data folder so that no test sees another's files or the
// developer's own settings.
int main(int argc, char** argv) {
    TempDir home;
    setenv("ZARN_HOME", home.path().c_str(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
