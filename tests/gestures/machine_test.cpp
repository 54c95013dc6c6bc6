/*
 * Feeds touch events with made-up times in milliseconds to a Machine and checks which gesture it
 * reports. Process handles one event and Age stands for the passing of a frame. A press starts as
 * a tap, Age turns it into a hold, and only from there does a move start a drag, so the order of
 * the calls matters. The last test uses the public functions instead, which share one state and
 * run on the real clock.
 */
#include "gestures/machine.h"

#include <gmock/gmock.h>

using zorvik::gestures::Age;
using zorvik::gestures::Machine;
using zorvik::gestures::Process;

namespace {

// The event is zeroed first, so fields not set here are 0.
GestureEvent onePoint(int action, Vector2 p, int id = 0)
{
    GestureEvent e{};
    e.action = action;
    e.pointCount = 1;
    e.pointerIds[0] = id;
    e.positions[0] = p;
    return e;
}

GestureEvent twoPoints(int action, Vector2 p0, Vector2 p1)
{
    GestureEvent e = onePoint(action, p0);
    e.pointCount = 2;
    e.pointerIds[1] = 1;
    e.positions[1] = p1;
    return e;
}

// A press at (0.5, 0.5) that ages into a hold, moves to `to` and is released `moveToUp` ms after the move.
Machine swipe(Vector2 to, double moveToUp)
{
    Machine m;
    Process(m, onePoint(TOUCHACT_DOWN, {0.5f, 0.5f}), 1000);
    // Without this step the press would still be a tap, and the move below would not start a drag.
    Age(m, 1016);
    EXPECT_EQ(m.current, GEST_HOLD);
    Process(m, onePoint(TOUCHACT_MOVE, to), 1020);
    EXPECT_EQ(m.current, GEST_DRAG);
    Process(m, onePoint(TOUCHACT_UP, to), 1020 + moveToUp);
    return m;
}

} // namespace

TEST(Gestures, ReleaseOfAFastDragIsASwipeInItsDirection)
{
    // Angles run counterclockwise although y grows downwards: a move to a smaller y is up and
    // gives 90. A move to the right gives 360 and not 0. A tenth of the screen in 100 ms is fast
    // enough, and a slower release leaves the angle at 0, while the diagonal keeps its angle
    // without being a swipe.
    const struct {
        Vector2 to;
        double moveToUp;
        int gesture;
        float angle;
    } cases[] = {
        {{0.6f, 0.5f}, 100, GEST_SWIPE_RIGHT, 360}, {{0.5f, 0.4f}, 100, GEST_SWIPE_UP, 90},
        {{0.4f, 0.5f}, 100, GEST_SWIPE_LEFT, 180},  {{0.5f, 0.6f}, 100, GEST_SWIPE_DOWN, 270},
        {{0.6f, 0.6f}, 100, GEST_NONE, 315}, // between down and right
        {{0.6f, 0.5f}, 250, GEST_NONE, 0},   // 0.1 in 250 ms is too slow
    };
    for (const auto& c : cases) {
        const Machine m = swipe(c.to, c.moveToUp);
        EXPECT_EQ(m.current, c.gesture) << c.to.x << "," << c.to.y;
        EXPECT_NEAR(m.dragAngle, c.angle, 1e-3f) << c.to.x << "," << c.to.y;
        EXPECT_EQ(m.pointCount, 0);
    }
}

TEST(Gestures, SwipeLastsOneFrame)
{
    Machine m = swipe({0.6f, 0.5f}, 100);
    ASSERT_EQ(m.current, GEST_SWIPE_RIGHT);
    // The next frame clears the swipe, so a program has to ask for it before then.
    Age(m, 1200);
    EXPECT_EQ(m.current, GEST_NONE);
}

TEST(Gestures, SecondDownSoonAndNearIsADoubleTap)
{
    const struct {
        float secondX;
        double delay;
        int gesture;
    } cases[] = {
        {0.52f, 200, GEST_DOUBLE_TAP},
        {0.55f, 200, GEST_TAP}, // too far
        {0.52f, 300, GEST_TAP}, // too late
    };
    // The delay counts from the first press and not from its release at 1050: the second press at
    // 1200 comes 200 ms after the first. The distances tried are 0.02 and 0.05.
    for (const auto& c : cases) {
        Machine m;
        Process(m, onePoint(TOUCHACT_DOWN, {0.5f, 0.5f}), 1000);
        Process(m, onePoint(TOUCHACT_UP, {0.5f, 0.5f}), 1050);
        ASSERT_EQ(m.current, GEST_NONE);
        Process(m, onePoint(TOUCHACT_DOWN, {c.secondX, 0.5f}), 1000 + c.delay);
        EXPECT_EQ(m.current, c.gesture) << c.secondX << " after " << c.delay;
        // Either kind of tap becomes a hold in the next frame while the finger stays down.
        Age(m, 1000 + c.delay + 16);
        EXPECT_EQ(m.current, GEST_HOLD);
    }
}

TEST(Gestures, PressMoveAndReleaseInOneFrameIsNothing)
{
    Machine m;
    Process(m, onePoint(TOUCHACT_DOWN, {0.5f, 0.5f}), 1000);
    // No frame has passed since the press, so the move leaves the tap as it is, and the release
    // finds no drag to measure.
    Process(m, onePoint(TOUCHACT_MOVE, {0.7f, 0.5f}), 1001);
    EXPECT_EQ(m.current, GEST_TAP);
    Process(m, onePoint(TOUCHACT_UP, {0.7f, 0.5f}), 1002);
    EXPECT_EQ(m.current, GEST_NONE);
    EXPECT_EQ(m.dragDistance, 0);
}

TEST(Gestures, StoppedDragFallsBackToHoldAndResumesFromWhereItMoves)
{
    Machine m;
    Process(m, onePoint(TOUCHACT_DOWN, {0.5f, 0.5f}), 1000);
    Age(m, 1016);
    Process(m, onePoint(TOUCHACT_MOVE, {0.52f, 0.5f}), 1020);
    ASSERT_EQ(m.current, GEST_DRAG);
    // The drag is measured from the press: 0.52 - 0.5 = 0.02.
    EXPECT_NEAR(m.dragVector.x, 0.02f, 1e-6f);

    Age(m, 1300); // still within 300 ms of the last move
    EXPECT_EQ(m.current, GEST_DRAG);
    // 301 ms after the move at 1020, so the drag has stopped.
    Age(m, 1321);
    EXPECT_EQ(m.current, GEST_HOLD);
    // The hold starts when the drag is given up, not at the original press.
    EXPECT_EQ(m.holdStartTime, 1321);

    // The first move after the pause becomes the new reference, so a small one stays a hold.
    Process(m, onePoint(TOUCHACT_MOVE, {0.7f, 0.5f}), 1400);
    EXPECT_EQ(m.current, GEST_HOLD);
    Process(m, onePoint(TOUCHACT_MOVE, {0.71f, 0.5f}), 1410);
    EXPECT_EQ(m.current, GEST_HOLD);
    // Now 0.02 away from the reference at 0.7, which is enough for a drag. The 0.01 of the move
    // before was not.
    Process(m, onePoint(TOUCHACT_MOVE, {0.72f, 0.5f}), 1420);
    EXPECT_EQ(m.current, GEST_DRAG);
}

TEST(Gestures, TwoPointsPinchByTheChangeInTheirDistance)
{
    Machine m;
    // Right after start the stored move positions are both zero, so any spread reads as opening.
    Process(m, twoPoints(TOUCHACT_DOWN, {0.4f, 0.5f}, {0.6f, 0.5f}), 1000);
    EXPECT_EQ(m.current, GEST_HOLD);
    EXPECT_EQ(m.pointCount, 2);
    Process(m, twoPoints(TOUCHACT_MOVE, {0.4f, 0.5f}, {0.6f, 0.5f}), 1010);
    EXPECT_EQ(m.current, GEST_PINCH_OUT);

    // The distance shrinks from 0.2 to 0.16, which is a pinch inwards. pinchVector holds the new
    // distance between the points and not the change.
    Process(m, twoPoints(TOUCHACT_MOVE, {0.42f, 0.5f}, {0.58f, 0.5f}), 1020);
    EXPECT_EQ(m.current, GEST_PINCH_IN);
    EXPECT_NEAR(m.pinchVector.x, 0.16f, 1e-6f);
    EXPECT_NEAR(m.pinchAngle, 360, 1e-3f);

    // Both points move by 0.001 in the same direction, so their distance stays 0.16. The pinch
    // ends in a hold that starts at this event.
    Process(m, twoPoints(TOUCHACT_MOVE, {0.421f, 0.5f}, {0.581f, 0.5f}), 1030); // too small to count
    EXPECT_EQ(m.current, GEST_HOLD);
    EXPECT_EQ(m.holdStartTime, 1030);

    Process(m, twoPoints(TOUCHACT_UP, {0.421f, 0.5f}, {0.581f, 0.5f}), 1040);
    EXPECT_EQ(m.current, GEST_NONE);
    EXPECT_EQ(m.pointCount, 0);
    EXPECT_EQ(m.pinchVector.x, 0);
}

TEST(Gestures, QueriesReportOnlyEnabledGestures)
{
    // These functions keep their state between calls, unlike the tests above with a Machine of
    // their own.
    ProcessGestureEvent(onePoint(TOUCHACT_DOWN, {0.5f, 0.5f}));
    EXPECT_EQ(GetGestureDetected(), GEST_TAP);
    EXPECT_EQ(GetTouchPointsCount(), 1);
    // A tap is not yet a hold, so its duration is 0.
    EXPECT_EQ(GetGestureHoldDuration(), 0);
    // Does for the shared state what Age does above: the tap becomes a hold.
    UpdateGestures();
    EXPECT_TRUE(IsGestureDetected(GEST_HOLD));
    EXPECT_GE(GetGestureHoldDuration(), 0);
    EXPECT_LT(GetGestureHoldDuration(), 1000); // milliseconds, not seconds or nanoseconds

    // Disabling a gesture hides it from the queries but does not end it. Once the wider mask is
    // set again, the hold is reported as before.
    SetGesturesEnabled(GEST_TAP);
    EXPECT_EQ(GetGestureDetected(), 0);
    EXPECT_FALSE(IsGestureDetected(GEST_HOLD));
    // With the hold hidden, the detected gesture is 0, and this asks for just that.
    EXPECT_TRUE(IsGestureDetected(GEST_NONE));
    SetGesturesEnabled(0x3FF);
    EXPECT_EQ(GetGestureDetected(), GEST_HOLD);
}
