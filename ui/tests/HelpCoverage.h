// Whether a help book tells of every command of a program's menus.
#pragma once

#include "ui/HelpBook.h"
#include "ui/Language.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

namespace plimo::testing {

// The commands of `menus` and their submenus as a reader sees them: no
// mnemonic, no trailing "...". Bare numbers (the friction's values) and the
// items of the submenus named in `lists` (lists of stages) are left out.
inline QStringList MenuCommandTexts(const QList<QAction*>& menus, const QStringList& lists = {}) {
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)$"));
    static const QRegularExpression number(QStringLiteral("^[0-9]+$"));
    QStringList texts;
    for (const QAction* action : menus) {
        if (action->isSeparator()) continue;
        QString text = action->text();
        if (text.endsWith(QStringLiteral("..."))) text.chop(3);
        text.remove(mnemonic);
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        if (!text.isEmpty() && !number.match(text).hasMatch()) texts << text;
        if (action->menu() != nullptr && !lists.contains(action->menu()->objectName()))
            texts << MenuCommandTexts(action->menu()->actions(), lists);
    }
    return texts;
}

// The commands of `bar` (MenuCommandTexts) that no page of the book `index`
// (the Japanese book's contents page) in the language shown now mentions.
inline QStringList CommandsTheHelpMisses(const QMenuBar* bar, const QString& index, const QStringList& lists = {}) {
    const auto book = HelpBook::Load(HelpBookInLanguage(index, CurrentLanguage()));
    if (!book) return {QStringLiteral("(no book)")};
    QString all;
    for (const HelpTopic& topic : book->Topics()) all += SearchForm(topic.text) + QLatin1Char('\n');
    QStringList missing;
    for (const QString& text : MenuCommandTexts(bar->actions(), lists))
        if (!all.contains(SearchForm(text))) missing << text;
    return missing;
}

}  // namespace plimo::testing
