/*
 * Holds the language the windows show and switches it at run time. ApplyLanguage sets up the
 * translators kept in the shared State: Qt's own Japanese texts for Japanese, otherwise the
 * programs' English translation. A RecordingTranslator sits on top and remembers every text it
 * hands out along with its context and source. After a switch, each widget's and action's texts
 * are looked up by what they show and translated again, so open windows change language without
 * being rebuilt. The choice lives in preferences.ini, and the language menu both applies and saves
 * it.
 */
#include "ui/Language.h"

#include "common/FileWriter.h"
#include "common/IniText.h"
#include "common/Texts.h"
#include "common/UserFolders.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QTabWidget>
#include <QTranslator>

#include <memory>

namespace plimo {

namespace {

// Where a shown text came from, so that it can be shown again in another
// language.
struct Origin {
    QByteArray context;
    QByteArray source;
    QByteArray disambiguation;
};

// Sits in front of the programs' own translation (none in Japanese) and
// remembers every text it hands out, so that the texts of open windows can
// be looked up and shown again in the new language when it changes. Qt's own
// texts (contexts starting with "Q") come from Qt's translation, if any.
class RecordingTranslator : public QTranslator {
public:
    void SetInner(std::unique_ptr<QTranslator> inner) { inner_ = std::move(inner); }
    void SetQt(const QTranslator* qt) { qt_ = qt; }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        if (!context || !source) return {};
        // Contexts beginning with 'Q' are Qt's own and go to Qt's translation. All others go to
        // the programs' translation, which is absent in Japanese.
        const QTranslator* from = context[0] == 'Q' ? qt_ : inner_.get();
        const QString out = from ? from->translate(context, source, disambiguation, n) : QString();
        // When there is no translation the source text is what gets shown, so Japanese texts are
        // recorded too.
        const QString shown = out.isEmpty() ? QString::fromUtf8(source) : out;
        const QMutexLocker lock(&mutex_);  // the cores' texts may be asked for from any thread
        // Keyed by the shown text, so identical texts from two contexts keep the origin recorded
        // last.
        shown_.insert(shown, Origin{context, source, disambiguation});
        // Returns only a translation that was found; an empty result lets Qt fall back to the next
        // translator or to the source text.
        return out;
    }
    // Never reported empty, even in Japanese with no inner translation, because the recording has
    // to run whatever the language.
    bool isEmpty() const override { return false; }

    // The text `shown` in the language now installed; itself when unknown.
    QString Again(const QString& shown) const {
        Origin origin;
        {
            const QMutexLocker lock(&mutex_);
            const auto it = shown_.constFind(shown);
            if (it == shown_.constEnd()) return shown;
            origin = *it;
        }
        // Asks through the installed translators again, so the recorder answers and records the
        // new text's origin as well, which lets a later change map it back. An empty
        // disambiguation is passed as null.
        return QCoreApplication::translate(origin.context.constData(), origin.source.constData(),
                                           origin.disambiguation.isEmpty() ? nullptr
                                                                           : origin.disambiguation.constData());
    }

private:
    std::unique_ptr<QTranslator> inner_;
    const QTranslator* qt_ = nullptr;
    mutable QMutex mutex_;
    mutable QHash<QString, Origin> shown_;
};

// The cores compose their texts from pieces translated here.
std::string CoreText(const char* context, const char* source) {
    return QCoreApplication::translate(context, source).toStdString();
}

struct State {
    RecordingTranslator* recorder = nullptr;
    QTranslator* qt = nullptr;
    LanguageChoice choice = LanguageChoice::Auto;
    Language language = Language::Japanese;
    bool applied = false;
};

State& TheState() {
    static State state;
    return state;
}

template <typename Get, typename Set>
void Redo(const RecordingTranslator& recorder, Get get, Set set) {
    const QString before = get();
    // Empty texts are skipped, and the setter runs only when the text differs, so widgets whose
    // texts have no translation are left untouched.
    if (before.isEmpty()) return;
    const QString after = recorder.Again(before);
    if (after != before) set(after);
}

void RetranslateAction(const RecordingTranslator& r, QAction* action) {
    Redo(r, [&] { return action->text(); }, [&](const QString& t) { action->setText(t); });
    Redo(r, [&] { return action->toolTip(); }, [&](const QString& t) { action->setToolTip(t); });
    Redo(r, [&] { return action->statusTip(); }, [&](const QString& t) { action->setStatusTip(t); });
}

// Covers the window title, the tips, the main text of the common widget kinds and the widget's
// actions; texts held in other properties are not redone.
void RetranslateWidget(const RecordingTranslator& r, QWidget* w) {
    Redo(r, [&] { return w->windowTitle(); }, [&](const QString& t) { w->setWindowTitle(t); });
    Redo(r, [&] { return w->toolTip(); }, [&](const QString& t) { w->setToolTip(t); });
    Redo(r, [&] { return w->statusTip(); }, [&](const QString& t) { w->setStatusTip(t); });
    if (auto* label = qobject_cast<QLabel*>(w)) {
        Redo(r, [&] { return label->text(); }, [&](const QString& t) { label->setText(t); });
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        Redo(r, [&] { return button->text(); }, [&](const QString& t) { button->setText(t); });
    } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
        Redo(r, [&] { return group->title(); }, [&](const QString& t) { group->setTitle(t); });
    } else if (auto* menu = qobject_cast<QMenu*>(w)) {
        Redo(r, [&] { return menu->title(); }, [&](const QString& t) { menu->setTitle(t); });
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        for (int i = 0; i < combo->count(); ++i) {
            Redo(r, [&] { return combo->itemText(i); }, [&](const QString& t) { combo->setItemText(i, t); });
        }
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            Redo(r, [&] { return tabs->tabText(i); }, [&](const QString& t) { tabs->setTabText(i, t); });
        }
    }
    // Actions added to a widget, such as a menu's items, are redone here because allWidgets lists
    // widgets only.
    for (QAction* action : w->actions()) RetranslateAction(r, action);
}

std::unique_ptr<QTranslator> Loaded(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // Null when the translation file is not found, so callers can test the result.
    if (!translator->load(name, folder)) return nullptr;
    return translator;
}

}  // namespace

QString PreferencesFilePath() {
    const std::string config = UserConfigHome();
    if (config.empty()) return {};
    // The config home string is joined with no separator added. An empty config home gives an
    // empty path, meaning no preferences file.
    return QFile::decodeName(config.c_str()) + QStringLiteral("plimo/preferences.ini");
}

bool ReplacePreferencesFile(const std::function<std::string(const std::string& old)>& edit) {
    const QString path = PreferencesFilePath();
    if (path.isEmpty()) return false;
    // The folder is made first, so the first save works when no folder exists yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Whole or not at all, through the one writer: a full disk leaves the old
    // file as it was, and a file the reader refuses is never written over.
    FileWriteFailure failure;
    return EditFileLocked(
        QFile::encodeName(path).toStdString(), kLargestSettingsFile,
        [&edit](const std::optional<std::string>& old) { return std::optional<std::string>(edit(old.value_or(std::string()))); },
        failure);
}

LanguageChoice LoadLanguageChoice() {
    const auto text = ReadSettingsFile(QFile::encodeName(PreferencesFilePath()).toStdString());
    // A missing or unreadable file parses as empty text, leaving the choice to
    // LanguageChoiceOfPreferences.
    return LanguageChoiceOfPreferences(text.value_or(std::string()));
}

bool SaveLanguageChoice(LanguageChoice choice) {
    return ReplacePreferencesFile([choice](const std::string& old) { return PreferencesWithLanguage(old, choice); });
}

Language CurrentLanguage() { return TheState().language; }
LanguageChoice CurrentLanguageChoice() { return TheState().choice; }

void ApplyLanguage(LanguageChoice choice) {
    State& state = TheState();
    const Language language = LanguageOf(choice);
    state.choice = choice;
    // The choice is stored even when the language stays the same, for example Auto on a Japanese
    // locale after Japanese, so the menu's check mark follows it. Only the first call installs
    // regardless.
    if (state.applied && language == state.language) return;
    state.applied = true;
    state.language = language;
    if (!state.recorder) state.recorder = new RecordingTranslator;
    // The recorder is removed here and installed again at the end, so it is always the last
    // translator installed and Qt asks it first.
    QCoreApplication::removeTranslator(state.recorder);
    state.recorder->SetQt(nullptr);
    if (state.qt) {
        QCoreApplication::removeTranslator(state.qt);
        // Qt's translation is loaded again on every switch into Japanese and deleted on every
        // switch out.
        delete state.qt;
        state.qt = nullptr;
    }
    if (language == Language::Japanese) {
        // Qt's own Japanese texts for the standard buttons and dialogs (はい,
        // キャンセル, the file dialog). A missing translation leaves them English.
        if (auto qt = Loaded(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            state.qt = qt.release();
            QCoreApplication::installTranslator(state.qt);
        }
        state.recorder->SetQt(state.qt);
        state.recorder->SetInner(nullptr);
    } else {
        state.recorder->SetQt(nullptr);
        // If the English translation is missing, inner stays null and the texts stay in their
        // Japanese source form.
        state.recorder->SetInner(Loaded(QStringLiteral("plimo_en"), QStringLiteral(":/i18n")));
    }
    QCoreApplication::installTranslator(state.recorder);
    // The cores get CoreText, which translates through the same translators, so their texts are
    // recorded too.
    SetTextTranslation(&CoreText);
    // An application without widgets has nothing to redo, and QApplication::allWidgets does not
    // apply to it.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    // Redone after the new translators are installed, because Again translates with whatever is
    // installed at that moment.
    for (QWidget* widget : QApplication::allWidgets()) RetranslateWidget(*state.recorder, widget);
}

QMenu* AddLanguageMenu(QMenu* parent) {
    QMenu* menu = parent->addMenu(QStringLiteral("言語 / Language(&L)"));
    menu->setObjectName(QStringLiteral("MenuLanguage"));
    auto* group = new QActionGroup(menu);
    const struct {
        LanguageChoice choice;
        QString text;
        const char* name;
    } items[] = {
        {LanguageChoice::Auto, QCoreApplication::translate("Language", "自動"), "MenuLanguageAuto"},
        {LanguageChoice::Japanese, QStringLiteral("日本語"), "MenuLanguageJapanese"},
        {LanguageChoice::English, QStringLiteral("English"), "MenuLanguageEnglish"},
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(item.text);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        action->setActionGroup(group);
        // The language is applied before it is saved, so a failed save still switches it for this
        // run.
        QObject::connect(action, &QAction::triggered, menu, [choice = item.choice] {
            ApplyLanguage(choice);
            SaveLanguageChoice(choice);
        });
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] {
        const auto actions = menu->actions();
        // The actions are indexed by the choice's numeric value, so the items above must stay in
        // the enumeration's order.
        actions.at(static_cast<int>(CurrentLanguageChoice()))->setChecked(true);
    });
    return menu;
}

}  // namespace plimo
