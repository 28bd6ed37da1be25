// The help viewer: an HTML help book from the resources, with a contents page
// and a search over its keywords and text.
#pragma once

#include <QString>

class QWidget;

namespace plimo {

enum class HelpPage { Contents, Search };

// Opens (or raises) the help window for the book whose contents page is the
// resource `indexResource` (for example ":/help/plimo/index.html"). With
// HelpPage::Search the search field has the focus. Returns false, showing
// nothing, when the book is missing.
bool ShowHelp(QWidget* owner, const QString& indexResource, HelpPage page);

}  // namespace plimo
