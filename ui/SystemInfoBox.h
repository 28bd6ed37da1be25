// What a bug report needs about this machine (system and Qt versions, screen
// size and scale, and what the program adds: the game its SDL versions and
// audio driver), with a button that copies it.
#pragma once

#include <QStringList>

class QWidget;

namespace plimo {

// The report, one "name: value" line each; `extraLines` come last.
QString SystemInfoText(const QStringList& extraLines = {});

// Shows the report modally over `owner`, with "クリップボードにコピー" and OK.
void ShowSystemInfoBox(QWidget* owner, const QStringList& extraLines = {});

}  // namespace plimo
