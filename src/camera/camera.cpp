/*
 * Keeps one controller shared by all these functions: setting a mode takes angles and distance
 * from the given camera, and each update polls mouse and keys into an Input for Step to apply.
 */
#include "camera/controller.h"

#include <cstddef>

using namespace zorvik::camera;

namespace {

Controller CAMERA;

} // namespace

void SetCameraMode(Camera camera, int mode)
{
    Start(CAMERA, camera, mode);
    // First and third person look with the mouse, which must not leave the window.
    if (mode == CAMMODE_FIRST_PERSON || mode == CAMMODE_THIRD_PERSON)
        DisableCursor();
    else
        EnableCursor();
}

void UpdateCamera(Camera* camera)
{
    Input input{};
    input.mouse = GetMousePosition();
    input.wheel = GetMouseWheelMove();
    input.pan = IsMouseButtonDown(CAMERA.panButton);
    input.alt = IsKeyDown(CAMERA.altKey);
    input.smoothZoom = IsKeyDown(CAMERA.smoothZoomKey);
    for (std::size_t k = 0; k < input.move.size(); k++) input.move[k] = IsKeyDown(CAMERA.moveKeys[k]);
    // With a null camera Step is skipped and the stored mouse position stays old, so the next
    // delta spans the gap.
    if (camera != nullptr) Step(CAMERA, *camera, input);
}

void SetCameraPanControl(int button) { CAMERA.panButton = button; }

void SetCameraAltControl(int key) { CAMERA.altKey = key; }

void SetCameraSmoothZoomControl(int key) { CAMERA.smoothZoomKey = key; }

void SetCameraMoveControls(int front, int back, int right, int left, int up, int down)
{
    // UpdateCamera copies these by index, so the order must match the indices walk reads.
    CAMERA.moveKeys = {front, back, right, left, up, down};
}
