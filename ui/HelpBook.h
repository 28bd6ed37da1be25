// The pages of an HTML help book in the resources, and the search over their
// keywords and text that the help window offers.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include "common/Language.h"

#include <optional>

namespace plimo {

struct HelpTopic {
    QUrl url;              // qrc: URL of the page
    QString title;         // the page's <title>, else its file name
    QStringList keywords;  // from <meta name="keywords" content="a,b,c">
    QString text;          // the page's text without markup
};

class HelpBook {
public:
    // Reads every .html page in the folder of the contents page `indexResource`
    // (":/help/plimo/index.html"); no value when the contents page is missing.
    static std::optional<HelpBook> Load(const QString& indexResource);

    // Reads one page's title, keywords and text from its HTML.
    static HelpTopic ParsePage(const QUrl& url, const QString& fileName, const QString& html);

    // The pages holding every word of `query` in their keywords, title or
    // text, ignoring case and the width of kana and letters; pages where a
    // word is a keyword or in the title come first. An empty query lists
    // every page.
    QList<HelpTopic> Search(const QString& query) const;

    QUrl ContentsUrl() const { return contents_; }
    QString Title() const { return title_; }
    const QList<HelpTopic>& Topics() const { return topics_; }

private:
    QUrl contents_;
    QString title_;
    QList<HelpTopic> topics_;  // the contents page first, then by file name
};

// The contents page of the book `index` (the Japanese book's, for example
// ":/help/plimo/index.html") in `language`: the English book lies in "en"
// beside the Japanese book's folder (":/help/en/plimo/index.html"). The
// Japanese book when the English one is missing.
QString HelpBookInLanguage(const QString& index, Language language);

// The text as the search compares it: compatibility form (half-width kana to
// full width, full-width letters to ASCII), lower case.
QString SearchForm(const QString& text);

}  // namespace plimo
