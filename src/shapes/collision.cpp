// Overlap tests between points, rectangles, circles and triangles. Which boundaries count is part of each test.
#include <zorvik/zorvik.h>

#include <algorithm>
#include <cmath>

// All four sides count as inside, unlike in CheckCollisionRecs, where touching is not enough.
bool CheckCollisionPointRec(Vector2 point, Rectangle rec)
{
    return point.x >= rec.x && point.x <= rec.x + rec.width && point.y >= rec.y && point.y <= rec.y + rec.height;
}

bool CheckCollisionPointCircle(Vector2 point, Vector2 center, float radius)
{
    // The point is a circle of radius 0, so a point exactly on the rim collides.
    return CheckCollisionCircles(point, 0, center, radius);
}

// Inside when all three barycentric coordinates are positive, in either winding; an edge is outside.
bool CheckCollisionPointTriangle(Vector2 point, Vector2 p1, Vector2 p2, Vector2 p3)
{
    // Reversing the winding flips the sign of `d` and of both numerators, so the quotients stay
    // the same. If `d` is 0, the corners lie on one line and the infinities or NaNs that follow
    // fail the test below.
    const float d = (p2.y - p3.y) * (p1.x - p3.x) + (p3.x - p2.x) * (p1.y - p3.y);
    const float alpha = ((p2.y - p3.y) * (point.x - p3.x) + (p3.x - p2.x) * (point.y - p3.y)) / d;
    const float beta = ((p3.y - p1.y) * (point.x - p3.x) + (p1.x - p3.x) * (point.y - p3.y)) / d;
    const float gamma = 1 - alpha - beta;
    return alpha > 0 && beta > 0 && gamma > 0;
}

// Rectangles that only touch do not collide.
bool CheckCollisionRecs(Rectangle rec1, Rectangle rec2)
{
    return rec1.x < rec2.x + rec2.width && rec1.x + rec1.width > rec2.x && rec1.y < rec2.y + rec2.height &&
           rec1.y + rec1.height > rec2.y;
}

// Circles that touch collide.
bool CheckCollisionCircles(Vector2 center1, float radius1, Vector2 center2, float radius2)
{
    const float dx = center2.x - center1.x, dy = center2.y - center1.y;
    return std::sqrt(dx * dx + dy * dy) <= radius1 + radius2;
}

// The rectangle's centre is taken at whole pixels.
bool CheckCollisionCircleRec(Vector2 center, float radius, Rectangle rec)
{
    const float centerX = std::trunc(rec.x + rec.width / 2), centerY = std::trunc(rec.y + rec.height / 2);
    // Distances without sign fold the four corners into one, so a single corner test is enough.
    const float dx = std::fabs(center.x - centerX), dy = std::fabs(center.y - centerY);
    const float halfWidth = rec.width / 2, halfHeight = rec.height / 2;
    if (dx > halfWidth + radius || dy > halfHeight + radius) return false;
    // Must follow the rejection above: with both axes within reach, a centre level with a side on
    // either axis is close enough. What remains is near a corner.
    if (dx <= halfWidth || dy <= halfHeight) return true;
    const float cornerX = dx - halfWidth, cornerY = dy - halfHeight;
    // Half sides of 5, distances of 8 and 9 and a radius of 5 leave 3 and 4: 9 + 16 <= 25, so
    // touching the corner collides.
    return cornerX * cornerX + cornerY * cornerY <= radius * radius;
}

Rectangle GetCollisionRec(Rectangle rec1, Rectangle rec2)
{
    if (!CheckCollisionRecs(rec1, rec2)) return {0, 0, 0, 0};
    const float dxx = std::fabs(rec1.x - rec2.x), dyy = std::fabs(rec1.y - rec2.y);
    Rectangle overlap;
    // The overlap starts at the later left edge and keeps what the earlier rectangle has beyond
    // it: 10 wide at 0 against one at 6 leaves 4.
    if (rec1.x <= rec2.x) {
        overlap.x = rec2.x;
        overlap.width = rec1.width - dxx;
    } else {
        overlap.x = rec1.x;
        overlap.width = rec2.width - dxx;
    }
    if (rec1.y <= rec2.y) {
        overlap.y = rec2.y;
        overlap.height = rec1.height - dyy;
    } else {
        overlap.y = rec1.y;
        overlap.height = rec2.height - dyy;
    }
    const float narrower = std::min(rec1.width, rec2.width), lower = std::min(rec1.height, rec2.height);
    // Needed when one rectangle ends inside the other: 10 wide at 0 around 3 wide at 2 gives 10 -
    // 2 = 8 above, cut to 3 here.
    if (overlap.width >= narrower) overlap.width = narrower;
    if (overlap.height >= lower) overlap.height = lower;
    return overlap;
}
