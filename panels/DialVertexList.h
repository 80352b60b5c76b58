#pragma once
// The pointer polygon of a dial as the dial panel lists and edits it: one line per vertex,
// "(x<n>,y<n>)=(<X>,<Y>)" counting from 1, and adding, replacing and removing vertices within
// the polygon's capacity (CItemDial::kMaxVertices). Every change marks the polygon edited so
// that showing the dial again keeps it.

#include "platform/core/Arrays.h"
#include "platform/core/String.h"

class CItemDial;

class CDialVertexList {
public:
    explicit CDialVertexList(CItemDial& dial) : m_dial(dial) {}

    int Count() const;
    // The list line of vertex i (from 0).
    static CString Line(int i, int x, int y);
    CStringArray Lines() const;
    // False at capacity (nothing changes).
    bool Add(int x, int y);
    // False for a row the polygon does not have.
    bool Update(int i, int x, int y);
    // Removes vertex i, the later ones move up; false for a row the polygon does not have.
    bool Remove(int i);

private:
    bool HasRow(int i) const { return i >= 0 && i < Count(); }

    CItemDial& m_dial;
};
