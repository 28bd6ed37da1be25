// What a bug report needs about this machine (system, Qt and SDL versions,
// audio driver, screen size and scale), with a button that copies it.
#pragma once

#include <QStringList>

class QWidget;

namespace plimo {

// The report, one "name: value" line each; `extraLines` come last.
QString SystemInfoText(const QStringList& extraLines = {});

// Shows the report modally over `owner`, with "クリップボードにコピー" and OK.
void ShowSystemInfoBox(QWidget* owner, const QStringList& extraLines = {});

}  // namespace plimo
