#pragma once
// Writes pictures as an animated GIF (GIF89a, looping), the only animated format the
// designer's Qt reads without extra plugins. Every frame is mapped to one fixed palette (a
// 6x6x6 colour cube and 40 greys), which suits screenshots of the designer's windows. Used to
// make the help window's animation and the animations its tests play.

#include <QImage>
#include <QString>
#include <vector>

class GifWriter {
public:
    // All frames take the first frame's size; delay in hundredths of a second.
    void AddFrame(const QImage& image, int nDelayCs);
    // The file's bytes.
    std::vector<unsigned char> Bytes() const;
    bool Save(const QString& path) const;

private:
    struct Frame {
        std::vector<unsigned char> indices;
        int nDelayCs = 0;
    };
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::vector<Frame> m_frames;
};
