/*
 * Wraps one shared gesture machine in plain functions. ProcessGestureEvent() feeds it touch events
 * and UpdateGestures() ages it, both stamped by the same monotonic clock in milliseconds; the
 * other functions set its mask or read its state.
 */
#include "gestures/machine.h"

#include <cstdint>
#include <ctime>

using zorvik::gestures::Machine;

namespace {

Machine GESTURES;

// Milliseconds of the monotonic clock.
double GetCurrentTime()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const uint64_t nanoseconds = static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
    return static_cast<double>(nanoseconds) / 1000000.0;
}

} // namespace

void ProcessGestureEvent(GestureEvent event) { zorvik::gestures::Process(GESTURES, event, GetCurrentTime()); }

void UpdateGestures(void) { zorvik::gestures::Age(GESTURES, GetCurrentTime()); }

void SetGesturesEnabled(unsigned int flags) { GESTURES.enabled = static_cast<int>(flags); }

// A current gesture that is masked out counts as 0, so it matches only an argument of 0.
bool IsGestureDetected(int gesture) { return (GESTURES.enabled & GESTURES.current) == gesture; }

int GetGestureDetected(void) { return GESTURES.enabled & GESTURES.current; }

int GetTouchPointsCount(void) { return GESTURES.pointCount; }

float GetGestureHoldDuration(void)
{
    // The mask plays no part here: a hold is timed even if it is not enabled.
    if (GESTURES.current != GEST_HOLD) return 0;
    return static_cast<float>(GetCurrentTime() - GESTURES.holdStartTime);
}

Vector2 GetGestureDragVector(void) { return GESTURES.dragVector; }

float GetGestureDragAngle(void) { return GESTURES.dragAngle; }

Vector2 GetGesturePinchVector(void) { return GESTURES.pinchVector; }

float GetGesturePinchAngle(void) { return GESTURES.pinchAngle; }
