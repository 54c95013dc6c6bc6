/*
 * Recognises taps, holds, drags, swipes and pinches from touch events and the passing of time.
 * Process() sends each event to the one-point or two-point handler, and Age() makes the changes
 * that need no event. A single touch goes from tap to hold in Age() and from hold to drag on a
 * move, and a fast enough release makes it a swipe, so Age() has to run between events for a drag
 * to be seen. The state lies in the Machine, and both functions need times from one clock.
 */
#include "gestures/machine.h"

#include <zorvik/zkmath.h>

namespace zorvik::gestures {
namespace {

constexpr double kDoubleTapTime = 300; // ms between two downs
constexpr float kDoubleTapDistance = 0.03f;
constexpr float kDragDistance = 0.015f;    // a hold that moves this far is a drag
constexpr double kDragIdleTime = 300;      // ms; a drag idle for longer is a hold
constexpr float kSwipeIntensity = 0.0005f; // normalised distance per millisecond
constexpr float kPinchDistance = 0.005f;
constexpr float kRadToDeg = 57.295776f;

// Degrees counter-clockwise from screen right, with screen y pointing down: 90 is up.
float angleBetween(Vector2 from, Vector2 to)
{
    // With y pointing down, atan2f() turns clockwise. A move straight up gives -90, then 270, and
    // 360 - 270 = 90; straight right gives 360.
    float angle = atan2f(to.y - from.y, to.x - from.x) * kRadToDeg;
    if (angle < 0) angle += 360;
    return 360 - angle;
}

// Right wraps round, so 10 and 350 both belong to it. An angle outside the four sectors, such as
// 315, is no swipe.
int swipeFor(float angle)
{
    if (angle < 30 || angle > 330) return GEST_SWIPE_RIGHT;
    if (angle > 30 && angle < 120) return GEST_SWIPE_UP;
    if (angle > 120 && angle < 210) return GEST_SWIPE_LEFT;
    if (angle > 210 && angle < 300) return GEST_SWIPE_DOWN;
    return GEST_NONE;
}

void startHold(Machine& m, double nowMs)
{
    m.current = GEST_HOLD;
    m.holdStartTime = nowMs;
}

void processOnePoint(Machine& m, const GestureEvent& event, double nowMs)
{
    const Vector2 p0 = event.positions[0];
    switch (event.action) {
    case TOUCHACT_DOWN:
        // A second down is a double tap only if the gesture is back at GEST_NONE and the down is
        // soon and near enough; otherwise it counts as a new first tap. After a double tap the
        // counter restarts at 0, so a third quick down is a plain tap.
        m.tapCounter++;
        if (m.current == GEST_NONE && m.tapCounter >= 2 && nowMs - m.eventTime < kDoubleTapTime &&
            Vector2Distance(m.touchDown, p0) < kDoubleTapDistance) {
            m.current = GEST_DOUBLE_TAP;
            m.tapCounter = 0;
        } else {
            m.tapCounter = 1;
            m.current = GEST_TAP;
        }
        m.touchDown = m.dragStart = m.touchUp = p0;
        m.eventTime = nowMs;
        m.firstTouchId = event.pointerIds[0];
        m.dragVector = {0, 0};
        break;
    case TOUCHACT_UP:
        if (m.current == GEST_DRAG) m.touchUp = p0;
        m.dragDistance = Vector2Distance(m.touchDown, m.touchUp);
        // A drag of 0.2 released 200 ms after its first move has an intensity of 0.001, above the
        // 0.0005 needed.
        m.dragIntensity = m.dragDistance / static_cast<float>(nowMs - m.moveStartTime);
        m.moving = false;
        if (m.dragIntensity > kSwipeIntensity && event.pointerIds[0] == m.firstTouchId) {
            m.dragAngle = angleBetween(m.touchDown, m.touchUp);
            m.current = swipeFor(m.dragAngle);
        } else {
            m.dragDistance = m.dragIntensity = m.dragAngle = 0;
            m.current = GEST_NONE;
        }
        m.dragStart = {0, 0};
        m.pointCount = 0;
        break;
    case TOUCHACT_MOVE:
        // Each move of a drag puts off the idle check in Age().
        if (m.current == GEST_DRAG) m.eventTime = nowMs;
        if (!m.moving) {
            m.moveStartTime = nowMs;
            m.moving = true;
        }
        m.move = p0;
        if (m.current == GEST_HOLD) {
            // After an idle drag, distance is measured from where the touch is now; from the old
            // touchDown the hold could turn back into a drag at once.
            if (m.resetRequired) m.touchDown = p0;
            m.resetRequired = false;
            if (Vector2Distance(m.touchDown, m.move) >= kDragDistance) {
                m.eventTime = nowMs;
                m.current = GEST_DRAG;
            }
        }
        m.dragVector = Vector2Subtract(m.move, m.dragStart);
        break;
    default: break;
    }
}

void processTwoPoints(Machine& m, const GestureEvent& event, double nowMs)
{
    const Vector2 p0 = event.positions[0], p1 = event.positions[1];
    switch (event.action) {
    case TOUCHACT_DOWN:
        m.touchDown = p0;
        m.secondTouchDown = p1;
        m.pinchVector = Vector2Subtract(p1, p0);
        startHold(m, nowMs);
        break;
    case TOUCHACT_MOVE:
        // The previous move positions are the reference, so the first move after a down compares with
        // whatever the last move left there.
        m.pinchDistance = Vector2Distance(m.move, m.secondMove);
        // The last positions become the reference, so the threshold below applies to one step and
        // not to the whole movement.
        m.touchDown = m.move;
        m.secondTouchDown = m.secondMove;
        m.move = p0;
        m.secondMove = p1;
        m.pinchVector = Vector2Subtract(p1, p0);
        if (Vector2Distance(m.touchDown, m.move) >= kPinchDistance ||
            Vector2Distance(m.secondTouchDown, m.secondMove) >= kPinchDistance) {
            // Spacing that goes from 0.30 to 0.28 is a pinch in; spacing that has not shrunk is a
            // pinch out.
            m.current = Vector2Distance(m.move, m.secondMove) - m.pinchDistance < 0 ? GEST_PINCH_IN : GEST_PINCH_OUT;
        } else {
            startHold(m, nowMs);
        }
        m.pinchAngle = angleBetween(m.move, m.secondMove);
        break;
    case TOUCHACT_UP:
        m.pinchDistance = m.pinchAngle = 0;
        m.pinchVector = {0, 0};
        m.pointCount = 0;
        m.current = GEST_NONE;
        break;
    default: break;
    }
}

} // namespace

void Process(Machine& m, const GestureEvent& event, double nowMs)
{
    // Set before the handlers run, because on release they put it back to 0.
    m.pointCount = event.pointCount;
    if (event.pointCount <= 1)
        processOnePoint(m, event, nowMs);
    else
        processTwoPoints(m, event, nowMs);
}

void Age(Machine& m, double nowMs)
{
    // A tap lasts only until this call, as do the swipes below, so callers must read them between
    // Process() and Age().
    if ((m.current == GEST_TAP || m.current == GEST_DOUBLE_TAP) && m.pointCount < 2) startHold(m, nowMs);
    if (nowMs - m.eventTime > kDragIdleTime && m.current == GEST_DRAG) {
        if (m.pointCount <= 1) {
            startHold(m, nowMs);
            m.resetRequired = true;
        }
        return;
    }
    switch (m.current) {
    case GEST_SWIPE_RIGHT:
    case GEST_SWIPE_LEFT:
    case GEST_SWIPE_UP:
    case GEST_SWIPE_DOWN: m.current = GEST_NONE; break;
    default: break;
    }
}

} // namespace zorvik::gestures
