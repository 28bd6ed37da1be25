/*
 * Edits the path of the tile bitmap. The box starts with the editor's current path, the browse
 * button fills it from the shared file dialog, and OK hands the text to the editor, closing only
 * when the editor accepts it. Cancel rejects without touching the editor, and the dialog centres
 * itself on its owner when one is given.
 */
#include "editor/windows/FormLoadBMP.h"

#include "editor/windows/EditorWindows.h"

#include <QLineEdit>
#include <QPushButton>
#include <QCoreApplication>

namespace plimo::editor {

FormLoadBMP::FormLoadBMP(EditorWindows& shell, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      shell_(shell) {
    setObjectName(QStringLiteral("FormLoadBMP"));
    setWindowTitle(QCoreApplication::translate("FormLoadBMP", "ビットマップ読み込み"));
    setFixedSize(321, 73);

    text1_ = new QLineEdit(this);
    text1_->setGeometry(8, 8, 305, 20);
    // Q turns the core's UTF-8 path into a Qt string.
    text1_->setText(Q(shell_.editor().tileBitmapPath()));

    refButton_ = new QPushButton(QCoreApplication::translate("FormLoadBMP", "参照(&R)"), this);
    refButton_->setGeometry(8, 40, 89, 25);
    refButton_->setAutoDefault(false);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setGeometry(144, 40, 81, 25);
    // Only OK is default; the other two buttons are not auto-default, so Enter in the path box
    // presses OK.
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QCoreApplication::translate("FormLoadBMP", "ｷｬﾝｾﾙ"), this);
    cancelButton_->setGeometry(232, 40, 81, 25);
    cancelButton_->setAutoDefault(false);

    connect(okButton_, &QPushButton::clicked, this, &FormLoadBMP::Ok);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(refButton_, &QPushButton::clicked, this, &FormLoadBMP::Browse);

    // With no owner the window system places the dialog. Otherwise the dialog's centre goes to the
    // centre of the owner's outer frame, e.g. an owner centred at (400, 300) puts this 321-by-73
    // dialog at (400 - 160, 300 - 36) = (240, 264).
    if (owner != nullptr) {
        const QRect area = owner->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

void FormLoadBMP::Ok() {
    // When the editor refuses the path the dialog stays open with the text as typed, so it can be
    // corrected and tried again.
    if (shell_.editor().AcceptTileBitmapPath(S(text1_->text()))) accept();
}

void FormLoadBMP::Browse() {
    // The shared dialog keeps its folder and options from its previous use.
    CommonDialog& dialog = shell_.commonDialog();
    // Title, filter and default extension are set on every use, since whatever the shared object
    // held from its last use would otherwise carry over.
    dialog.DialogTitle = QCoreApplication::translate("FormLoadBMP", "ﾋﾞｯﾄﾏｯﾌﾟの読み込み");
    dialog.Filter = QCoreApplication::translate("FormLoadBMP", "ﾋﾞｯﾄﾏｯﾌﾟ(*.bmp)|*.bmp");
    dialog.DefaultExt = QStringLiteral("bmp");
    // A cancelled choice returns nothing and leaves the box as it was; a chosen path is only put
    // in the box and takes effect on OK.
    if (const auto chosen = dialog.Show(shell_.dialogs(), this, false)) text1_->setText(*chosen);
}

}  // namespace plimo::editor
