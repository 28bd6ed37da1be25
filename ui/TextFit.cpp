/*
 * Walks a visible window and its visible child widgets. For each label, button, group box, tab bar
 * and menu bar, it compares the room the widget or its style gives the text with the pixels the
 * text needs. A check appends a readable line to the shared list only when the text does not fit;
 * the widgets are never changed. Mnemonic ampersands are taken out before measuring, since they
 * are not drawn.
 */
#include "ui/TextFit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>

namespace plimo {

namespace {

QString Name(const QWidget* w) {
    const QString name = w->objectName();
    // The class name, then the object name after a space when there is one, e.g. "QLabel
    // lblTitle".
    return QString::fromLatin1(w->metaObject()->className()) + (name.isEmpty() ? QString() : u' ' + name);
}

// The text as drawn: no mnemonic marks.
QString Shown(QString text) {
    // Doubled ampersands are parked as \x01 so that removing single ones keeps them: "Save &&
    // &Quit" becomes "Save \x01 &Quit", then "Save \x01 Quit", then "Save & Quit".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

void CheckLabel(const QLabel* label, QStringList& cut) {
    const QString text = label->text();
    // Empty labels and labels showing a picture are not checked.
    if (text.isEmpty() || !label->pixmap().isNull()) return;
    const QRect room = label->contentsRect();
    // The margin and the indent count on both sides; a negative indent adds nothing.
    const int margin = 2 * label->margin() + 2 * label->indent() * (label->indent() > 0);
    if (label->wordWrap() || Qt::mightBeRichText(text) && label->textFormat() != Qt::PlainText) {
        // Lines are broken to the width: the height must hold them.
        const int needed = label->heightForWidth(label->width());
        if (needed > label->height()) {
            cut << QStringLiteral("%1 \"%2\": %3 px high, needs %4").arg(Name(label), text).arg(label->height()).arg(needed);
        }
        return;
    }
    const QFontMetrics metrics(label->font());
    // Mnemonic marks are stripped only when the label has a buddy.
    const QString shown = label->buddy() ? Shown(text) : text;
    for (const QString& line : shown.split(u'\n')) {
        const int needed = metrics.horizontalAdvance(line) + margin;
        // Each line is measured on its own against the contents width.
        if (needed > room.width()) {
            cut << QStringLiteral("%1 \"%2\": %3 px wide, needs %4").arg(Name(label), line).arg(room.width()).arg(needed);
        }
    }
    // The ink of the lines, not the font's whole line height: the room above
    // the tallest letters may be cut without cutting anything.
    const QStringList lines = shown.split(u'\n');
    // For example, two lines with a line spacing of 17 px, whose last line has ink 11 px high,
    // need 17 + 11 = 28 px.
    const int needed = (static_cast<int>(lines.size()) - 1) * metrics.lineSpacing() +
                       metrics.tightBoundingRect(lines.last()).height();
    if (needed > room.height()) {
        cut << QStringLiteral("%1 \"%2\": %3 px high, needs %4").arg(Name(label), text).arg(room.height()).arg(needed);
    }
}

void CheckButton(const QAbstractButton* button, QStringList& cut) {
    if (button->text().isEmpty()) return;
    int needed = 0;
    if (auto* push = qobject_cast<const QPushButton*>(button)) {
        // The text within the part of the button the style draws it in; not
        // the size hint, which holds a least width that cuts nothing.
        QStyleOptionButton option;
        option.initFrom(push);
        option.features = push->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        const QRect contents = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        // The text's advance plus what the style keeps around the contents. A button 80 px wide
        // whose contents rect is 64 px needs 70 + 16 = 86 px for a text 70 px wide, so it is
        // reported.
        needed = button->fontMetrics().horizontalAdvance(Shown(button->text())) + button->width() - contents.width();
        // An icon beside the text adds its width plus 4 px.
        if (!button->icon().isNull()) needed += button->iconSize().width() + 4;
    } else {
        // A check box or a radio button: its indicator and the whole text.
        needed = button->sizeHint().width();
    }
    if (needed > button->width()) {
        cut << QStringLiteral("%1 \"%2\": %3 px wide, needs %4")
                   .arg(Name(button), Shown(button->text()))
                   .arg(button->width())
                   .arg(needed);
    }
}

void CheckGroup(const QGroupBox* group, QStringList& cut) {
    if (group->title().isEmpty()) return;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    // The check box sub-control is included only for checkable groups, since it moves the label.
    option.subControls = QStyle::SC_GroupBoxLabel | (group->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
    option.lineWidth = 1;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const int needed = group->fontMetrics().horizontalAdvance(Shown(group->title()));
    // Also reported when the label rect runs past the group's right edge, even if the rect is wide
    // enough.
    if (needed > label.width() || label.right() > group->width()) {
        // The room reported is the smaller of the label rect's width and the space left up to the
        // group's edge.
        cut << QStringLiteral("%1 \"%2\": %3 px wide, needs %4")
                   .arg(Name(group), Shown(group->title()))
                   .arg(qMin(label.width(), group->width() - label.left()))
                   .arg(needed);
    }
}

void CheckTabs(const QTabBar* tabs, QStringList& cut) {
    for (int i = 0; i < tabs->count(); ++i) {
        const QRect rect = tabs->tabRect(i);
        const int needed = tabs->fontMetrics().horizontalAdvance(Shown(tabs->tabText(i)));
        // A tab is cut when its text is wider than its rect or when the rect runs past the bar.
        if (needed > rect.width() || rect.right() > tabs->width()) {
            cut << QStringLiteral("%1 tab \"%2\": %3 px wide, needs %4")
                       .arg(Name(tabs), Shown(tabs->tabText(i)))
                       .arg(rect.width())
                       .arg(needed);
        }
    }
}

void CheckMenuBar(const QMenuBar* bar, QStringList& cut) {
    // A menu bar too narrow for its items hides the last ones behind an
    // extension button, or wraps them into more rows than the bar shows.
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator()) continue;
        const QRect rect = bar->actionGeometry(action);
        // An empty geometry, or one that reaches the bar's right or bottom edge, counts as not
        // shown whole.
        if (rect.isEmpty() || rect.right() >= bar->width() || rect.bottom() >= bar->height()) {
            cut << QStringLiteral("%1 menu \"%2\": not shown whole in %3×%4")
                       .arg(Name(bar), Shown(action->text()))
                       .arg(bar->width())
                       .arg(bar->height());
        }
    }
}

void Check(const QWidget* w, QStringList& cut) {
    // Only the first matching type is checked for each widget; widgets of other types are skipped.
    if (auto* label = qobject_cast<const QLabel*>(w)) CheckLabel(label, cut);
    else if (auto* button = qobject_cast<const QAbstractButton*>(w)) CheckButton(button, cut);
    else if (auto* group = qobject_cast<const QGroupBox*>(w)) CheckGroup(group, cut);
    else if (auto* tabs = qobject_cast<const QTabBar*>(w)) CheckTabs(tabs, cut);
    else if (auto* bar = qobject_cast<const QMenuBar*>(w)) CheckMenuBar(bar, cut);
}

}  // namespace

QStringList CutTexts(const QWidget* window) {
    QStringList cut;
    // A hidden window reports nothing.
    if (!window->isVisible()) return cut;
    Check(window, cut);
    for (const QWidget* child : window->findChildren<const QWidget*>()) {
        // Children hidden within the window are left out, and so are child windows.
        if (!child->isVisibleTo(window) || child->isWindow()) continue;
        Check(child, cut);
    }
    return cut;
}

}  // namespace plimo
