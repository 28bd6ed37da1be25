#include "ui/Artwork.h"

#include <QImage>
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

}  // namespace

QPixmap ResourcePixmap(const char* resourcePath) {
    QPixmap pixmap;
    if (!pixmap.load(QString::fromUtf8(resourcePath))) return MissingPicture(32, 32);
    return pixmap;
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
        if (!pixmap.load(path)) pixmap = MissingPicture(32, 32);
    }
    return pixmap;
}

QPixmap BuiltInTileBitmap() {
    QPixmap pixmap;
    if (!pixmap.load(QStringLiteral(":/tiles/builtin.xpm"))) return MissingPicture(96, 32);
    return pixmap;
}

}  // namespace plimo
