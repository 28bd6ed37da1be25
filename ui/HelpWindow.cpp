/*
 * Shows help books in windows, one per contents-page resource. The windows are kept in a table of
 * guarded pointers, so a window deleted on close is built again on the next request. ShowHelp
 * loads the book in the current language, falling back to the Japanese one, then builds the
 * HelpWindow, places it beside its owner and keeps it on screen once it is framed. The window runs
 * its search again on each keystroke. On a language change event it loads the other language's
 * book at the page shown.
 */
#include "ui/HelpWindow.h"

#include "ui/HelpBook.h"
#include "ui/Language.h"
#include "ui/WindowMisc.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QCoreApplication>

namespace plimo {

namespace {

// One window per help book: a contents button, back and forward, the search
// field with its list of matching pages, and the page itself. Esc closes it.
class HelpWindow : public QWidget {
public:
    HelpWindow(HelpBook book, const QString& index, QWidget* owner)
        : QWidget(owner, Qt::Window), book_(std::move(book)), index_(index), language_(CurrentLanguage()) {
        setAttribute(Qt::WA_DeleteOnClose);
        setObjectName(QStringLiteral("HelpWindow"));
        setWindowTitle(book_.Title());
        resize(kHelpWidth, kHelpHeight);
        // The controls come first because ShowContents and RunSearch use the browser, field and
        // list that BuildControls creates. The field starts empty, so the first search lists every
        // page.
        BuildControls();
        ShowContents();
        RunSearch();
    }

    // The book in the language the windows show now, at the same page.
    void FollowLanguage() {
        if (CurrentLanguage() == language_) return;
        // When loading fails, language_ stays as it was, so a later language change tries again.
        std::optional<HelpBook> book = HelpBook::Load(HelpBookInLanguage(index_, CurrentLanguage()));
        if (!book) return;
        language_ = CurrentLanguage();
        // The page is matched by file name only, because the two books use the same file names in
        // different folders. A page the new book lacks falls back to its contents page.
        const QString page = browser_->source().fileName();
        book_ = std::move(*book);
        setWindowTitle(book_.Title());
        // The history is cleared because its URLs point into the book just left.
        browser_->clearHistory();
        QUrl url = book_.ContentsUrl();
        for (const HelpTopic& topic : book_.Topics())
            if (topic.url.fileName() == page) url = topic.url;
        browser_->setSource(url);
        RunSearch();
    }


    void ShowContents() { browser_->setSource(book_.ContentsUrl()); }

    void FocusSearch() {
        search_->setFocus(Qt::OtherFocusReason);
        search_->selectAll();
    }

protected:
    void changeEvent(QEvent* event) override {
        // Installing or removing a translator sends this event, possibly several times for one
        // switch; FollowLanguage returns early while the language is unchanged.
        if (event->type() == QEvent::LanguageChange) FollowLanguage();
        QWidget::changeEvent(event);
    }

private:
    void BuildControls() {
        auto* contents = new QPushButton(QCoreApplication::translate("HelpWindow", "目次(&C)"), this);
        auto* back = new QPushButton(QCoreApplication::translate("HelpWindow", "戻る(&B)"), this);
        auto* forward = new QPushButton(QCoreApplication::translate("HelpWindow", "進む(&F)"), this);
        // Both stay disabled until the browser reports history in that direction through the
        // connections below.
        back->setEnabled(false);
        forward->setEnabled(false);

        auto* buttons = new QHBoxLayout;
        buttons->addWidget(contents);
        buttons->addWidget(back);
        buttons->addWidget(forward);
        buttons->addStretch();

        auto* searchLabel = new QLabel(QCoreApplication::translate("HelpWindow", "検索する言葉(&S):"), this);
        search_ = new QLineEdit(this);
        search_->setObjectName(QStringLiteral("HelpSearchField"));
        search_->setClearButtonEnabled(true);
        searchLabel->setBuddy(search_);
        results_ = new QListWidget(this);
        results_->setObjectName(QStringLiteral("HelpSearchResults"));

        auto* searchPane = new QWidget(this);
        auto* searchLayout = new QVBoxLayout(searchPane);
        searchLayout->setContentsMargins(0, 0, 0, 0);
        searchLayout->addWidget(searchLabel);
        searchLayout->addWidget(search_);
        searchLayout->addWidget(results_);

        browser_ = new QTextBrowser(this);
        browser_->setObjectName(QStringLiteral("HelpPage"));
        // External links open in the system's browser, while qrc links stay in this page view.
        browser_->setOpenExternalLinks(true);

        auto* splitter = new QSplitter(this);
        splitter->addWidget(searchPane);
        splitter->addWidget(browser_);
        // A window narrowed to fit beside its owner narrows both panes alike.
        splitter->setStretchFactor(0, 2);
        splitter->setStretchFactor(1, 5);
        // Starting widths in the ratio 200 to 520, which the splitter scales to its actual width.
        splitter->setSizes({200, 520});

        auto* layout = new QVBoxLayout(this);
        layout->addLayout(buttons);
        layout->addWidget(splitter, 1);

        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
        connect(escape, &QShortcut::activated, this, &QWidget::close);
        connect(contents, &QPushButton::clicked, this, [this] { ShowContents(); });
        connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
        connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
        connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
        connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
        connect(search_, &QLineEdit::textChanged, this, [this] { RunSearch(); });
        // Enter opens the first result; with no results item(0) is null and OpenResult does
        // nothing.
        connect(search_, &QLineEdit::returnPressed, this, [this] { OpenResult(results_->item(0)); });
        connect(results_, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { OpenResult(item); });
        // A click can also count as activation, so both signals may fire for one item. OpenResult
        // skips a page that is already shown, so the page is not loaded twice.
        connect(results_, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { OpenResult(item); });
    }

    // The list is rebuilt from scratch each time, and each item keeps its page URL under
    // Qt::UserRole for OpenResult.
    void RunSearch() {
        results_->clear();
        for (const HelpTopic& topic : book_.Search(search_->text())) {
            auto* item = new QListWidgetItem(topic.title, results_);
            item->setData(Qt::UserRole, topic.url);
        }
    }

    void OpenResult(QListWidgetItem* item) {
        if (item == nullptr) return;
        const QUrl url = item->data(Qt::UserRole).toUrl();
        if (url != browser_->source()) browser_->setSource(url);
    }

    HelpBook book_;
    QString index_;  // the Japanese book's contents page
    Language language_;
    QLineEdit* search_ = nullptr;
    QListWidget* results_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

// Keyed by the contents-page resource passed to ShowHelp, not by the loaded language's path, so
// switching language keeps one window per book.
QHash<QString, QPointer<HelpWindow>>& OpenWindows() {
    static QHash<QString, QPointer<HelpWindow>> windows;
    return windows;
}

// Beside the window it helps with, not over it: narrowed to fit a side
// before it overlaps. Before the first showing the window's frame is taken
// to be the owner's.
void PlaceHelp(QWidget* window, QWidget* owner, std::vector<QRect> beside) {
    if (owner == nullptr || owner->screen() == nullptr) return;
    if (beside.empty()) beside.push_back(owner->frameGeometry());
    // The owner's frame thickness is its outer size less its client size, for example (4, 32) for
    // 2-pixel borders and a 30-pixel title bar. The wanted outer size and narrowest width include
    // it, giving 724x552 and 484. The result is turned back into a client size for resize, while
    // move takes the outer top-left.
    const QSize frame = owner->frameGeometry().size() - owner->size();
    const QRect outer = PlaceBesideNarrowed(beside, QSize(kHelpWidth, kHelpHeight) + frame, kHelpNarrowest + frame.width(),
                                            owner->screen()->availableGeometry());
    window->resize(outer.size() - frame);
    window->move(outer.topLeft());
}

}  // namespace

bool ShowHelp(QWidget* owner, const QString& indexResource, HelpPage page, std::vector<QRect> beside) {
    // operator[] inserts a null entry for a new book. The entry is removed again when no book
    // loads, so no empty key is left behind.
    QPointer<HelpWindow>& window = OpenWindows()[indexResource];
    if (window.isNull()) {
        std::optional<HelpBook> book = HelpBook::Load(HelpBookInLanguage(indexResource, CurrentLanguage()));
        // Falls back to the Japanese book when the book in the current language fails to load.
        if (!book) book = HelpBook::Load(indexResource);
        if (!book) {
            OpenWindows().remove(indexResource);
            return false;
        }
        window = new HelpWindow(std::move(*book), indexResource, owner);
        PlaceHelp(window, owner, std::move(beside));
        // The frame was a guess (a resizable window's may be taller than its
        // owner's): once the window manager has framed the window, it is
        // kept whole on screen.
        QTimer::singleShot(300, window, [help = window.data()] {
            if (help->screen() == nullptr) return;
            const QPoint inside = KeepInside(help->frameGeometry(), help->screen()->availableGeometry());
            if (inside != help->pos()) help->move(inside);
        });
    } else {
        // An open window may still show the other language if it missed the change. A Contents
        // request also returns it to the contents page, while Search keeps the page shown.
        window->FollowLanguage();
        if (page == HelpPage::Contents) window->ShowContents();
    }
    window->show();
    window->raise();
    window->activateWindow();
    if (page == HelpPage::Search) window->FocusSearch();
    return true;
}

}  // namespace plimo
