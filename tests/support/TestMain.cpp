#include <gtest/gtest.h>
#include <stdlib.h>

#include "tests/support/TempDir.h"

namespace {

// Each test process gets its own data folder so that no test sees another's files or the
// developer's own settings. It must exist before any static object (the application object
// computes its folders when it is built), hence the early initialisation priority.
struct PrivateDataFolder {
    TempDir home;
    PrivateDataFolder() { setenv("ZARN_HOME", home.path().c_str(), 1); }
};

__attribute__((init_priority(101))) PrivateDataFolder g_dataFolder;

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
