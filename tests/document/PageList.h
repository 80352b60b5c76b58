#pragma once
// A project's page list owned for a scope: its entries are freed when it goes, also when an
// assertion ends the test early.

#include "document/ProjectFile.h"
#include "platform/core/Arrays.h"

struct PageList {
    CObArray arr;
    PageList() = default;
    PageList(const PageList&) = delete;
    PageList& operator=(const PageList&) = delete;
    ~PageList() { project::FreePageList(arr); }
};
