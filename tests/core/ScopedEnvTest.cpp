// The tests' guard of an environment variable (tests/support/ScopedEnv.h).

#include "tests/support/ScopedEnv.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace {

constexpr const char* kName = "ZARN_SCOPED_ENV_TEST";

// Keeps an unset variable (nullopt) apart from one set to an empty string; the last case below
// depends on that difference.
std::optional<std::string> Value() {
    const char* p = getenv(kName);
    return p ? std::optional<std::string>(p) : std::nullopt;
}

}  // namespace

TEST(ScopedEnv, PutsBackTheValueOrTheAbsenceWhateverHappenedMeanwhile) {
    using V = std::optional<std::string>;
    struct Case {
        V before;     // the variable before the guard
        V set;        // what the guard sets (none: unsets)
        V meanwhile;  // what the test sets inside the scope (none: unsets)
    };
    const Case cases[] = {
        {std::nullopt, "a", "b"},   {std::nullopt, "a", std::nullopt},   {"old", "a", "b"},
        {"old", std::nullopt, "b"}, {"old", std::nullopt, std::nullopt}, {"", "a", std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.before)
            setenv(kName, c.before->c_str(), 1);
        else
            unsetenv(kName);
        {
            // The guard restores in its destructor, so it sits in a block of its own that ends
            // before the final check.
            const ScopedEnv guard(kName, c.set);
            EXPECT_EQ(Value(), c.set);
            if (c.meanwhile)
                setenv(kName, c.meanwhile->c_str(), 1);
            else
                unsetenv(kName);
        }
        EXPECT_EQ(Value(), c.before)
            << c.before.value_or("(unset)") << " " << c.set.value_or("(unset)");
    }
    // The last case puts back an empty string, which still counts as set, so the variable is
    // removed for whatever runs later in this process.
    unsetenv(kName);
}

TEST(ScopedEnv, ADataFolderOfItsOwnForTheScope) {
    const std::optional<std::string> before = getenv("ZARN_HOME");
    // Declared outside the block because the path is needed after home is destroyed, to check that
    // the folder went with it.
    std::filesystem::path folder;
    {
        const ScopedDataFolder home;
        folder = home.path();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(getenv("ZARN_HOME"), folder.string());
        // file() gives a path inside the folder as a string.
        EXPECT_EQ(home.file("conf.dll"), (folder / "conf.dll").string());
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    const char* after = getenv("ZARN_HOME");
    EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, before);
}
