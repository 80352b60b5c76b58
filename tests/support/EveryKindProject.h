#pragma once
// A project with items of every kind on three open pages, built in memory for the tests that
// run the whole generator or the designer over it:
//   "main.pgs"  (main page): line, filled rectangle, hollow ellipse, text, number display,
//               marquee, edit box, bitmap, button (to "setup"), animation, animation widget;
//   "setup.pgs" (main page): camera window, dial, bar chart, curve chart, table grid with its
//               carrier, moving picture, slider group (track, up and down keys, knob);
//   "popup.pgs" (popup page): list with its row edit box, table, video.
// Every named item has a C identifier of its own; the pictures are pool objects without pixels.
// The pages are theApp's open pages while the project lives.

#include <memory>
#include <vector>

class CZarnDoc;

class EveryKindProject {
public:
    EveryKindProject();
    ~EveryKindProject();
    EveryKindProject(const EveryKindProject&) = delete;
    EveryKindProject& operator=(const EveryKindProject&) = delete;

    CZarnDoc* Page(size_t i) const { return m_pages.at(i).get(); }
    size_t PageCount() const { return m_pages.size(); }
    // The item kinds the project holds, one entry per kind.
    static const std::vector<int>& Kinds();

private:
    std::vector<std::unique_ptr<CZarnDoc>> m_pages;
};
