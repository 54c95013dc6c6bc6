#pragma once

#include <zorvik/zorvik.h>

namespace zorvik::gestures {

// The recognizer's whole state. It changes only through Process() and Age(), which take the time as an
// argument, so a sequence of events can be replayed without a clock.
struct Machine {
    int current = GEST_NONE;
    int enabled = 0x3FF;
    int firstTouchId = -1;
    int pointCount = 0;
    double eventTime = 0; // milliseconds
    Vector2 touchUp{}, touchDown{}, secondTouchDown{}, dragStart{}, move{}, secondMove{};
    int tapCounter = 0;
    bool resetRequired = false;
    double holdStartTime = 0;
    Vector2 dragVector{};
    float dragAngle = 0, dragDistance = 0, dragIntensity = 0;
    bool moving = false;
    double moveStartTime = 0;
    Vector2 pinchVector{};
    float pinchAngle = 0, pinchDistance = 0;
};

// Feeds one touch event that happened at `nowMs`.
void Process(Machine& m, const GestureEvent& event, double nowMs);
// Ages the state once a frame: taps become holds, a stopped drag becomes a hold, a swipe lasts one frame.
void Age(Machine& m, double nowMs);

} // namespace zorvik::gestures
