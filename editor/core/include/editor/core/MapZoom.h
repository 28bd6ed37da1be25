// The map window's zoom: the steps it takes and the arithmetic between the
// stage picture's pixels and the pixels shown. No toolkit.
#pragma once

namespace plimo::mod1 {

inline constexpr int kNormalZoom = 100;  // percent
inline constexpr int kMinZoom = 25;
inline constexpr int kMaxZoom = 400;

// The next step in or out: whole steps of 25 % below 100 %, whole multiples
// of 100 % above; the ends stay where they are. A value between steps goes
// to the next step in that direction.
int ZoomIn(int percent);
int ZoomOut(int percent);

// A length of the stage picture as shown at a zoom (a cell of 32 pixels is a
// whole number of pixels at every step).
int ZoomedLength(int pixels, int percent);
// The pixel of the stage picture under a shown pixel, rounding down (so
// points left of or above the picture stay outside it).
int PicturePixel(int shown, int percent);

}  // namespace plimo::mod1
