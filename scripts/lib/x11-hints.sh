# What a window asks of the window manager, read from the X server with xprop.
# Source this file, then:
#   outer_frame WINDOW
#       prints "x y w h" of the window's outer frame: its client rectangle
#       widened by the frame extents the window manager reports (none on a
#       bare server)
#   modal_dialog_hint_faults DIALOG OWNER
#       prints one line per way in which window DIALOG is not a modal dialog
#       of window OWNER without minimise and maximise (transient for OWNER,
#       of the dialog window type, modal, Motif hints allowing neither a
#       minimise nor a maximise function or decoration); prints nothing when
#       it is one.

outer_frame() {
  local id=$1 x y w h l=0 r=0 t=0 b=0 ext
  eval "$(xwininfo -id "$id" | awk -F: '
      /Absolute upper-left X/ {printf "x=%d;", $2}
      /Absolute upper-left Y/ {printf "y=%d;", $2}
      /^ *Width/ {printf "w=%d;", $2}
      /^ *Height/ {printf "h=%d;", $2}')"
  ext=$(xprop -id "$id" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  if [ -n "$ext" ]; then IFS=, read -r l r t b <<<"$ext"; fi
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

modal_dialog_hint_faults() {
  local dialog=$1 owner props flags functions decorations
  owner=$(printf '0x%x' "$2")
  props=$(xprop -id "$dialog" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _NET_WM_STATE _MOTIF_WM_HINTS 2>/dev/null)
  grep -q "^WM_TRANSIENT_FOR(WINDOW): window id # $owner\$" <<<"$props" ||
    echo "not transient for $owner: $(grep WM_TRANSIENT_FOR <<<"$props")"
  grep -q '^_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DIALOG' <<<"$props" ||
    echo "not of the dialog type: $(grep _NET_WM_WINDOW_TYPE <<<"$props")"
  grep -q '_NET_WM_STATE_MODAL' <<<"$props" || echo "not modal: $(grep _NET_WM_STATE <<<"$props")"
  IFS=', ' read -r flags functions decorations _ <<<"$(sed -n 's/^_MOTIF_WM_HINTS.*= *//p' <<<"$props")"
  if [ -z "${flags:-}" ]; then
    echo "no Motif hints"
    return
  fi
  # Functions: all 0x01, minimise 0x08, maximise 0x10. Decorations: all 0x01,
  # minimise 0x20, maximise 0x40. A hint counts only with its flag (0x1, 0x2).
  if [ $((flags & 0x1)) -eq 0 ] || [ $((functions & 0x19)) -ne 0 ]; then
    echo "Motif functions allow minimise or maximise (flags $flags, functions $functions)"
  fi
  if [ $((flags & 0x2)) -eq 0 ] || [ $((decorations & 0x61)) -ne 0 ]; then
    echo "Motif decorations ask for minimise or maximise (flags $flags, decorations $decorations)"
  fi
}
