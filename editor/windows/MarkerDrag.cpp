/*
 * Turns a marker into drag data and back, and runs the drag. The data holds one entry under
 * kMarkerMimeType: a tag as UTF-8 text, followed for a banana by a colon and its index. DragMarker
 * packs a marker with MarkerMimeData, and a drop target reads it back with MarkerFromMimeData.
 */
#include "editor/windows/MarkerDrag.h"

#include <QDrag>
#include <QMimeData>
#include <QWidget>

namespace plimo::editor {

namespace {
const QString kStartTag = QStringLiteral("ぷりも");
const QString kBananaTag = QStringLiteral("バナナ");
}  // namespace

QMimeData* MarkerMimeData(const mod1::Marker& marker) {
    QString text;
    switch (marker.kind) {
        case mod1::Marker::Kind::Start: text = kStartTag; break;
        // A banana with index 3 is written as the banana tag followed by ":3".
        case mod1::Marker::Kind::Banana: text = kBananaTag + QLatin1Char(':') + QString::number(marker.index); break;
        case mod1::Marker::Kind::Other: text = QStringLiteral("?"); break;
    }
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kMarkerMimeType), text.toUtf8());
    return data;
}

std::optional<mod1::Marker> MarkerFromMimeData(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(QString::fromLatin1(kMarkerMimeType))) return std::nullopt;
    const QString text = QString::fromUtf8(data->data(QString::fromLatin1(kMarkerMimeType)));
    // This is the text before the first colon, or all of it when there is none, as for the start
    // tag; section(':', 1) below is everything after that colon.
    const QString tag = text.section(QLatin1Char(':'), 0, 0);
    if (tag == kStartTag) return mod1::Marker{mod1::Marker::Kind::Start, 0};
    if (tag == kBananaTag) {
        bool ok = false;
        const int index = text.section(QLatin1Char(':'), 1).toInt(&ok);
        if (ok && index >= 0 && index < kBananaSlots) return mod1::Marker{mod1::Marker::Kind::Banana, index};
    }
    // Any other tag, or a banana index that is not a number or lies outside 0 to kBananaSlots - 1,
    // gives a default Marker rather than nullopt, so the data still counts as a marker drag.
    return mod1::Marker{};
}

void DragMarker(QWidget* source, const mod1::Marker& marker, const QPixmap& icon) {
    auto* drag = new QDrag(source);
    drag->setMimeData(MarkerMimeData(marker));
    drag->setPixmap(icon);
    // The icon's centre follows the pointer; a 32 x 32 icon gets the hot spot (16, 16).
    drag->setHotSpot(QPoint(icon.width() / 2, icon.height() / 2));
    drag->exec(Qt::MoveAction);
}

}  // namespace plimo::editor
