#pragma once

// What a player cannot make out on the screen as it stands after the last layout: texts and elements that take
// pointers lying over one another, and texts cut off or shrunk too small. The faults are those of the frame as drawn:
// - Two of them overlap when their rectangles share more than a sliver and neither lies within the other (a text on
//   its own button is fine). A text counts by the rectangle of its glyphs. The world's labels and icons count as
//   texts too, by where the main camera shows them, and lie under the whole interface; those that HideCrowdedLabels
//   leaves out are not drawn.
// - One is covered when a filled graphic drawn after it, and not within it, covers some or all of it. Under a panel of
//   a quarter of the screen or more it is only hidden and counts no more, as is everything beneath a dimmed backdrop
//   over the whole screen; so is one that a graphic beside it in a small widget covers whole (a label that takes
//   another's place), and what such a graphic covers in part is the widget's own design.
//   A world label hidden by the scenery in front of it counts no more either.
// - A text is cut off when its glyphs pass the screen's edge, when it does not fit its box, or when it shrinks to fit
//   below three quarters of its size or below `kSmallestText` canvas units. A text that its scroll view cuts is only
//   scrolled away, and counts no more.
// Elements over the whole screen are backdrops and overlap nothing, and touch areas that draw nothing are not seen.

#include "engine/ui/canvas.h"

namespace engine {

/// The smallest size, in canvas units, that a text may shrink to.
constexpr float kSmallestText = 18;

/// Leaves out of the frame's drawing (WorldText::crowded, WorldSprite::crowded) each label or icon of the world that
/// would lie on what the interface draws, or on a nearer one; the interface runs it after each layout.
void HideCrowdedLabels();

/// Each fault of the frame as a sentence that names the objects by their paths; none when all can be read.
std::vector<std::string> LegibilityFaults();

}  // namespace engine
