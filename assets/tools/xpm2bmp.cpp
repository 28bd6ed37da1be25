// xpm2bmp IN.xpm OUT.bmp
//
// Build-time converter: writes a picture as a 24-bit Windows bitmap, the
// format the stage files name for their tile bitmaps. The output appears
// complete or not at all.

#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QString>

#include <cstdio>

namespace {

int Fail(const QString& message) {
    std::fprintf(stderr, "xpm2bmp: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        return Fail(QStringLiteral("usage: xpm2bmp IN.xpm OUT.bmp"));
    }
    const QString& in = args[1];
    const QString& out = args[2];

    QImageReader reader(in);
    QImage image = reader.read();
    if (image.isNull()) {
        return Fail(QStringLiteral("cannot read %1: %2").arg(in, reader.errorString()));
    }
    // RGB32 has no alpha and more than 256 colours' room, so the BMP writer
    // stores it with 24 bits per pixel.
    image = image.convertToFormat(QImage::Format_RGB32);

    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly)) {
        return Fail(QStringLiteral("cannot write %1: %2").arg(out, file.errorString()));
    }
    if (!image.save(&file, "BMP")) {
        file.cancelWriting();
        return Fail(QStringLiteral("cannot encode %1 as BMP").arg(out));
    }
    if (!file.commit()) {
        return Fail(QStringLiteral("cannot write %1: %2").arg(out, file.errorString()));
    }
    return 0;
}
