// What a bug report needs about this machine (system and Qt versions, what
// the program adds, such as its sound library, screen size and scale), with a
// button that copies it.
#pragma once

#include <QStringList>

class QWidget;

namespace plimo {

// The report, one "name: value" line each; `programLines` (the program's own,
// e.g. its sound library and audio driver) come after the system's lines.
QString SystemInfoText(const QStringList& programLines = {});

// Shows the report modally over `owner`, with "クリップボードにコピー" and OK.
void ShowSystemInfoBox(QWidget* owner, const QStringList& programLines = {});

}  // namespace plimo
