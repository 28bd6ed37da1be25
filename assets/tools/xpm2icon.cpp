// xpm2icon IN.xpm OUT.png SIZE
// xpm2icon IN.xpm OUT.svg
//
// Build-time converter for the desktop icons: a pixel-art picture as a square
// PNG of SIZE pixels (blown up by whole pixels, then smoothed down to the
// size, so the pixels stay sharp), or as a scalable SVG with one square per
// run of pixels. The output appears complete or not at all.

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "xpm2icon: %s\n", qPrintable(message));
    return 1;
}

QImage Scaled(const QImage& picture, int size) {
    const int side = qMax(picture.width(), picture.height());
    const int whole = qMax(1, (size + side - 1) / side);
    const QImage big = picture.scaled(picture.width() * whole, picture.height() * whole, Qt::IgnoreAspectRatio,
                                      Qt::FastTransformation);
    if (big.width() == size && big.height() == size) return big;
    return big.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QByteArray Svg(const QImage& picture) {
    QByteArray out;
    QTextStream s(&out);
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << picture.width() << "\" height=\""
      << picture.height() << "\" viewBox=\"0 0 " << picture.width() << ' ' << picture.height()
      << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < picture.height(); ++y) {
        int x = 0;
        while (x < picture.width()) {
            const QRgb colour = picture.pixel(x, y);
            int end = x + 1;
            while (end < picture.width() && picture.pixel(end, y) == colour) ++end;
            if (qAlpha(colour) != 0) {
                s << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x
                  << "\" height=\"1\" fill=\"" << QColor(colour).name() << "\"/>\n";
            }
            x = end;
        }
    }
    s << "</svg>\n";
    s.flush();
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool svg = args.size() == 3 && args[2].endsWith(QStringLiteral(".svg"));
    if (!svg && args.size() != 4) {
        return Fail(QStringLiteral("usage: xpm2icon IN.xpm OUT.png SIZE | xpm2icon IN.xpm OUT.svg"));
    }
    QImage picture(args[1]);
    if (picture.isNull()) return Fail(QStringLiteral("cannot read %1").arg(args[1]));
    picture = picture.convertToFormat(QImage::Format_ARGB32);

    QSaveFile file(args[2]);
    if (!file.open(QIODevice::WriteOnly)) return Fail(QStringLiteral("cannot write %1").arg(args[2]));
    if (svg) {
        file.write(Svg(picture));
    } else {
        bool ok = false;
        const int size = args[3].toInt(&ok);
        if (!ok || size < 1 || size > 1024) return Fail(QStringLiteral("bad size %1").arg(args[3]));
        if (!Scaled(picture, size).save(&file, "PNG")) return Fail(QStringLiteral("cannot write %1").arg(args[2]));
    }
    if (!file.commit()) return Fail(QStringLiteral("cannot write %1").arg(args[2]));
    return 0;
}
