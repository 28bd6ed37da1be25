// Dragging the start and banana markers: from the map or the tool box onto
// the map. The drag carries the marker's tag ("ぷりも" or "バナナ") and, for a
// banana, its index.
#pragma once

#include "editor/core/StageEdits.h"

#include <QPixmap>

#include <optional>

class QMimeData;
class QWidget;

namespace plimo::editor {

inline constexpr const char* kMarkerMimeType = "application/x-plimo-marker";

QMimeData* MarkerMimeData(const mod1::Marker& marker);
// The marker a drag carries; nothing when the drag is not a marker drag, and
// a marker of kind Other for a tag the editor does not know.
std::optional<mod1::Marker> MarkerFromMimeData(const QMimeData* data);

// Starts the drag and returns when it has been dropped or given up.
void DragMarker(QWidget* source, const mod1::Marker& marker, const QPixmap& icon);

}  // namespace plimo::editor
