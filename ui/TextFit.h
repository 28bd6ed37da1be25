// Finds the texts of a window that its widgets cut off: a caption, button,
// check box, group box title, tab or menu bar item wider than the widget
// that shows it. For the tests that open every window in every language.
#pragma once

#include <QStringList>

class QWidget;

namespace plimo {

// One line for each text of `window` and its visible children that does not
// fit: the widget's class and name, the text, and the widths.
QStringList CutTexts(const QWidget* window);

}  // namespace plimo
