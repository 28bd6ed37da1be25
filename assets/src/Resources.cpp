#include "assets/Resources.h"

namespace plimo::assets {

QString SpritePath(const QString& stem) { return QStringLiteral(":/sprites/") + stem + QStringLiteral(".xpm"); }

QString TilePath(const QString& name) { return QStringLiteral(":/tiles/") + name + QStringLiteral(".xpm"); }

QString IconPath(const QString& name) { return QStringLiteral(":/icons/") + name + QStringLiteral(".xpm"); }

QString HelpIndexPath(const QString& book) {
    return QStringLiteral(":/help/") + book + QStringLiteral("/index.html");
}

QStringList SpriteStems() {
    return {
        "Standing",     "Wink",          "Sitting",       "WalkingL",     "WalkingR",
        "RunningL0",    "RunningL1",     "RunningL2",     "RunningR0",    "RunningR1",
        "RunningR2",    "JumpingUp",     "JumpingUpL",    "JumpingUpR",   "JumpingDown",
        "JumpingDownL", "JumpingDownR",  "Happy",         "Dying",        "Sleeping0",
        "Sleeping1",    "StandingG",     "JumpingUpG",    "JumpingUpLG",  "JumpingUpRG",
        "JumpingDownG", "JumpingDownLG", "JumpingDownRG", "Food",
    };
}

}  // namespace plimo::assets
