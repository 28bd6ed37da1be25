// Where the compiled-in artwork and help books live in the Qt resources.
#pragma once

#include <QString>
#include <QStringList>

namespace plimo::assets {

// ":/sprites/<stem>.xpm", stem as "Standing", "RunningL0", "Food".
QString SpritePath(const QString& stem);
// ":/tiles/<name>.xpm": "builtin" (96x32), "basic", "expert", "nonoil" (320x32).
QString TilePath(const QString& name);
// ":/icons/<name>.xpm": "plimo", "plimoMaker" (48x48), and the 16x16 toolbar
// pictures "New", "Open", "Save", "HelpWhatsThis", "Help".
QString IconPath(const QString& name);
// The contents page of a help book: ":/help/<book>/index.html", book "plimo"
// or "plimoMaker".
QString HelpIndexPath(const QString& book);

// Every sprite stem, in sheet order.
QStringList SpriteStems();

}  // namespace plimo::assets
