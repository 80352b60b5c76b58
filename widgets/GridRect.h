#pragma once
// One touch cell of a grid, laid out by the grid panel over a button picture. Twelve ints in
// this order; the configuration text reads the first five (as left, top, right, bottom,
// picture index).

struct CGridRect {
    int left = 0;
    int right = 0;   // left + cell width
    int bottom = 0;  // top + cell height
    int top = 0;
    int iBmpIndex = 0;  // pool index of the button picture placed in the cell
    int iSeqTag = 0;    // the button item's m_SeqTag
    int iButtonX = 0;   // the button's left after placing
    int iSpare8 = 0;
    int iSpare9 = 0;
    int iButtonY = 0;  // the button's top after placing
    int iSpare11 = 0;
    int iSpare12 = 0;
};
