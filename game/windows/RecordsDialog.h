// "記録": the records of the stage set being played, one row per stage and
// combination of options: the stage, its title, the options, the best time
// in ticks, its date and the par where known; a time equal to the par is
// marked. Shows only what it is given.
#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QTableWidget;

namespace plimo {

class RecordsDialog : public QDialog {
    Q_OBJECT

public:
    struct Row {
        int stage = 0;
        QString title;
        QString speed, gravity;
        bool reverse = false;
        long long ticks = 0;
        QString date;
        long long par = -1;  // none
    };

    RecordsDialog(const std::vector<Row>& rows, QWidget* parent = nullptr);
    QTableWidget* Table() const { return table_; }

private:
    QTableWidget* table_;
};

}  // namespace plimo
