// zarn_svgbmp renders SVG drawings into BMP files at build time: the panels' pictures of the
// data folder ("but_pic.bmp", the pointer types, the ring diagram) are drawn as SVG under
// resources/sys_file and shipped as the 24-bit BMP files the panels read.
//
//   zarn_svgbmp <drawing.svg> <picture.bmp> [<drawing.svg> <picture.bmp> ...]
//
// Each picture takes the drawing's own size, on white (a BMP has no transparency).

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>
#include <cstdlib>

namespace {

bool Render(const QString& strSvg, const QString& strBmp) {
    QSvgRenderer renderer(strSvg);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "zarn_svgbmp: %s is no SVG drawing\n", qPrintable(strSvg));
        return false;
    }
    const QSize size = renderer.defaultSize();
    if (size.isEmpty()) {
        std::fprintf(stderr, "zarn_svgbmp: %s has no size\n", qPrintable(strSvg));
        return false;
    }
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    renderer.render(&painter);
    painter.end();
    // Three bytes a pixel, as the panels' pictures have always been.
    if (!image.convertToFormat(QImage::Format_RGB888).save(strBmp, "BMP")) {
        std::fprintf(stderr, "zarn_svgbmp: cannot write %s\n", qPrintable(strBmp));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Text in the drawings needs the font database, which needs a GUI application; no window
    // system is needed for that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments().mid(1);
    if (args.isEmpty() || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: zarn_svgbmp <drawing.svg> <picture.bmp> [...]\n");
        return EXIT_FAILURE;
    }
    for (qsizetype i = 0; i < args.size(); i += 2)
        if (!Render(args[i], args[i + 1]))
            return EXIT_FAILURE;
    return EXIT_SUCCESS;
}
