/*
 * Builds the fixed-size version box: an icon, the application title in a larger font, the version
 * line made from the three version constants, a sunken rule, and two buttons. OK accepts the
 * dialog and is the default button, so Enter closes it. The system-information button opens the
 * shared system information box over this dialog and, not being auto-default, never takes Enter
 * from OK.
 */
#include "editor/windows/FormAbout.h"

#include "editor/core/Document.h"
#include "ui/Artwork.h"
#include "ui/SystemInfoBox.h"
#include "ui/WindowMisc.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QCoreApplication>

namespace plimo::editor {

// The hints leave a title bar with only a close box, and a fixed-size border on Windows;
// setFixedSize below keeps the size fixed on the other platforms too.
FormAbout::FormAbout(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("FormAbout"));
    setWindowTitle(QCoreApplication::translate("EditorAbout", "ﾊﾞｰｼﾞｮﾝ情報"));
    setFixedSize(353, 137);

    auto* picture = new QLabel(this);
    picture->setGeometry(16, 16, 32, 32);
    QPixmap icon = ResourcePixmap(":/icons/plimoMaker.xpm");
    // A missing or unreadable icon resource falls back to the standing character picture.
    if (icon.isNull()) icon = CharacterPixmap(Sprite::Standing);
    // The picture is scaled to fit the 32-by-32 label with its aspect ratio kept, so a picture
    // that is not square leaves a margin on one side.
    picture->setPixmap(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::FastTransformation));

    auto* title = new QLabel(QCoreApplication::translate("EditorCore", mod1::kApplicationTitle), this);
    QFont big = title->font();
    // The title's font is half as large again as the label's default, e.g. 9 points becomes 13.5;
    // the floating-point size keeps the fraction.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    title->setFont(big);
    title->move(64, 16);
    // Without a layout the label keeps its first size, so it is resized after the font changes or
    // the larger title would be clipped.
    title->adjustSize();

    // With the constants 1, 1 and 0 the three placeholders read "1.1.0" after the translated
    // prefix.
    auto* version = new QLabel(QCoreApplication::translate("EditorAbout", "ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
                                   .arg(kVersionMajor)
                                   .arg(kVersionMinor)
                                   .arg(kVersionRevision),
                               this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->move(64, 48);
    version->adjustSize();

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, 72, 337, 2);

    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setGeometry(248, 84, 97, 23);
    ok_->setDefault(true);
    sysInfo_ = new QPushButton(QCoreApplication::translate("EditorAbout", "ｼｽﾃﾑ情報(&S)..."), this);
    sysInfo_->setGeometry(248, 110, 97, 23);
    // Not auto-default, so focusing this button does not make Enter open the system box instead of
    // accepting.
    sysInfo_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(sysInfo_, &QPushButton::clicked, this, [this] { ShowSystemInfoBox(this); });
}

}  // namespace plimo::editor
