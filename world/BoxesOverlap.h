#ifndef VEXMOOR_WORLD_BOXESOVERLAP_H
#define VEXMOOR_WORLD_BOXESOVERLAP_H

// The game's one box test. Boxes are centre and full size; boxes whose edges
// just touch overlap. 1 for overlap, 0 apart; the order of the boxes does not
// matter. Inline: the collision loops ask it for every pair in every update.
inline int boxesOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2,
                        float h2)
{
    // Half-sums and distances in double precision: at the exact-touch
    // boundary a single-precision sum would round and decide the answer.
    const double halfWidths = (static_cast<double>(w1) + w2) * 0.5;
    const double halfHeights = (static_cast<double>(h1) + h2) * 0.5;
    if (x2 > x1 && halfWidths < static_cast<double>(x2) - x1)
        return 0;
    if (x1 > x2 && halfWidths < static_cast<double>(x1) - x2)
        return 0;
    if (y2 > y1 && halfHeights < static_cast<double>(y2) - y1)
        return 0;
    if (y1 > y2 && halfHeights < static_cast<double>(y1) - y2)
        return 0;
    return 1;
}

#endif
