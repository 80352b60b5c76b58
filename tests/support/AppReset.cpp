#include "tests/support/AppReset.h"

#include <gtest/gtest.h>

#include <new>
#include <unordered_set>
#include <vector>

#include "app/MenuTargets.h"
#include "app/ZarnApp.h"

void FreePicturePool() {
    std::vector<CObject*> entries;
    entries.swap(theApp.m_bmpObjArray.vec());
    std::unordered_set<CObject*> deleted;
    for (CObject* p : entries)
        if (p != nullptr && deleted.insert(p).second)
            delete p;
}

void ResetApplication() {
    FreePicturePool();
    // The members' initialisers and the constructor are the one description of a fresh
    // application object; building it again in its own storage takes every member there. The
    // class has no const or reference members, and nothing keeps a pointer into its members
    // from one test to the next (they are reached through theApp), so theApp names the new one.
    theApp.~CZarnApp();
    new (&theApp) CZarnApp;
    ClearMenuTargets();
}

namespace {

class AppResetListener : public ::testing::EmptyTestEventListener {
    // Before the fixture is built and after it is destroyed.
    void OnTestStart(const ::testing::TestInfo&) override { ResetApplication(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetApplication(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new AppResetListener);
    return true;
}();

}  // namespace
