#include "camera/controller.h"

#include <zorvik/zkmath.h>

#include <algorithm>

namespace zorvik::camera {
namespace {

constexpr float kWheelStep = 1.5f;
constexpr float kFreeMinDistance = 0.3f, kFreeMaxDistance = 120;
constexpr float kSmoothZoomSpeed = 0.05f; // per pixel
constexpr float kFreeTurnSpeed = -0.01f;  // radians per pixel
constexpr float kPanSpeed = 0.01f;        // per pixel
constexpr float kLookSpeed = -0.003f;     // radians per pixel, first and third person
constexpr float kPanDivider = 5.1f;
constexpr float kLookAheadDivider = 5.1f;
constexpr float kWalkDivider = 20;
constexpr float kOrbitSpeed = 0.01f; // radians per update
constexpr float kOrbitMinDistance = 1.2f;
constexpr float kFreePitchLimit = 1.4835298f;       // 85 degrees
constexpr float kFirstPersonPitchLimit = 1.553343f; // 89 degrees
constexpr float kThirdPersonPitchMin = -1.4835298f; // -85 degrees
constexpr float kThirdPersonPitchMax = 0.08726646f; // 5 degrees
constexpr float kTwoPi = 6.2831855f;

// The upper limit is tested first, so crossed limits give the upper one.
float limit(float value, float low, float high)
{
    if (value > high) return high;
    return value < low ? low : value;
}

float held(bool down) { return down ? 1.0f : 0.0f; }

// The walking step of first and third person, from the angles as they were before this update.
void walk(Vector3& p, Vector2 angle, const Input& input)
{
    const float f = held(input.move[kFront]), b = held(input.move[kBack]), r = held(input.move[kRight]),
                l = held(input.move[kLeft]), u = held(input.move[kUp]), d = held(input.move[kDown]);
    const float sy = sinf(angle.x), cy = cosf(angle.x), sp = sinf(angle.y);
    p.x += (sy * b - sy * f - cy * l + cy * r) / kWalkDivider;
    p.y += (sp * f - sp * b + u - d) / kWalkDivider;
    p.z += (cy * b - cy * f + sy * l - sy * r) / kWalkDivider;
}

// Orbital and third person look from the opposite side to free mode.
void placeAround(Camera& camera, Vector2 angle, float distance)
{
    const float side = angle.y <= 0 ? 1.0f : -1.0f;
    const Vector3 t = camera.target;
    camera.position.x = t.x + sinf(angle.x) * distance * cosf(angle.y);
    camera.position.y = t.y + side * sinf(angle.y) * distance * sinf(angle.y);
    camera.position.z = t.z + cosf(angle.x) * distance * cosf(angle.y);
}

enum class WheelRule { None, Widen, MoveTarget, Narrow };

// The wheel widens the view up to the farthest distance, then moves the target along the line of sight,
// as it does whenever the camera looks at the ground plane from its own side.
WheelRule wheelRule(float d, float w, float cameraY, float targetY)
{
    if (d < kFreeMaxDistance && w < 0) return WheelRule::Widen;
    if (d == kFreeMaxDistance && w < 0 && cameraY != targetY) return WheelRule::MoveTarget;
    const bool above = cameraY > targetY, below = targetY > cameraY;
    if ((above && targetY >= 0) || (below && targetY <= 0)) return WheelRule::MoveTarget;
    if ((above || below) && w > 0) return WheelRule::Narrow;
    return WheelRule::None;
}

void zoomFree(Controller& c, Camera& camera, float w)
{
    float& d = c.targetDistance;
    const Vector3 p = camera.position;
    Vector3& t = camera.target;
    switch (wheelRule(d, w, p.y, t.y)) {
    case WheelRule::Widen: d = std::min(d - kWheelStep * w, kFreeMaxDistance); break;
    case WheelRule::MoveTarget:
        t.x += (t.x - p.x) * w * kWheelStep / d;
        t.y += (t.y - p.y) * w * kWheelStep / d;
        t.z += (t.z - p.z) * w * kWheelStep / d;
        break;
    case WheelRule::Narrow: d = std::max(d - kWheelStep * w, kFreeMinDistance); break;
    case WheelRule::None: break;
    }
}

void stepFree(Controller& c, Camera& camera, const Input& input, Vector2 delta)
{
    zoomFree(c, camera, static_cast<float>(input.wheel));
    float& d = c.targetDistance;
    Vector2& angle = c.angle;
    Vector3& t = camera.target;
    if (input.pan) {
        if (input.alt && input.smoothZoom) {
            d += delta.y * kSmoothZoomSpeed;
        } else if (input.alt) {
            angle.x += delta.x * kFreeTurnSpeed;
            angle.y = limit(angle.y + delta.y * kFreeTurnSpeed, -kFreePitchLimit, kFreePitchLimit);
        } else {
            const float k = d / kPanDivider, m = kPanSpeed * delta.y;
            t.x += (kPanSpeed * delta.x * cosf(angle.x) + m * sinf(angle.x) * sinf(angle.y)) * k;
            t.y += m * cosf(angle.y) * k;
            t.z += (-kPanSpeed * delta.x * sinf(angle.x) + m * cosf(angle.x) * sinf(angle.y)) * k;
        }
    }
    camera.position.x = t.x - sinf(angle.x) * d * cosf(angle.y);
    camera.position.y = t.y - sinf(angle.y) * d;
    camera.position.z = t.z - cosf(angle.x) * d * cosf(angle.y);
}

void stepFirstPerson(Controller& c, Camera& camera, const Input& input, Vector2 delta)
{
    walk(camera.position, c.angle, input);
    c.angle.x += delta.x * kLookSpeed;
    c.angle.y = limit(c.angle.y + delta.y * kLookSpeed, -kFirstPersonPitchLimit, kFirstPersonPitchLimit);

    // The target stands in front of the eye, at the distance over the look-ahead divider, turned by the angles.
    const Matrix rotation = MatrixRotateXYZ({kTwoPi - c.angle.y, kTwoPi - c.angle.x, 0});
    const Matrix ahead = MatrixMultiply(MatrixTranslate(0, 0, c.targetDistance / kLookAheadDivider), rotation);
    camera.target = Vector3Subtract(camera.position, {ahead.m12, ahead.m13, ahead.m14});

    if (std::ranges::any_of(input.move, [](bool down) { return down; })) c.swingCounter++;
    // The head bobs while walking; the eye height is set again on every update.
    const auto swing = static_cast<float>(c.swingCounter);
    camera.position.y = c.playerEyesPosition - sinf(swing * 0.125f) / 30;
    camera.up.x = sinf(swing * 0.0625f) / 200;
    camera.up.z = -sinf(swing * 0.0625f) / 200;
}

void stepThirdPerson(Controller& c, Camera& camera, const Input& input, Vector2 delta)
{
    walk(camera.position, c.angle, input); // placing the camera below undoes it
    c.angle.x += delta.x * kLookSpeed;
    c.angle.y = limit(c.angle.y + delta.y * kLookSpeed, kThirdPersonPitchMin, kThirdPersonPitchMax);
    c.targetDistance = std::max(c.targetDistance - kWheelStep * static_cast<float>(input.wheel), kOrbitMinDistance);
    placeAround(camera, c.angle, c.targetDistance);
}

} // namespace

void Start(Controller& c, const Camera& camera, int mode)
{
    const Vector3 v = Vector3Subtract(camera.target, camera.position);
    c.targetDistance = Vector3Length(v);
    c.angle = {atan2f(v.x, v.z), atan2f(v.y, sqrtf(v.x * v.x + v.z * v.z))};
    c.playerEyesPosition = camera.position.y;
    c.mode = mode;
}

void Step(Controller& c, Camera& camera, const Input& input)
{
    if (c.mode == CAMMODE_CUSTOM) return;
    const Vector2 delta = Vector2Subtract(input.mouse, c.previousMousePosition);
    c.previousMousePosition = input.mouse;

    switch (c.mode) {
    case CAMMODE_FREE: stepFree(c, camera, input, delta); break;
    case CAMMODE_ORBITAL:
        c.angle.x += kOrbitSpeed;
        c.targetDistance = std::max(c.targetDistance - kWheelStep * static_cast<float>(input.wheel), kOrbitMinDistance);
        placeAround(camera, c.angle, c.targetDistance);
        break;
    case CAMMODE_FIRST_PERSON: stepFirstPerson(c, camera, input, delta); break;
    case CAMMODE_THIRD_PERSON: stepThirdPerson(c, camera, input, delta); break;
    default: break;
    }
}

} // namespace zorvik::camera
