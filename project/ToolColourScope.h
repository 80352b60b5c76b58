#pragma once
// One conversion of the picture-to-data tool borrows the application's colour-mode flags (the
// picture objects convert by them) and the byte image's running index and count. The scope
// sets the flags for the tool's depth and gives everything back when the conversion ends,
// also when it fails half way.

class CToolColourScope {
public:
    // The depth the picture converts at.
    enum class Depth { Palette, Bits16, Bits18, Bits24 };

    // Clears the three flags and sets the one the depth names; the index starts at 0.
    explicit CToolColourScope(Depth depth);
    ~CToolColourScope();
    CToolColourScope(const CToolColourScope&) = delete;
    CToolColourScope& operator=(const CToolColourScope&) = delete;

private:
    int m_b16Bit;
    int m_b18Bit;
    int m_b24Bit;
    int m_iSizeIndex;
    int m_iSizeCount;
};
