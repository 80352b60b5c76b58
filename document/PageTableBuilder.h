#pragma once

#include "app/PageProps.h"

class CZarnApp;

// Builds the page table (CZarnApp::m_arrPageProps) one open page at a time, in document order.
// The caller gives each page's own values and copies the assigned indices back into the page:
// the record index is the page's running page index, and a page of type 2 learns its
// m_iBgPicIndex.
class CPageTableBuilder {
public:
    // Empties the table and the background picture count; a logo page is still to come.
    explicit CPageTableBuilder(CZarnApp& app);

    // `page` carries the page's file name (any case, ".pgs" made sure), transparent flag, page
    // number, page type, rectangle, background colour and background picture name; the two
    // indices are assigned here. Fields the type does not use are cleared. Returns the index of
    // the new record.
    int AddPage(const CPageProps& page);

    // Counts the pages, then lets every page that names a type-2 page's picture share that
    // page's indices.
    void Finish();

private:
    CZarnApp& m_app;
    bool m_bLogoToCome = true;
};
