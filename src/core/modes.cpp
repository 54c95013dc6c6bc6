// The drawing modes, which switch the layer's matrices and targets, and the conversions between screen and world.
#include "core/core.h"

#include <zorvik/zkgl.h>

#include <cmath>

using namespace zorvik;

namespace {

// Distances of the clipping planes in world units, shared by drawing and by the screen conversions
// so that the two agree.
constexpr double kNear = 0.01, kFar = 1000.0;

void multiply(const Matrix& matrix) { zkMultMatrixf(MatrixToFloatV(matrix).v); }

float aspectOf(unsigned int width, unsigned int height)
{
    return static_cast<float>(width) / static_cast<float>(height);
}

// The projection of a camera for a target of this aspect ratio; the identity for an unknown kind.
Matrix projectionOf(const Camera& camera, double aspect)
{
    if (camera.projection == PROJ_PERSPECTIVE) {
        // fovy is the full vertical angle in degrees, and half of it gives the top edge on the
        // near plane. For 90 degrees that is 0.01 * tan(45°) = 0.01.
        const double top = kNear * std::tan(camera.fovy * 0.5 * ZKMATH_DEG_TO_RAD);
        const double right = top * aspect;
        return MatrixFrustum(-right, right, -top, top, kNear, kFar);
    }
    if (camera.projection == PROJ_ORTHOGRAPHIC) {
        // Here fovy is the height of the view in world units: 10 with an aspect of 1.6 shows 5 up
        // and down, and 8 to either side.
        const double top = camera.fovy * 0.5;
        const double right = top * aspect;
        return MatrixOrtho(-right, right, -top, top, kNear, kFar);
    }
    return MatrixIdentity();
}

} // namespace

void ClearBackground(Color color)
{
    zkClearColor(color.r, color.g, color.b, color.a);
    zkClearScreenBuffers();
}

void BeginMode2D(Camera2D camera)
{
    // Pending drawing is flushed before the state changes, here and in the other mode switches, so
    // that it still uses the state it was issued under.
    zkglDraw();
    zkLoadIdentity();
    multiply(GetCameraMatrix2D(camera));
    multiply(CORE.screenScale);
}

void EndMode2D()
{
    zkglDraw();
    // Returns to the plain screen scale, not to whatever matrix was set before BeginMode2D, so 2D
    // modes don't nest.
    applyScreenScale();
}

void BeginMode3D(Camera camera)
{
    zkglDraw();
    zkMatrixMode(GL_PROJECTION);
    // The 2D projection is saved here and restored by EndMode3D, so the two calls must be paired.
    // The modelview matrix isn't saved; it is rebuilt from the screen scale.
    zkPushMatrix();
    zkLoadIdentity();
    multiply(projectionOf(camera, aspectOf(CORE.framebuffer.width, CORE.framebuffer.height)));
    zkMatrixMode(GL_MODELVIEW);
    zkLoadIdentity();
    multiply(GetCameraMatrix(camera));
    zkEnableDepthTest();
}

void EndMode3D()
{
    zkglDraw();
    zkMatrixMode(GL_PROJECTION);
    zkPopMatrix();
    zkMatrixMode(GL_MODELVIEW);
    applyScreenScale();
    zkDisableDepthTest();
}

void BeginTextureMode(RenderTexture target)
{
    zkglDraw();
    zkEnableRenderTexture(target.id);
    const int width = target.texture.width, height = target.texture.height;
    zkViewport(0, 0, width, height);
    zkMatrixMode(GL_PROJECTION);
    zkLoadIdentity();
    // Bottom is the height and top is 0, which puts the origin at the top left with y pointing
    // down.
    zkOrtho(0, width, height, 0, 0.0, 1.0);
    zkMatrixMode(GL_MODELVIEW);
    zkLoadIdentity();
    // BeginMode3D takes its aspect ratio from this size and BeginScissorMode its height, so both
    // follow the texture until EndTextureMode puts the screen's size back.
    CORE.framebuffer = {static_cast<unsigned int>(width), static_cast<unsigned int>(height)};
}

void EndTextureMode()
{
    zkglDraw();
    zkDisableRenderTexture();
    // BeginTextureMode replaced the viewport and projection without saving them, so they are set
    // up again from the render size.
    SetupViewport(static_cast<int>(CORE.render.width), static_cast<int>(CORE.render.height));
    CORE.framebuffer = CORE.screen;
}

void BeginScissorMode(int x, int y, int width, int height)
{
    zkglDraw();
    zkEnableScissorTest();
    // OpenGL measures the scissor box from the bottom left, so y is flipped: in a framebuffer 450
    // high, y = 10 with height 100 becomes 340.
    zkScissor(x, static_cast<int>(CORE.framebuffer.height) - (y + height), width, height);
}

void EndScissorMode()
{
    zkglDraw();
    zkDisableScissorTest();
}

Matrix GetCameraMatrix(Camera camera) { return MatrixLookAt(camera.position, camera.target, camera.up); }

Matrix GetCameraMatrix2D(Camera2D camera)
{
    // The target moves to the origin first, so that zoom and rotation turn about it, and then to
    // the offset. With target (100, 50), zoom 2, no rotation and offset (400, 225), the point
    // (110, 50) lands on (420, 225).
    const Matrix origin = MatrixTranslate(-camera.target.x, -camera.target.y, 0);
    const Matrix turn = MatrixMultiply(MatrixScale(camera.zoom, camera.zoom, 1),
                                       MatrixRotate({0, 0, 1}, camera.rotation * ZKMATH_DEG_TO_RAD));
    const Matrix offset = MatrixTranslate(camera.offset.x, camera.offset.y, 0);
    return MatrixMultiply(MatrixMultiply(origin, turn), offset);
}

Ray GetMouseRay(Vector2 position, Camera camera)
{
    const float width = static_cast<float>(CORE.screen.width), height = static_cast<float>(CORE.screen.height);
    // Maps pixels to the range -1 to 1 with y pointing up: on an 800x450 screen, (0, 0) becomes
    // (-1, 1) and the middle becomes (0, 0).
    const Vector3 device{2.0f * position.x / width - 1.0f, 1.0f - 2.0f * position.y / height, 0};
    const Matrix view = GetCameraMatrix(camera);
    const Matrix projection = projectionOf(camera, aspectOf(CORE.screen.width, CORE.screen.height));

    // Two depths under the same pixel give two points on one line, and their difference gives the
    // direction.
    const Vector3 nearPoint = zkUnproject({device.x, device.y, 0}, projection, view);
    const Vector3 farPoint = zkUnproject({device.x, device.y, 1}, projection, view);
    const Vector3 direction = Vector3Normalize(Vector3Subtract(farPoint, nearPoint));
    // Orthographic rays are parallel, so this one starts under the pixel on the near plane, at
    // depth -1. Perspective rays all leave from the camera's position.
    if (camera.projection == PROJ_ORTHOGRAPHIC)
        return {zkUnproject({device.x, device.y, -1}, projection, view), direction};
    return {camera.position, direction};
}

Vector2 GetWorldToScreen(Vector3 position, Camera camera)
{
    return GetWorldToScreenEx(position, camera, GetScreenWidth(), GetScreenHeight());
}

Vector2 GetWorldToScreenEx(Vector3 position, Camera camera, int width, int height)
{
    const Matrix projection = projectionOf(camera, static_cast<double>(width) / static_cast<double>(height));
    const Matrix view = GetCameraMatrix(camera);
    const Quaternion eye = QuaternionTransform({position.x, position.y, position.z, 1}, view);
    const Quaternion clip = QuaternionTransform(eye, projection);
    // The division by w makes distant things smaller in perspective. There w is the distance in
    // front of the camera, so the result is meaningful only for points ahead of it.
    const Vector3 device{clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
    // Undoes the mapping in GetMouseRay, including the flip of y: device (0, 0) in 800x450 gives
    // (400, 225).
    return {(device.x + 1.0f) / 2.0f * static_cast<float>(width),
            (-device.y + 1.0f) / 2.0f * static_cast<float>(height)};
}

Vector2 GetWorldToScreen2D(Vector2 position, Camera2D camera)
{
    const Vector3 screen = Vector3Transform({position.x, position.y, 0}, GetCameraMatrix2D(camera));
    return {screen.x, screen.y};
}

Vector2 GetScreenToWorld2D(Vector2 position, Camera2D camera)
{
    // Needs a zoom other than 0, since a matrix that flattens everything to a point has no
    // inverse.
    const Vector3 world = Vector3Transform({position.x, position.y, 0}, MatrixInvert(GetCameraMatrix2D(camera)));
    return {world.x, world.y};
}
