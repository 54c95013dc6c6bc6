#pragma once

#include <zorvik/zorvik.h>

#include <array>

namespace zorvik::camera {

enum MoveKey { kFront, kBack, kRight, kLeft, kUp, kDown, kMoveKeys };

/// What one update reads from the keyboard and the mouse.
struct Input {
    Vector2 mouse;
    int wheel;
    bool pan, alt, smoothZoom;
    std::array<bool, kMoveKeys> move;
};

struct Controller {
    int mode = CAMMODE_CUSTOM;
    float targetDistance = 0;
    float playerEyesPosition = 1.85f;
    Vector2 angle{}; ///< x the yaw, y the pitch, in radians
    std::array<int, kMoveKeys> moveKeys{KEYCODE_W, KEYCODE_S, KEYCODE_D, KEYCODE_A, KEYCODE_E, KEYCODE_Q};
    int smoothZoomKey = KEYCODE_LEFT_CONTROL;
    int altKey = KEYCODE_LEFT_ALT;
    int panButton = MOUSEBTN_MIDDLE;
    Vector2 previousMousePosition{};
    int swingCounter = 0;
};

/// Takes the distance, angles and eye height from a camera. The cursor is the caller's business.
void Start(Controller& c, const Camera& camera, int mode);
/// Moves the camera by one update of the current mode.
void Step(Controller& c, Camera& camera, const Input& input);

} // namespace zorvik::camera
