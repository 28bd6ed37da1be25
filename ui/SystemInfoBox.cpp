/*
 * Builds a plain-text report of the program, the system, Qt and the screens, and shows it in a
 * modal dialog. SystemInfoText joins the lines of the helper functions in a fixed order.
 * ShowSystemInfoBox puts that text into a read-only view and gives the copy button its own copy of
 * it, so the clipboard gets exactly what was shown.
 */
#include "ui/SystemInfoBox.h"

#include "ui/WindowMisc.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSysInfo>
#include <QVBoxLayout>

namespace plimo {

namespace {

QStringList ProgramLines() {
    QStringList lines;
    // The version follows after a space only when it is set; otherwise the line ends with the
    // name.
    const QString version = QCoreApplication::applicationVersion();
    lines << QStringLiteral("Program: %1%2")
                 .arg(QCoreApplication::applicationName(),
                      version.isEmpty() ? QString() : QStringLiteral(" ") + version);
    return lines;
}

QStringList SystemLines() {
    // qVersion is the Qt the program runs with and QT_VERSION_STR the one it was compiled against;
    // the two may differ.
    return {QStringLiteral("Operating system: %1").arg(QSysInfo::prettyProductName()),
            QStringLiteral("Kernel: %1 %2 (%3)")
                .arg(QSysInfo::kernelType(), QSysInfo::kernelVersion(),
                     QSysInfo::currentCpuArchitecture()),
            QStringLiteral("Qt: %1 (built with %2), platform %3")
                .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR),
                     QGuiApplication::platformName())};
}

QStringList ScreenLines() {
    QStringList lines;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Screens are numbered from 1 in the order Qt lists them, and the primary one is marked.
    for (int i = 0; i < screens.size(); ++i) {
        const QScreen* screen = screens[i];
        const QRect geometry = screen->geometry();
        lines << QStringLiteral("Screen %1: %2x%3 at (%4,%5), scale %6, %7 dpi%8")
                     .arg(i + 1)
                     .arg(geometry.width())
                     .arg(geometry.height())
                     .arg(geometry.x())
                     .arg(geometry.y())
                     .arg(screen->devicePixelRatio())
                     .arg(qRound(screen->logicalDotsPerInch()))
                     .arg(screen == QGuiApplication::primaryScreen() ? QStringLiteral(", primary")
                                                                     : QString());
    }
    // Without any screen, the report still has one screen line.
    if (screens.isEmpty()) lines << QStringLiteral("Screen: none");
    return lines;
}

}  // namespace

QString SystemInfoText(const QStringList& programLines) {
    // The order is the program name, the system, the caller's lines, then the screens.
    const QStringList lines = ProgramLines() + SystemLines() + programLines + ScreenLines();
    // Every line ends in a newline, the last one too.
    return lines.join('\n') + '\n';
}

void ShowSystemInfoBox(QWidget* owner, const QStringList& programLines) {
    // The dialog lives on the stack: exec blocks until it closes, and the widgets parented to it
    // go with it.
    QDialog box(owner);
    box.setObjectName(QStringLiteral("SystemInfoBox"));
    box.setWindowTitle(QCoreApplication::translate("SystemInfoBox", "ｼｽﾃﾑ情報"));
    box.setWindowFlags(kModalDialogFlags);

    const QString text = SystemInfoText(programLines);
    auto* view = new QPlainTextEdit(text, &box);
    view->setObjectName(QStringLiteral("InfoText"));
    view->setReadOnly(true);
    view->setLineWrapMode(QPlainTextEdit::NoWrap);
    view->setMinimumSize(460, 220);

    auto* copy = new QPushButton(QCoreApplication::translate("SystemInfoBox", "クリップボードにコピー"), &box);
    copy->setObjectName(QStringLiteral("cmdCopy"));
    // Not auto-default, so Enter presses OK rather than copying.
    copy->setAutoDefault(false);
    QObject::connect(copy, &QPushButton::clicked, &box,
                     [text] { QGuiApplication::clipboard()->setText(text); });

    auto* ok = new QPushButton(QStringLiteral("OK"), &box);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &box, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(&box);
    layout->addWidget(view);
    layout->addLayout(buttons);

    box.exec();
}

}  // namespace plimo
