// Previews a headset: draws each eye into half of a target, and that through a lens shader into the window.
#include "zkgl/batch.h"
#include "zkgl/state.h"

#include <cmath>
#include <utility>

using namespace zorvik;

namespace {

// Where the eyes lie from the point about which the head turns.
constexpr float kEyeHeight = 0.075f, kEyeDepth = 0.045f;

// How far the lens stretches the outer edge of an eye's picture.
float distortionScale(const VrDeviceParams& device, float lensShift)
{
    // The distance from the lens centre to the outer edge, in half-widths of an eye's picture.
    // Without a shift r2 is 1, and the result is the sum of the four coefficients.
    const float radius = -1 - 4 * lensShift, r2 = radius * radius;
    const float* k = device.lensDistortion;
    return k[0] + k[1] * r2 + k[2] * r2 * r2 + k[3] * r2 * r2 * r2;
}

void sendLensUniforms(Shader shader, const VrDeviceParams& device, float aspect, float lensShift)
{
    const float scale = distortionScale(device, lensShift);
    // Positions are fractions of the whole window, so the eyes' halves are centred on 0.25 and
    // 0.75. A shift of 0.02 moves the lens centres inwards, to 0.27 and 0.73. `scaleIn` and
    // `scale` cancel out, as in 4 * 0.25, except for the division by the stretch, which brings the
    // outer edge back into the picture.
    const struct {
        const char* name;
        Vector2 value;
    } pairs[] = {
        {"leftLensCenter", {0.25f + lensShift, 0.5f}},
        {"rightLensCenter", {0.75f - lensShift, 0.5f}},
        {"leftScreenCenter", {0.25f, 0.5f}},
        {"rightScreenCenter", {0.75f, 0.5f}},
        {"scale", {0.25f / scale, 0.5f * aspect / scale}},
        {"scaleIn", {4, 2 / aspect}},
    };
    for (const auto& pair : pairs)
        SetShaderValue(shader, GetShaderLocation(shader, pair.name), &pair.value, SHVAL_VEC2);
    // Sent as four floats, so both device arrays must have at least four elements.
    SetShaderValue(shader, GetShaderLocation(shader, "hmdWarpParam"), device.lensDistortion, SHVAL_VEC4);
    SetShaderValue(shader, GetShaderLocation(shader, "chromaAbParam"), device.chromaticAberrationCorrection,
                   SHVAL_VEC4);
}

// Undoes the half-width viewport that SetStereoView() leaves, and measures in pixels from the top
// left corner, with y going down.
void viewWholeWindow()
{
    resetViewport();
    matrices.projection = MatrixOrtho(0, ZKGL.framebufferWidth, ZKGL.framebufferHeight, 0, 0, 1);
    matrices.modelview = MatrixIdentity();
}

// The names are forgotten, or a second release would delete whatever has taken them since.
void releaseTarget()
{
    const RenderTexture target = std::exchange(ZKGL.stereo.target, {});
    if (target.id != 0 || target.texture.id != 0 || target.depth.id != 0) zkDeleteRenderTextures(target);
}

} // namespace

Matrix zorvik::SetStereoView(int eye, const Matrix& modelview)
{
    // At a width of 1280, eye 0 gets columns 0 to 639 and eye 1 gets 640 to 1279. An odd width
    // leaves the last column unused.
    gl.Viewport(eye * ZKGL.framebufferWidth / 2, 0, ZKGL.framebufferWidth / 2, ZKGL.framebufferHeight);
    return MatrixMultiply(MatrixMultiply(modelview, ZKGL.stereo.viewOffsets[eye]), ZKGL.stereo.projections[eye]);
}

void zorvik::closeStereo()
{
    releaseTarget();
    ZKGL.stereo.ready = ZKGL.stereo.rendering = false;
}

void InitVrSimulator()
{
    releaseTarget(); // A second start replaces the target of the first, also when stereo was toggled off.
    // As large as the window's framebuffer, because both eyes share it side by side and
    // SetStereoView() takes its sizes from there.
    ZKGL.stereo.target =
        zkLoadRenderTexture(ZKGL.framebufferWidth, ZKGL.framebufferHeight, PIXFMT_R8G8B8A8, kTargetDepthBits, false);
    ZKGL.stereo.ready = true;
}

void CloseVrSimulator()
{
    if (ZKGL.stereo.ready) releaseTarget();
}

void SetVrConfiguration(VrDeviceParams device, Shader distortion)
{
    // Each eye has half the width: 1280 by 800 gives 640 / 800 = 0.8.
    const float aspect = device.horizontalResolution * 0.5f / device.verticalResolution;
    // How far a lens centre lies from the middle of its half, as a fraction of the screen's width.
    // A screen 0.15 wide with lenses 0.0635 apart gives (0.0375 - 0.03175) / 0.15, about 0.038.
    const float lensShift =
        (device.horizontalScreenSize * 0.25f - device.lensSeparationDistance * 0.5f) / device.horizontalScreenSize;
    // The angle, in radians, that the screen's height fills at the eye. A height of 0.09 seen from
    // 0.045 gives 2 * atan(1), or 90 degrees.
    const float fovy = 2 * std::atan2(0.5f * device.verticalScreenSize, device.eyeToScreenDistance);
    const Matrix projection = MatrixPerspective(fovy, aspect, kNearPlane, kFarPlane);

    for (const int eye : {0, 1}) {
        const float side = eye == 0 ? -1 : 1;
        // An eye's half window spans 2 units after projection, so a shift in window widths is
        // multiplied by 4. The left picture moves right and the right one left, in step with the
        // lens centres sent to the shader.
        ZKGL.stereo.projections[eye] = MatrixMultiply(projection, MatrixTranslate(-side * 4 * lensShift, 0, 0));
        ZKGL.stereo.viewOffsets[eye] = MatrixTranslate(side * device.interpupillaryDistance / 2, kEyeHeight, kEyeDepth);
    }
    // A shader with id 0 is accepted: EndVrDrawing() then shows the picture without the lens
    // effect.
    ZKGL.stereo.distortion = distortion;
    if (distortion.id != 0) sendLensUniforms(distortion, device, aspect, lensShift);
}

void UpdateVrTracking() {}

bool IsVrSimulatorReady() { return ZKGL.stereo.ready; }

void ToggleVrMode()
{
    // `ready` is flipped first and `rendering` takes the new value, so both agree afterwards.
    ZKGL.stereo.rendering = ZKGL.stereo.ready = !ZKGL.stereo.ready;
    if (!ZKGL.stereo.ready) viewWholeWindow();
}

void BeginVrDrawing()
{
    if (!ZKGL.stereo.ready) return;
    zkEnableRenderTexture(ZKGL.stereo.target.id);
    zkClearScreenBuffers();
    // From here on forEachEye() draws twice, once for each half of the target.
    ZKGL.stereo.rendering = true;
}

void EndVrDrawing()
{
    Stereo& stereo = ZKGL.stereo;
    if (!stereo.ready) return;
    // Turned off before the final quad, or forEachEye() would draw that once per eye as well.
    stereo.rendering = false;
    zkDisableRenderTexture();
    zkClearScreenBuffers();
    zkMatrixMode(GL_MODELVIEW);
    // The quad below is placed in pixels, so the scene's matrices and the last eye's viewport have
    // to go first.
    viewWholeWindow();

    ZKGL.currentShader = stereo.distortion.id != 0 ? stereo.distortion : ZKGL.defaultShader;
    const Texture picture = stereo.target.texture;
    const auto upsideDown = quadCorners(0, 1, 1, 0); // A target's first row is its lowest.
    Quads2D(picture.id).add(quadCorners(0, 0, picture.width, picture.height), upsideDown, kWhite);
    // Flushed while the lens shader is still current, since the batch draws with whichever shader
    // is set at the flush.
    zkglDraw();
    ZKGL.currentShader = ZKGL.defaultShader;
    zkDisableDepthTest();
}
