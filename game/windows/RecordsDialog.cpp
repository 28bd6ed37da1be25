/*
 * Builds a read-only table of the rows it is given, one line per row in eight columns, with a note
 * above it and a Close button below, then sizes the dialog to the columns. A time equal to a known
 * par gets a star and a tooltip; a negative par leaves the par cell empty.
 */
#include "game/windows/RecordsDialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace plimo {

// The texts are looked up under "RecordsDialog", where the translation keeps
// them (a class's own tr() would look under "plimo::RecordsDialog").
RecordsDialog::RecordsDialog(const std::vector<Row>& rows, QWidget* parent)
    : QDialog(parent), table_(new QTableWidget(static_cast<int>(rows.size()), 8, this)) {
    setObjectName(QStringLiteral("RecordsDialog"));
    setWindowTitle(QCoreApplication::translate("RecordsDialog", "記録"));
    table_->setObjectName(QStringLiteral("RecordsTable"));
    table_->setHorizontalHeaderLabels({QCoreApplication::translate("RecordsDialog", "ステージ"), QCoreApplication::translate("RecordsDialog", "タイトル"), QCoreApplication::translate("RecordsDialog", "スピード"), QCoreApplication::translate("RecordsDialog", "重力"), QCoreApplication::translate("RecordsDialog", "反操作"),
                                       QCoreApplication::translate("RecordsDialog", "タイム"), QCoreApplication::translate("RecordsDialog", "日付"), QCoreApplication::translate("RecordsDialog", "パー")});
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        const Row& row = rows[static_cast<std::size_t>(i)];
        // With the par at -1 (none) a row is never marked, whatever its ticks.
        const bool atPar = row.par >= 0 && row.ticks == row.par;
        QString date = row.date;
        // Every 'T' in the date becomes a space, so a date and time joined by T read as two words.
        date.replace(QLatin1Char('T'), QLatin1Char(' '));
        // Cells follow the header labels' order; the reverse cell has text only when the option is
        // set.
        const QStringList cells = {QString::number(row.stage),
                                   row.title,
                                   row.speed,
                                   row.gravity,
                                   row.reverse ? QCoreApplication::translate("RecordsDialog", "あり") : QString(),
                                   atPar ? QCoreApplication::translate("RecordsDialog", "%1 ★").arg(row.ticks) : QString::number(row.ticks),
                                   date,
                                   row.par >= 0 ? QString::number(row.par) : QString()};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The stage, time and par columns hold numbers, so they are right-aligned.
            if (column == 0 || column == 5 || column == 7) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (atPar && column == 5) item->setToolTip(QCoreApplication::translate("RecordsDialog", "パーに並ぶ記録です"));
            table_->setItem(i, column, item);
        }
    }
    // Columns are fitted to their text before the last one stretches, so the widths summed below
    // are the text's.
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);

    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(rows.empty() ? QCoreApplication::translate("RecordsDialog", "このステージセットの記録はまだありません。")
                                         : QCoreApplication::translate("RecordsDialog", "タイムはステージの始めからクリアまでのティック数です。"
                                              "★はパー（最少ティック数）に並んだ記録です。"),
                            this);
    note->setObjectName(QStringLiteral("RecordsNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(table_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so it closes the dialog as rejected, just as Esc does.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Wide enough for every column, within reason.
    int width = 0;
    for (int column = 0; column < table_->columnCount(); ++column) width += table_->columnWidth(column);
    // Width is the columns' sum plus 40, kept between 420 and 900; height is 140 plus 24 per row,
    // counting at least one row and capped at 560. For example, 3 rows give 212, while 20 rows
    // would give 620 and are held to 560.
    resize(std::min(std::max(width + 40, 420), 900), std::min(140 + 24 * std::max(1, table_->rowCount()), 560));
}

}  // namespace plimo
