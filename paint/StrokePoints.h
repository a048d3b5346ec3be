// The stamp points of one drag sample: evenly spaced from the last stamp of the stroke to the
// latest hit, in texture pixels. The last stamp itself is not repeated; the hit always closes
// the list.
#pragma once
#include <vector>

#include "paint/MyPoint.h"

// lastStamp (0, 0), or in column 0 or row 0, means no stroke is under way: only the hit is
// stamped. Stamps lie halfSize / 8 apart (halfSize / 5 for the big brush of half-size 40).
std::vector<MyPoint> StrokePoints(MyPoint lastStamp, MyPoint hit, int halfSize);
