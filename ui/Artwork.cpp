#include "ui/Artwork.h"

#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QString>

#include <array>

namespace plimo {

namespace {

// A visible stand-in for a picture the resources lack, so that a missing
// file shows as a magenta square instead of nothing.
QPixmap MissingPicture(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    return QPixmap::fromImage(image);
}

// The pictures are XPM, read by Qt's own reader. The format is named and
// guessing is off: otherwise Qt loads every image plugin to ask whether it
// knows the data before it tries its own readers. A picture that cannot be
// read is the missing picture of the size it should have had.
QPixmap ReadXpm(const QString& path, int width, int height) {
    QImageReader reader(path, "xpm");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? MissingPicture(width, height) : QPixmap::fromImage(image);
}

}  // namespace

QPixmap ResourcePixmap(const char* resourcePath) {
    return ReadXpm(QString::fromUtf8(resourcePath), 32, 32);
}

const QPixmap& CharacterPixmap(Sprite sprite) {
    // Kept for the whole run; never destroyed, so that no pixmap outlives the
    // application object at exit.
    static auto* cache = new std::array<QPixmap, kSpriteCount>;
    QPixmap& pixmap = (*cache)[static_cast<int>(sprite)];
    if (pixmap.isNull()) {
        const std::string_view stem = SpriteStem(sprite);
        const QString path = QStringLiteral(":/sprites/%1.xpm")
                                 .arg(QString::fromLatin1(stem.data(), qsizetype(stem.size())));
        pixmap = ReadXpm(path, 32, 32);
    }
    return pixmap;
}

QPixmap BuiltInTileBitmap() {
    return ReadXpm(QStringLiteral(":/tiles/builtin.xpm"), 96, 32);
}

}  // namespace plimo
