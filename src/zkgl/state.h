// The layer's state apart from the batch and the matrices, and what its files call of each other.
#pragma once

#include "utils/colors.h"
#include "zkgl/entry_points.h"
#include "zkgl/matrix_stack.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

#include <array>

namespace zorvik {

constexpr int kLocationSlots = 32;
constexpr int kMaterialSlots = MATSLOT_EXTRA2 + 1;
constexpr int kCubeFaces = 6;
constexpr int kTargetDepthBits = 24;
/// The clipping distances of the projections that the layer makes for itself.
constexpr double kNearPlane = 0.01, kFarPlane = 1000;

struct Extensions {
    bool dxt, etc1, etc2, pvrtc, astc, mirrorClamp, anisotropy, debugMarkers;
    float maxAnisotropy;
};

/// The largest sides that the driver takes, as it gives them at the start.
struct Limits {
    GLint textureSide, cubemapSide, renderbufferSide;
};

struct Stereo {
    Shader distortion;
    std::array<Matrix, 2> projections, viewOffsets;
    RenderTexture target;
    bool ready, rendering;
};

struct LayerState {
    Texture shapesTexture;
    Rectangle shapesRec;
    GLuint defaultTexture;

    GLuint defaultVertexStage, defaultFragmentStage;
    Shader defaultShader, currentShader;
    int blendMode;

    int framebufferWidth, framebufferHeight;
    Extensions extensions;
    Limits limits;
    Stereo stereo;
};

/// The default shader's table. It is there before the layer starts, all absent, because a program may set a slot
/// of the record that a failed load gives, also when no window opened.
inline constinit std::array<int, kLocationSlots> defaultLocations = [] {
    std::array<int, kLocationSlots> absent{};
    absent.fill(-1);
    return absent;
}();

/// The layer before it starts, and as each start finds it.
constexpr LayerState kStartState{.defaultShader = {0, defaultLocations.data()},
                                 .currentShader = {0, defaultLocations.data()}};

inline constinit LayerState ZKGL = kStartState;

void scanExtensions();
void readLimits();
void resetMatrices();
void loadBatch();
void unloadBatch();
void loadDefaultShader();
void unloadDefaultShader();

/// Releases the stereo target while the context still holds it, and turns the simulator off.
void closeStereo();
/// Sets an eye's viewport, and gives its model-view-projection matrix.
Matrix SetStereoView(int eye, const Matrix& modelview);

/// Calls `draw` with the model-view-projection matrix of each eye: two in stereo, otherwise one.
void forEachEye(const Matrix& modelview, auto draw)
{
    if (!ZKGL.stereo.rendering) return draw(MatrixMultiply(modelview, matrices.projection));
    for (const int eye : {0, 1}) draw(SetStereoView(eye, modelview));
}

inline void resetViewport() { gl.Viewport(0, 0, ZKGL.framebufferWidth, ZKGL.framebufferHeight); }

} // namespace zorvik
