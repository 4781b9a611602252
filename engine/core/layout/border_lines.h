// Border lines of cells, copied band by band out of the border strips
// (border_strips.h) so that every style looks the same at every
// resolution; the hair line on screens and the engine's own style 255 are
// pattern fills instead.
//
// A vertical line at x runs from top to bottom (the horizontal one at y
// from left to right). Its band starts across the line at x + e - w + 1
// (w the base width, 1 pixel for the hair line and one unit otherwise, e
// = (w - w / 2) / 2) and wider styles grow towards larger x. `first` says
// the line is the cell's top or left side (its outer side is above or to
// the left); the cell's borders give the wide flags of the two sides the
// line meets, by which thick and double lines are lengthened or shortened
// so that they join at the corners. Styles outside 1-13 and 255 draw
// nothing.
#pragma once

class CWBBorders;
class ViewInfo;

void DrawVerticalLine(ViewInfo& info, const CWBBorders& cell, bool first, int x, int top,
                      int bottom, int style, int colour);
void DrawHorizontalLine(ViewInfo& info, const CWBBorders& cell, bool first, int y, int left,
                        int right, int style, int colour);
