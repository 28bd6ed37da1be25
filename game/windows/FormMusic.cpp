#include "game/windows/FormMusic.h"

#include "ui/WindowMisc.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>

namespace plimo {

namespace {

QString kTitle() { return QCoreApplication::translate("FormMusic", "音楽ファイルを開く"); }
// First every kind of file the music layer plays, then MIDI alone, then all.
QString kFilters() {
    return QCoreApplication::translate("FormMusic", "音楽ファイル (*.mid *.midi *.rmi *.ogg *.mp3 *.wav *.flac)") +
           QStringLiteral(";;") +
           QCoreApplication::translate("FormMusic", "MIDI シーケンサ (*.mid *.rmi);;すべてのファイル (*)");
}

// One row of the dialog: which slot, its label, and where its label sits
// (the browse button beside it, the text box below it).
struct SlotPlace {
    MusicSlot slot;
    const char* label;
    int x;
    int y;
    int browseX;
};

// Text boxes Music1..Music5 in slot order; the Playing, Clear and Missing
// slots fill the left column, Ending and Game Over the right.
constexpr std::array<SlotPlace, kMusicSlotCount> kPlaces = {{
    {MusicSlot::Playing, QT_TRANSLATE_NOOP("FormMusic", "プレイ中の音楽"), 8, 8, 152},
    {MusicSlot::Clear, QT_TRANSLATE_NOOP("FormMusic", "クリアしたときの音楽"), 8, 56, 152},
    {MusicSlot::Ending, QT_TRANSLATE_NOOP("FormMusic", "オールクリアの音楽"), 232, 56, 376},
    {MusicSlot::Missing, QT_TRANSLATE_NOOP("FormMusic", "ミスしたときの音楽"), 8, 104, 152},
    {MusicSlot::GameOver, QT_TRANSLATE_NOOP("FormMusic", "ゲームオーバーの音楽"), 232, 104, 376},
}};

constexpr int kBoxWidth = 217;
constexpr int kBoxHeight = 20;
constexpr int kButtonWidth = 73;
constexpr int kButtonHeight = 23;

QString ChooseWithFileDialog(QWidget* parent, const QString& title, const QString& folder,
                             const QString& fileName, const QString& filters) {
    QFileDialog dialog(parent, title, folder, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);  // the file and its folder must exist
    dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted) return QString();
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// The last music file chosen in this run: the browse offers it again, and
// only music files are ever offered there.
QString& LastMusicFile() {
    static QString last;
    return last;
}

MusicFileChooser& Chooser() {
    static MusicFileChooser chooser = ChooseWithFileDialog;
    return chooser;
}

}  // namespace

void SetMusicFileChooser(MusicFileChooser chooser) {
    Chooser() = chooser ? std::move(chooser) : MusicFileChooser(ChooseWithFileDialog);
}

FormMusic::FormMusic(QWidget* owner, const Progress& progress, const QString& stageFolder)
    : QDialog(owner), stageFolder_(stageFolder) {
    setObjectName(QStringLiteral("FormMusic"));
    setWindowTitle(QCoreApplication::translate("FormMusic", "音楽の設定"));
    setWindowFlags(kModalDialogFlags);
    setFixedSize(457, 153);

    for (int i = 0; i < kMusicSlotCount; ++i) {
        const SlotPlace& place = kPlaces[i];
        const QString number = QString::number(i + 1);
        auto* label = new QLabel(QCoreApplication::translate("FormMusic", place.label), this);
        label->setObjectName(QStringLiteral("Label") + number);
        label->setGeometry(place.x, place.y, place.browseX - place.x - 4, kButtonHeight);

        auto* browse = new QPushButton(QCoreApplication::translate("FormMusic", "参照"), this);
        browse->setObjectName(QStringLiteral("Open") + number);
        browse->setAutoDefault(false);
        browse->setGeometry(place.browseX, place.y, kButtonWidth, kButtonHeight);
        connect(browse, &QPushButton::clicked, this, [this, i] { Browse(i); });

        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Music") + number);
        box->setGeometry(place.x, place.y + 24, kBoxWidth, kBoxHeight);
        box->setText(QString::fromStdString(progress.musicFile(place.slot)));
        music_[i] = box;
    }

    musicOn_ = new QCheckBox(QCoreApplication::translate("FormMusic", "音楽を鳴らす"), this);
    musicOn_->setObjectName(QStringLiteral("chkMusic"));
    musicOn_->setGeometry(232, 8, kBoxWidth, 17);
    musicOn_->setChecked(progress.music);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(232, 32, 105, kButtonHeight);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* cancel = new QPushButton(QCoreApplication::translate("FormMusic", "ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(344, 32, 105, kButtonHeight);
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Esc rejects too
}

void FormMusic::Browse(int box) {
    const QString chosen = Chooser()(this, kTitle(), stageFolder_, LastMusicFile(), kFilters());
    if (chosen.isEmpty()) return;  // no choice: the box keeps its path
    LastMusicFile() = chosen;
    music_[box]->setText(chosen);
}

void FormMusic::ApplyTo(Progress& progress) const {
    for (int i = 0; i < kMusicSlotCount; ++i) {
        progress.musicFile(kPlaces[i].slot) = music_[i]->text().toStdString();
    }
    progress.music = musicOn_->isChecked();
}

void ShowMusicDialog(QWidget* owner, Progress& progress, const QString& stageFolder) {
    FormMusic dialog(owner, progress, stageFolder);
    if (dialog.exec() == QDialog::Accepted) dialog.ApplyTo(progress);
}

}  // namespace plimo
