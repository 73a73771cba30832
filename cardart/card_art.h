#pragma once

#include <QImage>
#include <QSize>

namespace varnel {

// The six card backs, by the one-letter names of their picture files: "b" Brown, "c" Car 37,
// "g" Green, "m" Morning, "w" W-Blue, "r" Red.
inline constexpr char kCardBackLetters[] = "bcgmwr";

// Draws card back `letter` (one of kCardBackLetters, lower case) at `size`: a white card with
// rounded, transparent corners and a thin outline around the back's own design. The design
// is laid out for 146 x 200 pixels and scaled to any other size, the built-in 54 x 75 back
// of the window included. Pure drawing, no files and no fonts, so it needs no running
// application. A letter that names no back, or an empty size, gives a null image.
QImage drawBack(char letter, QSize size);

}  // namespace varnel
