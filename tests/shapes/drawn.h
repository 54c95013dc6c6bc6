// What the shapes send, read back from the recording driver.
#pragma once

#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

#include <vector>

namespace zorvik::test {

constexpr Color kInk{200, 100, 50, 255};

/// The 2D positions of a draw's vertices, in order.
inline std::vector<Vector2> pointsOf(const GlDraw& draw)
{
    std::vector<Vector2> points;
    for (const Vector3& p : draw.positions) points.push_back({p.x, p.y});
    return points;
}

inline testing::Matcher<std::vector<Vector2>> pointsNear(const std::vector<Vector2>& expected, float tolerance = 2e-4f)
{
    std::vector<testing::Matcher<Vector2>> each;
    for (Vector2 point : expected) each.push_back(near(point, tolerance));
    return testing::ElementsAreArray(each);
}

/// The vertices from `first` on, `count` of them.
inline std::vector<Vector2> slice(const std::vector<Vector2>& points, size_t first, size_t count)
{
    return {points.begin() + static_cast<ptrdiff_t>(first), points.begin() + static_cast<ptrdiff_t>(first + count)};
}

class Shapes : public testing::Test {
protected:
    LogCapture log;
    RecordingGl driver;

    /// The one draw that the shapes since the last call made.
    GlDraw onlyDraw()
    {
        std::vector<GlDraw> draws = driver.takeDraws();
        EXPECT_EQ(draws.size(), 1u);
        return draws.empty() ? GlDraw{} : draws[0];
    }
    std::vector<Vector2> onlyPoints() { return pointsOf(onlyDraw()); }

    /// Fills the batch with plain lines until only `left` vertices are free.
    void fillBatchLeaving(int left)
    {
        zkBegin(GL_LINES);
        for (int i = 0; i < 32768 - left; i++) zkVertex2f(0, 0);
        zkEnd();
    }
};

} // namespace zorvik::test
