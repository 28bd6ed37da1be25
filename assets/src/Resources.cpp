/*
 * Builds each resource path by putting a fixed folder prefix and file suffix around the given
 * name, with no check that the resource exists, and turns the sheet-order stem table into Qt
 * strings.
 */
#include "assets/Resources.h"

#include "assets/Sprites.h"

namespace plimo::assets {

QString SpritePath(const QString& stem) { return QStringLiteral(":/sprites/") + stem + QStringLiteral(".xpm"); }

QString TilePath(const QString& name) { return QStringLiteral(":/tiles/") + name + QStringLiteral(".xpm"); }

QString IconPath(const QString& name) { return QStringLiteral(":/icons/") + name + QStringLiteral(".xpm"); }

QString HelpIndexPath(const QString& book) {
    return QStringLiteral(":/help/") + book + QStringLiteral("/index.html");
}

QStringList SpriteStems() {
    QStringList stems;
    // fromLatin1 is given the view's data and size, so no terminator is needed; the list keeps
    // kSpriteStems' sheet order, one entry per sprite, 29 in all.
    for (std::string_view stem : kSpriteStems) stems << QString::fromLatin1(stem.data(), qsizetype(stem.size()));
    return stems;
}

}  // namespace plimo::assets
