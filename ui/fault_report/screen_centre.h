#pragma once
// Centring of a top-level window on its screen, frame included. Under X11 the
// window manager tells the size of the frame only after the window is mapped,
// so the window is centred when it is shown and once more when that size
// becomes known: when the window manager sets _NET_FRAME_EXTENTS, read from the
// X server itself, since Qt may have read them before they were set. A move of
// the window's own after that stays where it is.

class QWidget;

namespace balance::ui {

// Centres the window now (integer halves of the free space, never below 0).
void CentreOnScreen(QWidget* window);
// Centres the window each time it is shown from now on, and again when the
// size of its frame changes while it is shown.
void KeepCentredOnShowing(QWidget* window);
// Centres the shown window now, and again when the size of its frame changes
// before it is next hidden.
void CentreOnFirstShowing(QWidget* window);

} // namespace balance::ui
