/*
 * Reads a help book's HTML pages from one folder into topics and searches them. Load lists the
 * folder's pages with the contents page first, and ParsePage pulls each page's title, keywords and
 * body text through the regular-expression helpers. Search compares query words with those fields
 * after passing both sides through SearchForm. HelpBookInLanguage picks which book's contents page
 * gets loaded.
 */
#include "ui/HelpBook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocumentFragment>

#include <algorithm>

namespace plimo {

namespace {

QUrl PageUrl(const QString& path) {
    // ":/help/plimo/index.html" -> "qrc:/help/plimo/index.html"
    if (path.startsWith(QLatin1Char(':'))) return QUrl(QStringLiteral("qrc") + path);
    return QUrl::fromLocalFile(path);
}

// A page that cannot be opened reads as empty text, so ParsePage still yields a topic titled by
// its file name, with no keywords or text.
QString ReadText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// Gives the first keywords meta tag's content. The value cannot hold a quote of either kind, and a
// page without such a tag gives an empty string and so no keywords.
QString MetaKeywords(const QString& html) {
    // Attributes in either order: name before content or content before name.
    static const QRegularExpression nameFirst(
        QStringLiteral(R"(<meta\s[^>]*name\s*=\s*["']keywords["'][^>]*content\s*=\s*["']([^"']*)["'])"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression contentFirst(
        QStringLiteral(R"(<meta\s[^>]*content\s*=\s*["']([^"']*)["'][^>]*name\s*=\s*["']keywords["'])"),
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = nameFirst.match(html);
    if (!match.hasMatch()) match = contentFirst.match(html);
    return match.hasMatch() ? match.captured(1) : QString();
}

QString PageTitle(const QString& html) {
    static const QRegularExpression title(QStringLiteral(R"(<title[^>]*>(.*?)</title>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = title.match(html);
    if (!match.hasMatch()) return {};
    // The match is non-greedy, so the first closing tag ends the title. The capture is turned into
    // plain text, which decodes entities and drops markup, then simplified so line breaks and runs
    // of spaces become one space.
    return QTextDocumentFragment::fromHtml(match.captured(1)).toPlainText().simplified();
}

QString BodyText(const QString& html) {
    // The head (title, styles) is not part of what a reader searches.
    static const QRegularExpression head(QStringLiteral(R"(<head[^>]*>.*?</head>)"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    QString body = html;
    body.remove(head);
    return QTextDocumentFragment::fromHtml(body).toPlainText();
}

}  // namespace

QString HelpBookInLanguage(const QString& index, Language language) {
    if (language == Language::Japanese) return index;
    const QFileInfo page(index);
    const QString folder = page.path();
    // Example: ":/help/plimo/index.html" has the folder ":/help/plimo". The folder without its
    // last part is ":/help" and its last part is "plimo", giving ":/help/en/plimo/index.html".
    // Every language other than Japanese uses this "en" book.
    const QString english = folder.section(QLatin1Char('/'), 0, -2) + QStringLiteral("/en/") +
                            folder.section(QLatin1Char('/'), -1) + QLatin1Char('/') + page.fileName();
    return QFile::exists(english) ? english : index;
}

QString SearchForm(const QString& text) {
    return text.normalized(QString::NormalizationForm_KC).toCaseFolded();
}

HelpTopic HelpBook::ParsePage(const QUrl& url, const QString& fileName, const QString& html) {
    HelpTopic topic;
    topic.url = url;
    topic.title = PageTitle(html);
    if (topic.title.isEmpty()) topic.title = fileName;
    // ASCII, ideographic and full-width commas all separate keywords; "a, b、c" gives "a", "b" and
    // "c" after trimming.
    static const QRegularExpression separators(QStringLiteral("[,、，]"));
    for (const QString& word : MetaKeywords(html).split(separators, Qt::SkipEmptyParts)) {
        const QString trimmed = word.trimmed();
        if (!trimmed.isEmpty()) topic.keywords << trimmed;
    }
    topic.text = BodyText(html);
    return topic;
}

std::optional<HelpBook> HelpBook::Load(const QString& indexResource) {
    const QFileInfo index(indexResource);
    if (!index.isFile()) return std::nullopt;

    HelpBook book;
    book.contents_ = PageUrl(indexResource);
    QStringList names = index.dir().entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")},
                                              QDir::Files, QDir::Name);
    // The contents page moves to the front of the name-sorted list. That keeps topics_ from ever
    // being empty, and its first topic gives the book's title.
    names.removeAll(index.fileName());
    names.prepend(index.fileName());
    for (const QString& name : names) {
        const QString path = index.dir().filePath(name);
        book.topics_ << ParsePage(PageUrl(path), name, ReadText(path));
    }
    book.title_ = book.topics_.front().title;
    return book;
}

QList<HelpTopic> HelpBook::Search(const QString& query) const {
    const QStringList words = SearchForm(query).split(QRegularExpression(QStringLiteral("\\s+")),
                                                      Qt::SkipEmptyParts);
    if (words.isEmpty()) return topics_;

    QList<HelpTopic> strong;  // a word among the keywords or in the title
    QList<HelpTopic> weak;    // the words only in the text
    for (const HelpTopic& topic : topics_) {
        // Keywords are joined by newlines, and the split words never hold whitespace, so a word
        // cannot match across the end of one keyword and the start of the next.
        const QString keywords = SearchForm(topic.keywords.join(QLatin1Char('\n')));
        const QString title = SearchForm(topic.title);
        const QString text = SearchForm(topic.text);
        bool all = true;
        bool anyStrong = false;
        for (const QString& word : words) {
            const bool inHeading = keywords.contains(word) || title.contains(word);
            anyStrong = anyStrong || inHeading;
            // Each word must be found somewhere as a substring, and one missing word drops the
            // page. A single word in the keywords or title makes the page strong; for example,
            // "save file" with "save" in the title and "file" only in the text.
            if (!inHeading && !text.contains(word)) {
                all = false;
                break;
            }
        }
        if (!all) continue;
        (anyStrong ? strong : weak) << topic;
    }
    return strong + weak;
}

}  // namespace plimo
