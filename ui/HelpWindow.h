// The help viewer: an HTML help book from the resources, with a contents page
// and a search over its keywords and text.
#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

namespace plimo {

enum class HelpPage { Contents, Search };

// The help window's size, and the narrowest it is made to open beside the
// window it helps with rather than over it.
inline constexpr int kHelpWidth = 720;
inline constexpr int kHelpHeight = 520;
inline constexpr int kHelpNarrowest = 480;

// Opens (or raises) the help window for the book whose contents page is the
// resource `indexResource` (the Japanese book's, for example
// ":/help/plimo/index.html"), in the language the windows show
// (HelpBookInLanguage); when the language changes the open window turns to
// the same page of the other book at once. With HelpPage::Search the search
// field has the focus. Returns false, showing nothing, when the book is
// missing.
//
// A new window opens beside the first of `beside` (outer rectangles, in
// order of preference; the owner's frame when empty) that has a side with
// room for it, narrowed down to kHelpNarrowest to fit; over it only when no
// side has room (PlaceBesideNarrowed).
bool ShowHelp(QWidget* owner, const QString& indexResource, HelpPage page, std::vector<QRect> beside = {});

}  // namespace plimo
