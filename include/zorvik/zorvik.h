/// @file
/// libzorvik: a window, input, 2D and 3D drawing, images, fonts, models and audio, for C and C++.
///
/// Records are plain values. A copy shares the heap blocks and GPU objects of its source, so hand exactly one
/// copy to the matching Unload function. A function that fails logs a warning and gives an empty or default
/// result. Whatever touches the window, input or the GPU belongs to the thread that called InitWindow().
#ifndef ZORVIK_H
#define ZORVIK_H

#include "export.h"

#include <stdarg.h>
#include <stdbool.h>

#ifdef __cplusplus
extern "C" {
#endif

/// @name Math records
/// Their operations are in zkmath.h.
/// @{

typedef struct Vector2 {
    float x, y;
} Vector2;

typedef struct Vector3 {
    float x, y, z;
} Vector3;

/// A rotation with `w` as its scalar part, and also the general vector of four floats.
typedef struct Quaternion {
    float x, y, z, w;
} Quaternion;

/// A 4x4 matrix that acts on column vectors, stored row by row; mK is element K in OpenGL's column order.
typedef struct Matrix {
    float m0, m4, m8, m12;
    float m1, m5, m9, m13;
    float m2, m6, m10, m14;
    float m3, m7, m11, m15;
} Matrix;

/// @}
/// @name Image, texture and font records
/// @{

/// An alpha of 255 is opaque.
typedef struct Color {
    unsigned char r, g, b, a;
} Color;

typedef struct Rectangle {
    float x, y, width, height;
} Rectangle;

/// Pixels in main memory.
typedef struct Image {
    void* data; ///< The base level, then each smaller one; null after a failed load.
    int width, height;
    int mipmaps; ///< The number of levels, the base level included.
    int format;  ///< A PixelFormat.
} Image;

/// Pixels on the GPU.
typedef struct Texture {
    unsigned int id; ///< The OpenGL name; 0 for none.
    int width, height;
    int mipmaps; ///< The number of levels, the base level included.
    int format;  ///< A PixelFormat.
} Texture;

typedef Texture TextureCubemap;

/// A framebuffer to draw into in place of the window.
typedef struct RenderTexture {
    unsigned int id;   ///< The OpenGL name of the framebuffer.
    Texture texture;   ///< The colour attachment.
    Texture depth;     ///< The depth attachment.
    bool depthTexture; ///< Whether `depth` is a texture; the library makes only renderbuffers.
} RenderTexture;

/// A part of a texture whose middle stretches while its borders keep their size.
typedef struct NPatchDesc {
    Rectangle source;             ///< In texture pixels.
    int left, top, right, bottom; ///< The border widths in pixels.
    int kind;                     ///< An NPatchKind.
} NPatchDesc;

/// One character of a font. Distances are pixels at the font's base size.
typedef struct Glyph {
    int codepoint;
    int offsetX, offsetY;
    int advance; ///< 0 stands for the width of the glyph's rectangle.
    Image image;
} Glyph;

typedef struct Font {
    int baseSize; ///< The pixel size at which the glyphs were made.
    int glyphCount;
    Texture texture; ///< The atlas.
    Rectangle* recs; ///< Each glyph's area in the atlas.
    Glyph* glyphs;
} Font;

/// @}
/// @name Camera, ray and input records
/// @{

typedef struct Camera {
    Vector3 position, target, up;
    float fovy;     ///< The vertical field of view in degrees; if orthographic, the view's height in world units.
    int projection; ///< A ProjectionKind.
} Camera;

typedef struct Camera2D {
    Vector2 offset; ///< The screen position at which the target appears.
    Vector2 target; ///< The world point that is looked at.
    float rotation; ///< In degrees.
    float zoom;     ///< 1 is no scaling.
} Camera2D;

typedef struct Ray {
    Vector3 position, direction;
} Ray;

typedef struct RayHit {
    bool hit;
    float distance; ///< Along the ray.
    Vector3 position, normal;
} RayHit;

typedef struct BoundingBox {
    Vector3 min, max;
} BoundingBox;

typedef struct GestureEvent {
    int action;     ///< A TouchAction.
    int pointCount; ///< 1 to 4.
    int pointerIds[4];
    Vector2 positions[4]; ///< From 0 to 1 across the screen.
} GestureEvent;

/// @}
/// @name Mesh, material and model records
/// @{

/// Triangles in main memory and on the GPU. An array that the mesh lacks is null.
typedef struct Mesh {
    int vertexCount, triangleCount;
    float* positions;         ///< 3 for each vertex.
    float* texcoords;         ///< 2 for each vertex.
    float* texcoords2;        ///< 2 for each vertex.
    float* normals;           ///< 3 for each vertex.
    float* tangents;          ///< 4 for each vertex.
    unsigned char* colors;    ///< 4 for each vertex.
    unsigned short* indices;  ///< 3 for each triangle; null when every three vertices are a triangle.
    float* animatedPositions; ///< 3 for each vertex.
    float* animatedNormals;   ///< 3 for each vertex.
    int* boneIds;             ///< 4 for each vertex.
    float* boneWeights;       ///< 4 for each vertex.
    unsigned int vertexArrayId;
    unsigned int* bufferIds; ///< 7 OpenGL names, indexed by MeshBuffer.
} Mesh;

typedef struct Shader {
    unsigned int id; ///< The OpenGL name of the program; 0 for none.
    int* locs;       ///< 32 locations, indexed by LocationSlot; -1 for none.
} Shader;

typedef struct MaterialSlot {
    Texture texture;
    Color color;
    float value;
} MaterialSlot;

typedef struct Material {
    Shader shader;
    MaterialSlot* slots; ///< 12 of them, indexed by MaterialSlotIndex.
    float* params;       ///< For the program's use; the library leaves it null.
} Material;

typedef struct Bone {
    char name[32]; ///< Has no terminator when it takes all 32 characters.
    int parent;    ///< The parent's index; -1 for a root.
} Bone;

typedef struct BonePose {
    Vector3 translation;
    Quaternion rotation;
    Vector3 scale;
} BonePose;

typedef struct Model {
    Matrix transform;
    int meshCount;
    Mesh* meshes;
    int materialCount;
    Material* materials;
    int* meshMaterial; ///< For each mesh, an index into `materials`.
    int boneCount;
    Bone* bones;
    BonePose* bindPose; ///< One for each bone.
} Model;

typedef struct ModelAnimation {
    int boneCount;
    Bone* bones;
    int frameCount;
    BonePose** framePoses; ///< Indexed by frame, then by bone.
} ModelAnimation;

/// The headset that the stereo simulator imitates. All lengths are in one unit.
typedef struct VrDeviceParams {
    int horizontalResolution, verticalResolution; ///< In pixels.
    float horizontalScreenSize, verticalScreenSize;
    float verticalScreenCenter;
    float eyeToScreenDistance;
    float lensSeparationDistance;
    float interpupillaryDistance;
    float lensDistortion[4];
    float chromaticAberrationCorrection[4];
} VrDeviceParams;

/// @}
/// @name Audio records
/// @{

/// Samples in main memory.
typedef struct Wave {
    unsigned int sampleCount; ///< Frames times channels.
    unsigned int sampleRate;  ///< In Hz.
    unsigned int sampleSize;  ///< In bits: 8 (unsigned), 16 (signed) or 32 (float).
    unsigned int channels;
    void* data; ///< Interleaved.
} Wave;

/// One voice of the mixer. The mixer's thread shares it, so it is reached only through functions.
typedef struct AudioBuffer AudioBuffer;

typedef struct AudioStream {
    unsigned int sampleRate; ///< In Hz.
    unsigned int sampleSize; ///< In bits.
    unsigned int channels;
    AudioBuffer* buffer;
} AudioStream;

/// A whole sound, held in the mixer's format.
typedef struct Sound {
    unsigned int sampleCount; ///< Frames times 2.
    AudioStream stream;
} Sound;

/// A piece that is decoded while it plays.
typedef struct Music {
    int contextType; ///< A MusicType.
    void* context;   ///< The decoder or player.
    bool looping;
    unsigned int sampleCount; ///< Frames times channels.
    AudioStream stream;
} Music;

/// @}
/// @name Codes
/// Functions and records hold these as plain integers.
/// @{

typedef enum LogLevel {
    LOG_TRACE = 1,
    LOG_DEBUG,
    LOG_INFO,
    LOG_WARNING,
    LOG_ERROR,
    LOG_FATAL,
} LogLevel;

/// The bits of SetConfigFlags().
typedef enum ConfigFlag {
    CONFIG_FULLSCREEN = 0x2,
    CONFIG_RESIZABLE = 0x4,
    CONFIG_UNDECORATED = 0x8,
    CONFIG_TRANSPARENT = 0x10,
    CONFIG_MSAA_4X = 0x20,
    CONFIG_VSYNC = 0x40,
    CONFIG_HIDDEN = 0x80,
    CONFIG_ALWAYS_RUN = 0x100, ///< Keep running while minimised.
} ConfigFlag;

/// Keys, named by their place on a US keyboard. The values are GLFW's.
typedef enum KeyCode {
    KEYCODE_SPACE = 32,
    KEYCODE_APOSTROPHE = 39,
    KEYCODE_COMMA = 44,
    KEYCODE_MINUS = 45,
    KEYCODE_PERIOD = 46,
    KEYCODE_SLASH = 47,
    KEYCODE_0 = 48,
    KEYCODE_1 = 49,
    KEYCODE_2 = 50,
    KEYCODE_3 = 51,
    KEYCODE_4 = 52,
    KEYCODE_5 = 53,
    KEYCODE_6 = 54,
    KEYCODE_7 = 55,
    KEYCODE_8 = 56,
    KEYCODE_9 = 57,
    KEYCODE_SEMICOLON = 59,
    KEYCODE_EQUAL = 61,
    KEYCODE_A = 65,
    KEYCODE_B = 66,
    KEYCODE_C = 67,
    KEYCODE_D = 68,
    KEYCODE_E = 69,
    KEYCODE_F = 70,
    KEYCODE_G = 71,
    KEYCODE_H = 72,
    KEYCODE_I = 73,
    KEYCODE_J = 74,
    KEYCODE_K = 75,
    KEYCODE_L = 76,
    KEYCODE_M = 77,
    KEYCODE_N = 78,
    KEYCODE_O = 79,
    KEYCODE_P = 80,
    KEYCODE_Q = 81,
    KEYCODE_R = 82,
    KEYCODE_S = 83,
    KEYCODE_T = 84,
    KEYCODE_U = 85,
    KEYCODE_V = 86,
    KEYCODE_W = 87,
    KEYCODE_X = 88,
    KEYCODE_Y = 89,
    KEYCODE_Z = 90,
    KEYCODE_LEFT_BRACKET = 91,
    KEYCODE_BACKSLASH = 92,
    KEYCODE_RIGHT_BRACKET = 93,
    KEYCODE_GRAVE_ACCENT = 96,
    KEYCODE_WORLD_1 = 161,
    KEYCODE_WORLD_2 = 162,
    KEYCODE_ESCAPE = 256,
    KEYCODE_ENTER = 257,
    KEYCODE_TAB = 258,
    KEYCODE_BACKSPACE = 259,
    KEYCODE_INSERT = 260,
    KEYCODE_DELETE = 261,
    KEYCODE_RIGHT = 262,
    KEYCODE_LEFT = 263,
    KEYCODE_DOWN = 264,
    KEYCODE_UP = 265,
    KEYCODE_PAGE_UP = 266,
    KEYCODE_PAGE_DOWN = 267,
    KEYCODE_HOME = 268,
    KEYCODE_END = 269,
    KEYCODE_CAPS_LOCK = 280,
    KEYCODE_SCROLL_LOCK = 281,
    KEYCODE_NUM_LOCK = 282,
    KEYCODE_PRINT_SCREEN = 283,
    KEYCODE_PAUSE = 284,
    KEYCODE_F1 = 290,
    KEYCODE_F2 = 291,
    KEYCODE_F3 = 292,
    KEYCODE_F4 = 293,
    KEYCODE_F5 = 294,
    KEYCODE_F6 = 295,
    KEYCODE_F7 = 296,
    KEYCODE_F8 = 297,
    KEYCODE_F9 = 298,
    KEYCODE_F10 = 299,
    KEYCODE_F11 = 300,
    KEYCODE_F12 = 301,
    KEYCODE_F13 = 302,
    KEYCODE_F14 = 303,
    KEYCODE_F15 = 304,
    KEYCODE_F16 = 305,
    KEYCODE_F17 = 306,
    KEYCODE_F18 = 307,
    KEYCODE_F19 = 308,
    KEYCODE_F20 = 309,
    KEYCODE_F21 = 310,
    KEYCODE_F22 = 311,
    KEYCODE_F23 = 312,
    KEYCODE_F24 = 313,
    KEYCODE_F25 = 314,
    KEYCODE_KP_0 = 320,
    KEYCODE_KP_1 = 321,
    KEYCODE_KP_2 = 322,
    KEYCODE_KP_3 = 323,
    KEYCODE_KP_4 = 324,
    KEYCODE_KP_5 = 325,
    KEYCODE_KP_6 = 326,
    KEYCODE_KP_7 = 327,
    KEYCODE_KP_8 = 328,
    KEYCODE_KP_9 = 329,
    KEYCODE_KP_DECIMAL = 330,
    KEYCODE_KP_DIVIDE = 331,
    KEYCODE_KP_MULTIPLY = 332,
    KEYCODE_KP_SUBTRACT = 333,
    KEYCODE_KP_ADD = 334,
    KEYCODE_KP_ENTER = 335,
    KEYCODE_KP_EQUAL = 336,
    KEYCODE_LEFT_SHIFT = 340,
    KEYCODE_LEFT_CONTROL = 341,
    KEYCODE_LEFT_ALT = 342,
    KEYCODE_LEFT_SUPER = 343,
    KEYCODE_RIGHT_SHIFT = 344,
    KEYCODE_RIGHT_CONTROL = 345,
    KEYCODE_RIGHT_ALT = 346,
    KEYCODE_RIGHT_SUPER = 347,
    KEYCODE_MENU = 348,
} KeyCode;

typedef enum MouseButton {
    MOUSEBTN_LEFT,
    MOUSEBTN_RIGHT,
    MOUSEBTN_MIDDLE,
} MouseButton;

typedef enum GamepadButton {
    PADBTN_DPAD_UP = 1,
    PADBTN_DPAD_RIGHT,
    PADBTN_DPAD_DOWN,
    PADBTN_DPAD_LEFT,
    PADBTN_FACE_UP,
    PADBTN_FACE_RIGHT,
    PADBTN_FACE_DOWN,
    PADBTN_FACE_LEFT,
    PADBTN_LEFT_BUMPER,
    PADBTN_LEFT_TRIGGER,
    PADBTN_RIGHT_BUMPER,
    PADBTN_RIGHT_TRIGGER,
    PADBTN_BACK,
    PADBTN_GUIDE,
    PADBTN_START,
    PADBTN_LEFT_THUMB,
    PADBTN_RIGHT_THUMB,
} GamepadButton;

typedef enum GamepadAxis {
    PADAXIS_LEFT_X,
    PADAXIS_LEFT_Y,
    PADAXIS_RIGHT_X,
    PADAXIS_RIGHT_Y,
    PADAXIS_LEFT_TRIGGER,
    PADAXIS_RIGHT_TRIGGER,
} GamepadAxis;

typedef enum GestureFlag {
    GEST_NONE = 0,
    GEST_TAP = 0x1,
    GEST_DOUBLE_TAP = 0x2,
    GEST_HOLD = 0x4,
    GEST_DRAG = 0x8,
    GEST_SWIPE_RIGHT = 0x10,
    GEST_SWIPE_LEFT = 0x20,
    GEST_SWIPE_UP = 0x40,
    GEST_SWIPE_DOWN = 0x80,
    GEST_PINCH_IN = 0x100,
    GEST_PINCH_OUT = 0x200,
} GestureFlag;

typedef enum TouchAction {
    TOUCHACT_UP,
    TOUCHACT_DOWN,
    TOUCHACT_MOVE,
} TouchAction;

typedef enum CameraMode {
    CAMMODE_CUSTOM,
    CAMMODE_FREE,
    CAMMODE_ORBITAL,
    CAMMODE_FIRST_PERSON,
    CAMMODE_THIRD_PERSON,
} CameraMode;

typedef enum ProjectionKind {
    PROJ_PERSPECTIVE,
    PROJ_ORTHOGRAPHIC,
} ProjectionKind;

/// A 16-bit format is one word with red in its highest bits. From PIXFMT_DXT1_RGB on, formats are compressed.
typedef enum PixelFormat {
    PIXFMT_GRAY8 = 1,
    PIXFMT_GRAY8_ALPHA8,
    PIXFMT_R5G6B5,
    PIXFMT_R8G8B8,
    PIXFMT_R5G5B5A1,
    PIXFMT_R4G4B4A4,
    PIXFMT_R8G8B8A8,
    PIXFMT_R32F,
    PIXFMT_R32G32B32F,
    PIXFMT_R32G32B32A32F,
    PIXFMT_DXT1_RGB,
    PIXFMT_DXT1_RGBA,
    PIXFMT_DXT3_RGBA,
    PIXFMT_DXT5_RGBA,
    PIXFMT_ETC1_RGB,
    PIXFMT_ETC2_RGB,
    PIXFMT_ETC2_EAC_RGBA,
    PIXFMT_PVRTC_RGB,
    PIXFMT_PVRTC_RGBA,
    PIXFMT_ASTC_4X4_RGBA,
    PIXFMT_ASTC_8X8_RGBA,
} PixelFormat;

typedef enum TextureFilterMode {
    TEXFILTER_POINT,
    TEXFILTER_BILINEAR,
    TEXFILTER_TRILINEAR, ///< Needs mipmaps.
    TEXFILTER_ANISO_4X,
    TEXFILTER_ANISO_8X,
    TEXFILTER_ANISO_16X,
} TextureFilterMode;

typedef enum TextureWrapMode {
    TEXWRAP_REPEAT,
    TEXWRAP_CLAMP,
    TEXWRAP_MIRROR_REPEAT,
    TEXWRAP_MIRROR_CLAMP,
} TextureWrapMode;

/// How the six faces of a cube map lie in one image.
typedef enum CubemapLayout {
    CUBELAYOUT_AUTO,
    CUBELAYOUT_STRIP_VERTICAL,
    CUBELAYOUT_STRIP_HORIZONTAL,
    CUBELAYOUT_CROSS_3X4,
    CUBELAYOUT_CROSS_4X3,
    CUBELAYOUT_PANORAMA,
} CubemapLayout;

typedef enum NPatchKind {
    NPATCH_9,            ///< Nine areas.
    NPATCH_3_VERTICAL,   ///< Three areas, stacked.
    NPATCH_3_HORIZONTAL, ///< Three areas, side by side.
} NPatchKind;

/// The factors by which the source and the destination are summed.
typedef enum BlendMode {
    BLENDMODE_ALPHA,      ///< Source alpha, one minus source alpha. The default.
    BLENDMODE_ADDITIVE,   ///< Source alpha, one.
    BLENDMODE_MULTIPLIED, ///< Destination colour, one minus source alpha.
    BLENDMODE_ADD_COLORS, ///< One, one.
} BlendMode;

/// An index into Shader::locs. Loading a shader fills the slots that have a name here; the program sets the rest.
typedef enum LocationSlot {
    LOCSLOT_POSITION,  ///< "vertexPosition"
    LOCSLOT_TEXCOORD,  ///< "vertexTexCoord"
    LOCSLOT_TEXCOORD2, ///< "vertexTexCoord2"
    LOCSLOT_NORMAL,    ///< "vertexNormal"
    LOCSLOT_TANGENT,   ///< "vertexTangent"
    LOCSLOT_COLOR,     ///< "vertexColor"
    LOCSLOT_MVP,       ///< "mvp"
    LOCSLOT_MODEL,
    LOCSLOT_VIEW,         ///< "view"
    LOCSLOT_PROJECTION,   ///< "projection"
    LOCSLOT_DIFFUSE = 11, ///< "colDiffuse"
    LOCSLOT_SPECULAR,
    LOCSLOT_SAMPLER0 = 14, ///< "texture0", then "texture1" and "texture2"; add a MaterialSlotIndex for its sampler.
} LocationSlot;

typedef enum ShaderValueType {
    SHVAL_FLOAT,
    SHVAL_VEC2,
    SHVAL_VEC3,
    SHVAL_VEC4,
    SHVAL_INT,
    SHVAL_IVEC2,
    SHVAL_IVEC3,
    SHVAL_IVEC4,
    SHVAL_SAMPLER2D,
} ShaderValueType;

/// An index into Material::slots, and the texture unit to which that slot is bound.
typedef enum MaterialSlotIndex {
    MATSLOT_DIFFUSE,
    MATSLOT_SPECULAR, ///< Metalness in a glTF material.
    MATSLOT_NORMAL,
    MATSLOT_ROUGHNESS,
    MATSLOT_OCCLUSION,
    MATSLOT_EMISSION,
    MATSLOT_HEIGHT,
    MATSLOT_CUBE1, ///< This slot and the next two hold cube maps.
    MATSLOT_CUBE2,
    MATSLOT_CUBE3,
    MATSLOT_EXTRA1,
    MATSLOT_EXTRA2,
} MaterialSlotIndex;

/// An index into Mesh::bufferIds; all but the last are also vertex attribute locations.
typedef enum MeshBuffer {
    MESHBUF_POSITION,
    MESHBUF_TEXCOORD,
    MESHBUF_NORMAL,
    MESHBUF_COLOR,
    MESHBUF_TANGENT,
    MESHBUF_TEXCOORD2,
    MESHBUF_INDICES,
} MeshBuffer;

typedef enum MusicType {
    MUSICTYPE_WAV = 0,
    MUSICTYPE_OGG = 1,
    MUSICTYPE_MP3 = 3,
    MUSICTYPE_XM = 4,
    MUSICTYPE_MOD = 5,
} MusicType;

typedef enum AudioBufferUsage {
    AUDIOBUF_STATIC, ///< Holds a whole sound.
    AUDIOBUF_STREAM, ///< Holds two halves that are refilled in turn.
} AudioBufferUsage;

/// @}
/// @name Window
/// One window, with its OpenGL context, on the thread that opens it.
/// @{

/// Chooses a ConfigFlag mask for the next InitWindow(): fullscreen, resizable, vsync and so on.
ZORVIK_API void SetConfigFlags(unsigned int flags);
/// Opens the window and starts drawing. A width or height of 0 takes the display's. The title is copied; without
/// one, the last title given stays. A window already open is closed first, as by CloseWindow().
/// On failure (no display, or a size that X11 can't hold: negative, over 65535 a side or over about 1069 million
/// pixels in all) a warning is logged and IsWindowReady() answers false.
ZORVIK_API void InitWindow(int width, int height, const char* title);
/// Closes the window and releases what the library made on the GPU. Harmless without a window.
/// Without a window, here as after a failed InitWindow(), frames come back at once, unpaced, and GetTime() is 0.
ZORVIK_API void CloseWindow(void);
/// Whether the user asked to close, reported once; always true without a window. Waits while minimised.
ZORVIK_API bool WindowShouldClose(void);
ZORVIK_API bool IsWindowReady(void);
ZORVIK_API bool IsWindowMinimized(void);
ZORVIK_API bool IsWindowFocused(void);
/// True for the one frame after the window's size changed.
ZORVIK_API bool IsWindowResized(void);
ZORVIK_API bool IsWindowHidden(void);
ZORVIK_API bool IsWindowFullscreen(void);
/// Switches between a window and the primary monitor's full screen at the screen size.
ZORVIK_API void ToggleFullscreen(void);
/// Sets the icon from an R8G8B8A8 image; any other format is refused with a warning.
ZORVIK_API void SetWindowIcon(Image image);
/// The title is copied.
ZORVIK_API void SetWindowTitle(const char* title);
ZORVIK_API void SetWindowPosition(int x, int y);
/// Goes full screen on a monitor, at its current video mode.
ZORVIK_API void SetWindowMonitor(int monitor);
/// The smallest size a resizable window may be dragged to; the primary monitor's size is the largest.
/// -1 or 0 for both sides lifts the minimum; a size over what X11 can hold is ignored.
ZORVIK_API void SetWindowMinSize(int width, int height);
/// Resizes the window. A side below 1, or a size that X11 can't hold, is ignored.
ZORVIK_API void SetWindowSize(int width, int height);
ZORVIK_API void UnhideWindow(void);
ZORVIK_API void HideWindow(void);
/// Always null on this platform.
ZORVIK_API void* GetWindowHandle(void);
ZORVIK_API Vector2 GetWindowPosition(void);
/// The primary monitor's content scale; (1, 1) when it can't be had.
ZORVIK_API Vector2 GetWindowScaleDPI(void);
/// The size the program draws in, in pixels.
ZORVIK_API int GetScreenWidth(void);
ZORVIK_API int GetScreenHeight(void);

/// Monitor queries take an index into the connected monitors; a bad one warns and gives 0 or "".
ZORVIK_API int GetMonitorCount(void);
ZORVIK_API int GetMonitorWidth(int monitor);
ZORVIK_API int GetMonitorHeight(int monitor);
/// In millimetres.
ZORVIK_API int GetMonitorPhysicalWidth(int monitor);
/// In millimetres.
ZORVIK_API int GetMonitorPhysicalHeight(int monitor);
ZORVIK_API int GetMonitorRefreshRate(int monitor);
/// The window library owns the name.
ZORVIK_API const char* GetMonitorName(int monitor);

/// The window library owns the text; null when there is none.
ZORVIK_API const char* GetClipboardText(void);
ZORVIK_API void SetClipboardText(const char* text);

ZORVIK_API void ShowCursor(void);
/// Hides the cursor over the window; it moves freely.
ZORVIK_API void HideCursor(void);
ZORVIK_API void EnableCursor(void);
/// Hides the cursor and holds it in the window, for camera control; movement is still reported.
ZORVIK_API void DisableCursor(void);
ZORVIK_API bool IsCursorHidden(void);
/// Whether the cursor is over the window.
ZORVIK_API bool IsCursorOnScreen(void);

/// @}
/// @name Frames and drawing modes
/// Each Begin has its End within the frame. Entering or leaving a mode draws what was queued before it.
/// @{

/// Starts a frame.
ZORVIK_API void BeginDrawing(void);
/// Draws what was queued, shows the frame, reads input and waits for the target frame time.
ZORVIK_API void EndDrawing(void);
/// Paces frames at that rate; 0 or less runs them as fast as they come.
ZORVIK_API void SetTargetFPS(int fps);
/// Seconds that the last frame took, waiting included.
ZORVIK_API float GetFrameTime(void);
/// Seconds since the window opened.
ZORVIK_API double GetTime(void);
/// Frames per second, averaged over the last 30 samples; 0 before the first frame.
ZORVIK_API int GetFPS(void);

/// Fills the target with a colour, depth included. What is queued is not drawn first.
ZORVIK_API void ClearBackground(Color color);
/// Draws through a 2D camera: the target appears at the offset, turned and zoomed about it.
ZORVIK_API void BeginMode2D(Camera2D camera);
ZORVIK_API void EndMode2D(void);
/// Draws in 3D through the camera, with depth testing; the projection is pushed and restored by EndMode3D().
ZORVIK_API void BeginMode3D(Camera camera);
ZORVIK_API void EndMode3D(void);
/// Draws into a render texture, with a 2D projection of its size.
ZORVIK_API void BeginTextureMode(RenderTexture target);
ZORVIK_API void EndTextureMode(void);
/// Confines drawing to a rectangle given from the top left.
ZORVIK_API void BeginScissorMode(int x, int y, int width, int height);
ZORVIK_API void EndScissorMode(void);

/// The ray from the camera through a screen position, for picking.
ZORVIK_API Ray GetMouseRay(Vector2 position, Camera camera);
/// The camera's view matrix.
ZORVIK_API Matrix GetCameraMatrix(Camera camera);
/// The matrix that takes world points of a 2D camera to the screen.
ZORVIK_API Matrix GetCameraMatrix2D(Camera2D camera);
/// Where a world point appears on the screen; a point behind the camera gives a mirrored position.
ZORVIK_API Vector2 GetWorldToScreen(Vector3 position, Camera camera);
/// As GetWorldToScreen(), for a target of that size.
ZORVIK_API Vector2 GetWorldToScreenEx(Vector3 position, Camera camera, int width, int height);
/// Where a world point of a 2D camera appears on the screen, and the reverse.
ZORVIK_API Vector2 GetWorldToScreen2D(Vector2 position, Camera2D camera);
ZORVIK_API Vector2 GetScreenToWorld2D(Vector2 position, Camera2D camera);

/// @}
/// @name Input
/// The state as read at the end of the last frame. Keys are KeyCodes, buttons MouseButtons and GamepadButtons.
/// Pressed and released are true for the one frame after the change.
/// @{

ZORVIK_API bool IsKeyPressed(int key);
ZORVIK_API bool IsKeyDown(int key);
ZORVIK_API bool IsKeyReleased(int key);
ZORVIK_API bool IsKeyUp(int key);
/// The oldest character typed in the last frame, as a codepoint, taken from the queue; 0 when none is left.
ZORVIK_API int GetKeyPressed(void);
/// The key that asks to close the window; at first KEYCODE_ESCAPE, and 0 for none.
ZORVIK_API void SetExitKey(int key);

ZORVIK_API bool IsMouseButtonPressed(int button);
ZORVIK_API bool IsMouseButtonDown(int button);
ZORVIK_API bool IsMouseButtonReleased(int button);
ZORVIK_API bool IsMouseButtonUp(int button);
/// The cursor in window pixels, moved by the mouse offset and then scaled.
ZORVIK_API Vector2 GetMousePosition(void);
ZORVIK_API int GetMouseX(void);
ZORVIK_API int GetMouseY(void);
/// Moves the cursor, in window pixels.
ZORVIK_API void SetMousePosition(int x, int y);
/// Added to the cursor position before the scale.
ZORVIK_API void SetMouseOffset(int x, int y);
/// Multiplies the offset cursor position, as for a screen drawn at another size.
ZORVIK_API void SetMouseScale(float x, float y);
/// Wheel steps, reported one frame later than keys.
ZORVIK_API int GetMouseWheelMove(void);

/// The mouse, as the one touch point.
ZORVIK_API int GetTouchX(void);
ZORVIK_API int GetTouchY(void);
/// The mouse for index 0; (-1, -1) for any other.
ZORVIK_API Vector2 GetTouchPosition(int index);

/// Gamepads 0 to 3, through the window library's standard mapping.
ZORVIK_API bool IsGamepadAvailable(int gamepad);
/// The window library owns the name; null for a gamepad that is not there.
ZORVIK_API const char* GetGamepadName(int gamepad);
/// Whether the gamepad is there and has exactly that name.
ZORVIK_API bool IsGamepadName(int gamepad, const char* name);
ZORVIK_API int GetGamepadAxisCount(int gamepad);
/// A GamepadAxis from -1 to 1; sticks read 0 within 0.2 of the centre.
ZORVIK_API float GetGamepadAxisMovement(int gamepad, int axis);
ZORVIK_API bool IsGamepadButtonPressed(int gamepad, int button);
ZORVIK_API bool IsGamepadButtonDown(int gamepad, int button);
ZORVIK_API bool IsGamepadButtonReleased(int gamepad, int button);
ZORVIK_API bool IsGamepadButtonUp(int gamepad, int button);
/// A button that was down at the last reading; -1 for none.
ZORVIK_API int GetGamepadButtonPressed(void);

/// @}
/// @name Gestures
/// One gesture at a time, recognised from touch events. The core feeds it from the mouse; a program may add
/// its own events, with two points for a pinch. These need no window. Positions run from 0 to 1 across the screen.
/// @{

/// Feeds one touch event, stamped with the monotonic clock.
ZORVIK_API void ProcessGestureEvent(GestureEvent event);
/// Ages the gesture once a frame: a tap turns into a hold, a drag still for 300 ms into a hold, a swipe ends.
/// EndDrawing() calls it.
ZORVIK_API void UpdateGestures(void);
/// Chooses the GestureFlag bits that the queries report; recognition goes on for all. At first all ten.
ZORVIK_API void SetGesturesEnabled(unsigned int flags);
/// Whether the current gesture, filtered by the enabled bits, is exactly `gesture`.
ZORVIK_API bool IsGestureDetected(int gesture);
/// The current GestureFlag, or GEST_NONE when it is not enabled.
ZORVIK_API int GetGestureDetected(void);
/// The points of the last event; 0 after a release.
ZORVIK_API int GetTouchPointsCount(void);
/// Milliseconds since the hold began; 0 unless the current gesture is GEST_HOLD.
ZORVIK_API float GetGestureHoldDuration(void);
/// From where the press began to the last position of a one-point move.
ZORVIK_API Vector2 GetGestureDragVector(void);
/// The direction of the last swipe in degrees: 0 right, 90 up, 180 left, 270 down.
ZORVIK_API float GetGestureDragAngle(void);
/// From the first point to the second in the last two-point event.
ZORVIK_API Vector2 GetGesturePinchVector(void);
/// The direction from the first point to the second in degrees, as for the drag angle.
ZORVIK_API float GetGesturePinchAngle(void);

/// @}
/// @name Camera controller
/// Moves a 3D camera from the mouse and keyboard once a frame, on the window's thread. Free mode pans with
/// the middle button, turns with alt and zooms with the wheel; orbital turns by itself; first person walks
/// with W, S, D, A, E and Q and looks with the mouse; third person looks around the target.
/// @{

/// Starts a CameraMode from where the camera stands. First and third person disable the cursor; the
/// others enable it. Orbital and third person move the camera to the far side of its target on the first
/// update, and first person turns it to face the other way.
ZORVIK_API void SetCameraMode(Camera camera, int mode);
/// Moves the camera by one frame of the current mode; CAMMODE_CUSTOM leaves it alone.
ZORVIK_API void UpdateCamera(Camera* camera);
/// The MouseButton that pans in free mode; at first the middle one.
ZORVIK_API void SetCameraPanControl(int button);
/// The key that turns the pan button into turning in free mode; at first the left alt key.
ZORVIK_API void SetCameraAltControl(int key);
/// The key that, with the alt key, turns the pan button into zooming; at first the left control key.
ZORVIK_API void SetCameraSmoothZoomControl(int key);
/// The walking keys of first person.
ZORVIK_API void SetCameraMoveControls(int front, int back, int right, int left, int up, int down);

/// @}
/// @name Logging
/// Any thread may log; the audio device's thread does.
/// @{

/// Receives a message as its level, printf() format and arguments.
typedef void (*TraceLogCallback)(int level, const char* format, va_list args);

/// Drops messages below a LogLevel; at first LOG_INFO.
ZORVIK_API void SetTraceLogLevel(int level);
/// Sets the LogLevel from which a printed message ends the process with status 1; at first LOG_ERROR.
ZORVIK_API void SetTraceLogExit(int level);
/// Sends messages to a callback in place of standard output; no message then ends the process. Null undoes it.
ZORVIK_API void SetTraceLogCallback(TraceLogCallback callback);
/// Prints a line to standard output, after the name of its level.
ZORVIK_API void TraceLog(int level, const char* format, ...) ZORVIK_PRINTF(2);

/// @}
/// @name Files and paths
/// These need no window. Both '/' and '\\' separate the parts of a path. A static buffer holds its
/// result until the next call of the same function, so such a function is for one thread at a time.
/// @{

/// Reads a whole file; null if it is missing, empty, no regular file or 2 GiB and more. Release with free().
ZORVIK_API unsigned char* LoadFileData(const char* fileName, unsigned int* bytesRead);
/// Replaces a file's contents. The outcome is logged.
ZORVIK_API void SaveFileData(const char* fileName, const void* data, unsigned int bytesToWrite);
/// Reads a whole file as a terminated string; null as for LoadFileData(). Release with free().
ZORVIK_API char* LoadFileText(const char* fileName);
/// Replaces a file's contents with a string. The outcome is logged.
ZORVIK_API void SaveFileText(const char* fileName, const char* text);

/// Whether anything of that name exists, a directory included.
ZORVIK_API bool FileExists(const char* fileName);
/// Whether the path is a directory that can be opened.
ZORVIK_API bool DirectoryExists(const char* dirPath);
/// Seconds from the epoch to the file's last change; 0 on failure. In a 32-bit build, where a long has 32 bits,
/// a time after January 2038 gives 0 too.
ZORVIK_API long GetFileModTime(const char* fileName);

/// Whether the name ends in one of a list such as ".ttf;.otf", in either case.
ZORVIK_API bool IsFileExtension(const char* fileName, const char* ext);
/// Points just past the last '.' of the name; null if there is none, or only as the first character.
ZORVIK_API const char* GetExtension(const char* fileName);
/// Points just past the last separator of the path.
ZORVIK_API const char* GetFileName(const char* filePath);
/// The file name up to its first '.', in a static buffer of 128 bytes.
ZORVIK_API const char* GetFileNameWithoutExt(const char* filePath);
/// The path up to its last separator, in a static buffer. A relative path gets "./" in front.
ZORVIK_API const char* GetDirectoryPath(const char* filePath);
/// The path without its last part, in a static buffer. A path of up to three characters stays whole.
ZORVIK_API const char* GetPrevDirectoryPath(const char* dirPath);

/// The working directory, in a static buffer; "" on failure.
ZORVIK_API const char* GetWorkingDirectory(void);
/// Changes the working directory; false on failure.
ZORVIK_API bool ChangeDirectory(const char* dir);
/// The names in a directory, "." and ".." included, in no order. They last until the next listing or its clearing.
ZORVIK_API char** GetDirectoryFiles(const char* dirPath, int* count);
/// Releases the listing of GetDirectoryFiles().
ZORVIK_API void ClearDirectoryFiles(void);

/// Whether files were dropped onto the window since the last ClearDroppedFiles().
ZORVIK_API bool IsFileDropped(void);
/// The paths of the last drop. They last until the next drop or ClearDroppedFiles().
ZORVIK_API char** GetDroppedFiles(int* count);
/// Releases the paths of the last drop.
ZORVIK_API void ClearDroppedFiles(void);

/// @}
/// @name System services
/// @{

/// Stores an integer in the file "storage.data" of the working directory. Positions passed over read as 0.
ZORVIK_API void SaveStorageValue(unsigned int position, int value);
/// The integer stored at a position; 0 if there is none.
ZORVIK_API int LoadStorageValue(unsigned int position);
/// Runs xdg-open on a URL and waits for it. One that starts with '-' or holds a single quote is refused.
ZORVIK_API void OpenURL(const char* url);
/// Deflates bytes into a zlib stream; null on failure. Release with free().
ZORVIK_API unsigned char* CompressData(const unsigned char* data, int length, int* resultLength);
/// Inflates a zlib stream; null with a warning if it doesn't decode, is cut short or fails its checksum. Bytes after
/// the stream are ignored. Release with free().
ZORVIK_API unsigned char* DecompressData(const unsigned char* data, int length, int* resultLength);
/// Writes what the window shows, at its render size, in the format the name's extension selects. F12 takes one too.
ZORVIK_API void TakeScreenshot(const char* fileName);
/// A value from `min` to `max`, both included. It comes from rand(), which InitWindow() seeds.
ZORVIK_API int GetRandomValue(int min, int max);

/// @}
/// @name Shaders and blending
/// Shaders are GLSL 1.20. They get the library's data through the names that LocationSlot lists.
/// @{

/// Builds a shader from files. A stage whose file is null or unreadable is the default one. See LoadShaderCode().
ZORVIK_API Shader LoadShader(const char* vertexFileName, const char* fragmentFileName);
/// Builds a shader; the default shader on failure. A null source stands for the default stage, and those two pass
/// on `fragTexCoord` and `fragColor`. Release with UnloadShader().
ZORVIK_API Shader LoadShaderCode(const char* vertexSource, const char* fragmentSource);
/// Releases a shader, unless it is the default one.
ZORVIK_API void UnloadShader(Shader shader);
/// The location of a uniform; -1, which the setters ignore, if the shader doesn't use it.
ZORVIK_API int GetShaderLocation(Shader shader, const char* uniformName);
/// Sets a uniform of a ShaderValueType. No setter flushes, so shapes that are still queued get the new value too.
ZORVIK_API void SetShaderValue(Shader shader, int location, const void* value, int type);
/// Sets a uniform array of `count` values.
ZORVIK_API void SetShaderValueV(Shader shader, int location, const void* values, int type, int count);
/// Sets a mat4 uniform.
ZORVIK_API void SetShaderValueMatrix(Shader shader, int location, Matrix matrix);
/// Has a sampler2D uniform read this texture, until the uniform is set again.
ZORVIK_API void SetShaderValueTexture(Shader shader, int location, Texture texture);
/// Draws the shapes, textures and text that follow with a shader. Models keep their materials' shaders.
ZORVIK_API void BeginShaderMode(Shader shader);
/// Goes back to the default shader.
ZORVIK_API void EndShaderMode(void);
/// Draws what follows with a BlendMode.
ZORVIK_API void BeginBlendMode(int mode);
/// Goes back to BLENDMODE_ALPHA.
ZORVIK_API void EndBlendMode(void);

/// @}
/// @name Matrices and default objects
/// @{

/// Replaces the projection matrix, also for shapes that are still queued.
ZORVIK_API void SetMatrixProjection(Matrix projection);
/// The projection matrix in force.
ZORVIK_API Matrix GetMatrixProjection(void);
/// Replaces the modelview matrix, also for shapes that are still queued.
ZORVIK_API void SetMatrixModelview(Matrix modelview);
/// The modelview matrix in force, without any pushed transform.
ZORVIK_API Matrix GetMatrixModelview(void);

/// The shader that multiplies texture, `colDiffuse` and vertex colour. It stays the library's.
ZORVIK_API Shader GetShaderDefault(void);
/// One white pixel. It stays the library's.
ZORVIK_API Texture GetTextureDefault(void);
/// Fills shapes from an area of a texture. A white area of a sprite atlas lets shapes and sprites share a draw call.
ZORVIK_API void SetShapesTexture(Texture texture, Rectangle source);
/// The texture that fills shapes; at first the default font's atlas.
ZORVIK_API Texture GetShapesTexture(void);
/// The area of that texture, in pixels.
ZORVIK_API Rectangle GetShapesTextureRec(void);

/// @}
/// @name Environment maps
/// Each generator renders a float texture of `size` by `size` with the program's own shader; examples/ has a set.
/// A cube map's shader draws a cube from inside, through "projection" and "view", with the source on unit 0.
/// Call them outside any drawing mode, and release the results with UnloadTexture(). A size below 1, or one over
/// the driver's limit, gives id 0 with a warning.
/// @{

/// Turns a panorama into a cube map. Leaves back-face culling off, as the next two need it.
ZORVIK_API TextureCubemap GenTextureCubemap(Shader shader, Texture panorama, int size);
/// The diffuse light from a cube map. Back-face culling must be off.
ZORVIK_API TextureCubemap GenTextureIrradiance(Shader shader, TextureCubemap cubemap, int size);
/// The specular light from a cube map, in five levels as "roughness" goes from 0 to 1. Back-face culling must be off.
ZORVIK_API TextureCubemap GenTexturePrefilter(Shader shader, TextureCubemap cubemap, int size);
/// The lookup table of the BRDF. The shader draws one quad whose positions are already in clip space.
ZORVIK_API Texture GenTextureBRDF(Shader shader, int size);

/// @}
/// @name Stereo
/// A preview of a headset's picture, at the size that the window had when it opened.
/// @{

/// Makes the target that both eyes are drawn into, and turns the simulator on.
ZORVIK_API void InitVrSimulator(void);
/// Releases that target, if the simulator is on. CloseWindow() releases it too, and turns the simulator off.
ZORVIK_API void CloseVrSimulator(void);
/// Describes the headset, and sets the lens uniforms of a shader like the one in examples/. An id of 0 is no lens.
ZORVIK_API void SetVrConfiguration(VrDeviceParams device, Shader distortion);
/// Does nothing: the simulator has no head to track.
ZORVIK_API void UpdateVrTracking(void);
/// Whether the simulator is on.
ZORVIK_API bool IsVrSimulatorReady(void);
/// Turns the simulator off, or on again.
ZORVIK_API void ToggleVrMode(void);
/// Draws what follows once for each eye, if the simulator is on.
ZORVIK_API void BeginVrDrawing(void);
/// Shows both eyes through the lens shader. Call EndMode3D() first: what is still queued is not drawn in stereo.
ZORVIK_API void EndVrDrawing(void);

/// @}
/// @name Shapes
/// Positions are in the units of the current projection. Angles are in degrees, 0 along +y and 90 along +x.
/// Filled shapes take their colour from the shapes texture's area, so they share draw calls with sprites and text.
/// A `segments` below 4 asks for as many as keep a curve within half a pixel of true.
/// @{

/// Draws one pixel, as a line across its square.
ZORVIK_API void DrawPixel(int posX, int posY, Color color);
/// As DrawPixel().
ZORVIK_API void DrawPixelV(Vector2 position, Color color);
/// Draws a line one pixel wide.
ZORVIK_API void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color);
/// As DrawLine().
ZORVIK_API void DrawLineV(Vector2 startPos, Vector2 endPos, Color color);
/// Draws a line `thick` wide about the segment. Up to 1 wide it lies on one side: above it, for a level line.
/// A line of no length draws nothing.
ZORVIK_API void DrawLineEx(Vector2 startPos, Vector2 endPos, float thick, Color color);
/// Draws a curve that leaves and arrives level, in 24 thick pieces.
ZORVIK_API void DrawLineBezier(Vector2 startPos, Vector2 endPos, float thick, Color color);
/// Draws lines one pixel wide through the points in turn; fewer than two draw nothing.
ZORVIK_API void DrawLineStrip(Vector2* points, int pointsCount, Color color);

/// Fills a part of a circle between two angles, in either order.
ZORVIK_API void DrawCircleSector(Vector2 center, float radius, int startAngle, int endAngle, int segments, Color color);
/// Outlines a part of a circle, with its two radii unless it goes whole turns.
ZORVIK_API void DrawCircleSectorLines(Vector2 center, float radius, int startAngle, int endAngle, int segments,
                                      Color color);
/// Fills a circle of 36 pieces.
ZORVIK_API void DrawCircle(int centerX, int centerY, float radius, Color color);
/// As DrawCircle().
ZORVIK_API void DrawCircleV(Vector2 center, float radius, Color color);
/// Fills a circle that shades from `color1` at its centre to `color2` at its rim.
ZORVIK_API void DrawCircleGradient(int centerX, int centerY, float radius, Color color1, Color color2);
/// Outlines a circle of 36 pieces.
ZORVIK_API void DrawCircleLines(int centerX, int centerY, float radius, Color color);
/// Fills an ellipse of 36 pieces, with the radii across and down.
ZORVIK_API void DrawEllipse(int centerX, int centerY, float radiusH, float radiusV, Color color);
/// Outlines an ellipse of 36 pieces.
ZORVIK_API void DrawEllipseLines(int centerX, int centerY, float radiusH, float radiusV, Color color);
/// Fills a part of a ring between two angles; equal angles draw nothing, and an inner radius of 0 a sector.
ZORVIK_API void DrawRing(Vector2 center, float innerRadius, float outerRadius, int startAngle, int endAngle,
                         int segments, Color color);
/// Outlines a part of a ring, with its two ends unless it goes whole turns.
ZORVIK_API void DrawRingLines(Vector2 center, float innerRadius, float outerRadius, int startAngle, int endAngle,
                              int segments, Color color);

/// Fills a rectangle.
ZORVIK_API void DrawRectangle(int posX, int posY, int width, int height, Color color);
/// As DrawRectangle().
ZORVIK_API void DrawRectangleV(Vector2 position, Vector2 size, Color color);
/// As DrawRectangle().
ZORVIK_API void DrawRectangleRec(Rectangle rec, Color color);
/// Fills a rectangle turned about `origin`, a point of the rectangle that is put on its x and y.
ZORVIK_API void DrawRectanglePro(Rectangle rec, Vector2 origin, float rotation, Color color);
/// Fills a rectangle that shades from `color1` along the top to `color2` along the bottom.
ZORVIK_API void DrawRectangleGradientV(int posX, int posY, int width, int height, Color color1, Color color2);
/// Fills a rectangle that shades from `color1` on the left to `color2` on the right.
ZORVIK_API void DrawRectangleGradientH(int posX, int posY, int width, int height, Color color1, Color color2);
/// Fills a rectangle with a colour at each corner: top left, bottom left, bottom right, top right.
ZORVIK_API void DrawRectangleGradientEx(Rectangle rec, Color col1, Color col2, Color col3, Color col4);
/// Outlines a rectangle one pixel wide, on its inside.
ZORVIK_API void DrawRectangleLines(int posX, int posY, int width, int height, Color color);
/// Outlines a rectangle `lineThick` wide on its inside; whole pixels, and at most half the shorter side.
ZORVIK_API void DrawRectangleLinesEx(Rectangle rec, int lineThick, Color color);
/// Fills a rectangle whose corners are rounded by `roundness` from 0 to 1 of half its shorter side.
ZORVIK_API void DrawRectangleRounded(Rectangle rec, float roundness, int segments, Color color);
/// Outlines a rounded rectangle on its outside.
ZORVIK_API void DrawRectangleRoundedLines(Rectangle rec, float roundness, int segments, int lineThick, Color color);

/// Fills a triangle. Give the corners anticlockwise on the screen, or the back-face culling drops it.
ZORVIK_API void DrawTriangle(Vector2 p1, Vector2 p2, Vector2 p3, Color color);
/// Outlines a triangle.
ZORVIK_API void DrawTriangleLines(Vector2 p1, Vector2 p2, Vector2 p3, Color color);
/// Fills the triangles that share the first point and each pair of the next; fewer than three draw nothing.
ZORVIK_API void DrawTriangleFan(Vector2* points, int pointsCount, Color color);
/// Fills the triangles of each three points in turn, all facing the way of the first.
ZORVIK_API void DrawTriangleStrip(Vector2* points, int pointsCount, Color color);
/// Fills a regular polygon whose first corner lies along +y from the centre, turned by `rotation`. At least 3 sides.
ZORVIK_API void DrawPoly(Vector2 center, int sides, float radius, float rotation, Color color);
/// Outlines a regular polygon.
ZORVIK_API void DrawPolyLines(Vector2 center, int sides, float radius, float rotation, Color color);

/// Whether two rectangles overlap; touching edges do not.
ZORVIK_API bool CheckCollisionRecs(Rectangle rec1, Rectangle rec2);
/// Whether two circles overlap or touch.
ZORVIK_API bool CheckCollisionCircles(Vector2 center1, float radius1, Vector2 center2, float radius2);
/// Whether a circle and a rectangle overlap. The rectangle's centre is taken at whole pixels.
ZORVIK_API bool CheckCollisionCircleRec(Vector2 center, float radius, Rectangle rec);
/// Whether a point lies in a rectangle or on its edge.
ZORVIK_API bool CheckCollisionPointRec(Vector2 point, Rectangle rec);
/// Whether a point lies in a circle or on its edge.
ZORVIK_API bool CheckCollisionPointCircle(Vector2 point, Vector2 center, float radius);
/// Whether a point lies inside a triangle of either winding; its edges are outside.
ZORVIK_API bool CheckCollisionPointTriangle(Vector2 point, Vector2 p1, Vector2 p2, Vector2 p3);
/// The overlap of two rectangles; all zero if CheckCollisionRecs() says they don't overlap.
ZORVIK_API Rectangle GetCollisionRec(Rectangle rec1, Rectangle rec2);

/// @}
/// @name Colours and pixels
/// @{

/// The colour with its alpha set from 0..1; other values are clamped.
ZORVIK_API Color Fade(Color color, float alpha);
/// The same as Fade().
ZORVIK_API Color ColorAlpha(Color color, float alpha);
/// Packs a colour as 0xRRGGBBAA.
ZORVIK_API int ColorToInt(Color color);
/// Unpacks 0xRRGGBBAA.
ZORVIK_API Color GetColor(int hexValue);
/// The four channels as floats from 0 to 1.
ZORVIK_API Quaternion ColorNormalize(Color color);
/// From four floats from 0 to 1, truncating. A value outside that range wraps.
ZORVIK_API Color ColorFromNormalized(Quaternion normalized);
/// Hue in degrees, then saturation and value from 0 to 1.
ZORVIK_API Vector3 ColorToHSV(Color color);
/// An opaque colour from hue in degrees, and saturation and value from 0 to 1.
ZORVIK_API Color ColorFromHSV(Vector3 hsv);
/// Lays a tinted `src` over `dst`. Each step rounds down, so opaque white comes out as 254.
ZORVIK_API Color ColorAlphaBlend(Color dst, Color src, Color tint);

/// The bytes of one level in a PixelFormat; 0 for an unknown format, a negative size or 2 GiB and more.
ZORVIK_API int GetPixelDataSize(int width, int height, int format);
/// Decodes the pixel at an address; all zero for a float or compressed format.
ZORVIK_API Color GetPixelColor(const void* pixel, int format);
/// Encodes a colour at an address; does nothing for a float or compressed format.
ZORVIK_API void SetPixelColor(void* pixel, Color color, int format);

/// @}
/// @name Loading and saving images
/// Images need no window. Release each one with UnloadImage(); after a failure its `data` is null.
/// @{

/// Loads an image by its extension: PNG, BMP, TGA, GIF, HDR, DDS, KTX or ASTC.
/// A DDS or KTX file in an encoding that PixelFormat lacks keeps its bytes, with format 0.
ZORVIK_API Image LoadImage(const char* fileName);
/// Loads the frames of a GIF, up to 1 GiB, one after another as PIXFMT_R8G8B8A8; the size is that of one frame.
/// Any other file loads as one frame, by LoadImage().
ZORVIK_API Image LoadImageAnim(const char* fileName, int* frames);
/// Loads bare pixels that follow `headerSize` bytes. A file with too few is refused.
ZORVIK_API Image LoadImageRaw(const char* fileName, int width, int height, int format, int headerSize);
/// Releases an image's pixels.
ZORVIK_API void UnloadImage(Image image);
/// Saves an image by the extension: PNG, BMP, TGA, KTX (with all levels) or RAW. The outcome is logged.
ZORVIK_API void ExportImage(Image image, const char* fileName);
/// Saves the base level's bytes as a C header whose names come from the file's.
ZORVIK_API void ExportImageAsCode(Image image, const char* fileName);

/// @}
/// @name Generating images
/// Each gives a new image in PIXFMT_R8G8B8A8, or an all-zero one for a size that is not positive or too large.
/// @{

/// One colour all over.
ZORVIK_API Image GenImageColor(int width, int height, Color color);
/// A gradient from the top down. The last row stops one step short of `bottom`.
ZORVIK_API Image GenImageGradientV(int width, int height, Color top, Color bottom);
/// A gradient from left to right. The last column stops one step short of `right`.
ZORVIK_API Image GenImageGradientH(int width, int height, Color left, Color right);
/// A round gradient that touches the nearer edges. `density` is the share of its radius that is all `inner`.
ZORVIK_API Image GenImageGradientRadial(int width, int height, float density, Color inner, Color outer);
/// A chequerboard whose cells are `checksX` by `checksY` pixels, with `col1` at the top left.
ZORVIK_API Image GenImageChecked(int width, int height, int checksX, int checksY, Color col1, Color col2);
/// Black and white pixels from GetRandomValue(); `factor` is the share of white.
ZORVIK_API Image GenImageWhiteNoise(int width, int height, float factor);
/// Grey fractal noise, the same for the same arguments. The offsets are pixels; a larger scale is finer.
ZORVIK_API Image GenImagePerlinNoise(int width, int height, int offsetX, int offsetY, float scale);
/// Grey cells, dark around one point in each tile that GetRandomValue() picks.
ZORVIK_API Image GenImageCellular(int width, int height, int tileSize);

/// @}
/// @name Reading and editing images
/// An edit may replace the image's block, and leaves an empty or compressed image as it is. It works on the
/// base level and most edits drop the smaller ones, so call ImageMipmaps() last.
/// @{

/// A new image with the same pixels in all levels.
ZORVIK_API Image ImageCopy(Image image);
/// A new image of the part of a rectangle that lies inside `image`; all zero if there is none.
ZORVIK_API Image ImageFromImage(Image image, Rectangle rec);
/// The base level as colours: null for an empty image, zeros for a compressed one. Release with free().
/// Floats saturate, and fields of 5 or 6 bits are only shifted, so their white is 248 or 252.
ZORVIK_API Color* GetImageData(Image image);
/// As GetImageData(), as floats from 0 to 1; those of a float image are not clamped. Release with free().
ZORVIK_API Quaternion* GetImageDataNormalized(Image image);
/// An array of `maxPaletteSize` colours that starts with the image's distinct visible ones. Release with free().
ZORVIK_API Color* GetImagePalette(Image image, int maxPaletteSize, int* extractCount);
/// The smallest rectangle around the pixels whose alpha is above a threshold from 0 to 1; all zero for none.
ZORVIK_API Rectangle GetImageAlphaBorder(Image image, float threshold);

/// Converts to another uncompressed PixelFormat. An image with mipmaps gets a full chain again.
ZORVIK_API void ImageFormat(Image* image, int newFormat);
/// Reduces to 16 bits by error diffusion. A split other than 5-6-5-0, 5-5-5-1 or 4-4-4-4 gives format 0.
ZORVIK_API void ImageDither(Image* image, int rBpp, int gBpp, int bBpp, int aBpp);
/// Adds every level down to 1x1.
ZORVIK_API void ImageMipmaps(Image* image);

/// Keeps the part of a rectangle that lies inside the image.
ZORVIK_API void ImageCrop(Image* image, Rectangle crop);
/// Lays the image at an offset on a canvas of colour `fill`. Does nothing if the size stays the same.
ZORVIK_API void ImageResizeCanvas(Image* image, int newWidth, int newHeight, int offsetX, int offsetY, Color fill);
/// Extends the canvas to the right and down, until its sides are powers of two.
ZORVIK_API void ImageToPOT(Image* image, Color fill);
/// Scales smoothly, at 8 bits for each channel.
ZORVIK_API void ImageResize(Image* image, int newWidth, int newHeight);
/// Scales by repeating or dropping pixels, at 8 bits for each channel.
ZORVIK_API void ImageResizeNN(Image* image, int newWidth, int newHeight);
/// Exchanges top and bottom.
ZORVIK_API void ImageFlipVertical(Image* image);
/// Exchanges left and right.
ZORVIK_API void ImageFlipHorizontal(Image* image);
/// Turns a quarter clockwise.
ZORVIK_API void ImageRotateCW(Image* image);
/// Turns a quarter anticlockwise.
ZORVIK_API void ImageRotateCCW(Image* image);

/// Sets to `color` each pixel whose alpha is at or below a threshold from 0 to 1.
ZORVIK_API void ImageAlphaClear(Image* image, Color color, float threshold);
/// Crops to GetImageAlphaBorder(), unless that is empty.
ZORVIK_API void ImageAlphaCrop(Image* image, float threshold);
/// Takes alpha from the grey level of a mask of the same size. PIXFMT_GRAY8 gains alpha; the rest become RGBA.
ZORVIK_API void ImageAlphaMask(Image* image, Image alphaMask);
/// Multiplies red, green and blue by alpha.
ZORVIK_API void ImageAlphaPremultiply(Image* image);
/// Multiplies all four channels by a colour's.
ZORVIK_API void ImageColorTint(Image* image, Color color);
/// Inverts red, green and blue.
ZORVIK_API void ImageColorInvert(Image* image);
/// Converts to PIXFMT_GRAY8, which drops alpha.
ZORVIK_API void ImageColorGrayscale(Image* image);
/// Changes the contrast by -100 (flat grey) to 100.
ZORVIK_API void ImageColorContrast(Image* image, float contrast);
/// Adds -255 to 255 to red, green and blue. A sum below 0 becomes 1.
ZORVIK_API void ImageColorBrightness(Image* image, int brightness);
/// Replaces each pixel that equals `color` in all four channels.
ZORVIK_API void ImageColorReplace(Image* image, Color color, Color replace);

/// @}
/// @name Drawing into images
/// All drawing is clipped, and changes only the base level. Pixels, lines and circles replace what is there.
/// The rest is laid on by ColorAlphaBlend(), and passes over float images.
/// @{

/// Draws a part of `src`, which may be `dst` itself, scaled to `dstRec`.
/// A source without alpha is copied untinted when the tint is opaque.
ZORVIK_API void ImageDraw(Image* dst, Image src, Rectangle srcRec, Rectangle dstRec, Color tint);
/// Blends a colour over the whole image, so a transparent one changes nothing.
ZORVIK_API void ImageClearBackground(Image* dst, Color color);
/// Sets one pixel.
ZORVIK_API void ImageDrawPixel(Image* dst, int x, int y, Color color);
/// As ImageDrawPixel(), at a truncated position.
ZORVIK_API void ImageDrawPixelV(Image* dst, Vector2 position, Color color);
/// Draws a line one pixel wide, both ends included.
ZORVIK_API void ImageDrawLine(Image* dst, int startX, int startY, int endX, int endY, Color color);
/// As ImageDrawLine(), between truncated positions.
ZORVIK_API void ImageDrawLineV(Image* dst, Vector2 start, Vector2 end, Color color);
/// Draws the outline of a circle.
ZORVIK_API void ImageDrawCircle(Image* dst, int centerX, int centerY, int radius, Color color);
/// As ImageDrawCircle(), around a truncated position.
ZORVIK_API void ImageDrawCircleV(Image* dst, Vector2 center, int radius, Color color);
/// Fills a rectangle.
ZORVIK_API void ImageDrawRectangle(Image* dst, int x, int y, int width, int height, Color color);
/// As ImageDrawRectangle(), with a truncated position and size.
ZORVIK_API void ImageDrawRectangleV(Image* dst, Vector2 position, Vector2 size, Color color);
/// As ImageDrawRectangle(), from a record.
ZORVIK_API void ImageDrawRectangleRec(Image* dst, Rectangle rec, Color color);
/// Draws a frame `thick` pixels wide on the inside of a rectangle.
ZORVIK_API void ImageDrawRectangleLines(Image* dst, Rectangle rec, int thick, Color color);
/// Renders text in the built-in font into a new image, at least 10 pixels high. Release with UnloadImage().
ZORVIK_API Image ImageText(const char* text, int fontSize, Color color);
/// Renders text at the font's base size into a new RGBA image, then scales the image up to `fontSize`.
/// An image too large to hold, at either size, gives an empty image and a warning. Release with UnloadImage().
ZORVIK_API Image ImageTextEx(Font font, const char* text, float fontSize, float spacing, Color tint);
/// Draws text in the built-in font, its top left at (x, y).
ZORVIK_API void ImageDrawText(Image* dst, const char* text, int x, int y, int fontSize, Color color);
/// Draws text, its top left at `position`.
ZORVIK_API void ImageDrawTextEx(Image* dst, Font font, const char* text, Vector2 position, float fontSize,
                                float spacing, Color tint);

/// @}
/// @name Textures
/// Textures live on the GPU, so they need the window; release each one before CloseWindow().
/// @{

/// Uploads an image, which stays the caller's. On failure the id is 0, with the image's sizes kept.
ZORVIK_API Texture LoadTextureFromImage(Image image);
/// Loads an image file as by LoadImage() and uploads it; all zero if the file doesn't load.
ZORVIK_API Texture LoadTexture(const char* fileName);
/// A framebuffer with an RGBA colour texture and a 24-bit depth renderbuffer. For a negative side or one over the
/// driver's limit the record is all zero, with a warning.
ZORVIK_API RenderTexture LoadRenderTexture(int width, int height);
/// Releases a texture. An id of 0 is passed over.
ZORVIK_API void UnloadTexture(Texture texture);
/// Releases a framebuffer and its attachments.
ZORVIK_API void UnloadRenderTexture(RenderTexture target);
/// Replaces the whole base level with pixels in the texture's own format, rows packed.
ZORVIK_API void UpdateTexture(Texture texture, const void* pixels);
/// Replaces one rectangle of the base level, its sides truncated, with pixels in the texture's format.
ZORVIK_API void UpdateTextureRec(Texture texture, Rectangle rec, const void* pixels);
/// Reads the base level back into a new image. All zero for a float or compressed format or a failed read.
ZORVIK_API Image GetTextureData(Texture texture);
/// The screen as an RGBA image, top row first. Release with UnloadImage().
ZORVIK_API Image GetScreenData(void);
/// Builds the levels of a texture whose sides are powers of two, and updates its count.
ZORVIK_API void GenTextureMipmaps(Texture* texture);
/// Sets a TextureFilterMode. Trilinear without mipmaps warns and filters linearly.
ZORVIK_API void SetTextureFilter(Texture texture, int filterMode);
/// Sets a TextureWrapMode on both axes.
ZORVIK_API void SetTextureWrap(Texture texture, int wrapMode);
/// Makes a cube map from the six faces of one image in a CubemapLayout; the image stays the caller's.
/// Panoramas are refused, as is a layout that can't be told from the proportions: the id is then 0.
ZORVIK_API TextureCubemap LoadTextureCubemap(Image image, int layout);

/// @}
/// @name Drawing textures
/// Sizes and positions are in the units of the current projection, angles in degrees. A texture of id 0 draws
/// nothing. A negative source width or height mirrors the picture. Successive draws of one texture share a draw call.
/// @{

/// Draws a part of a texture into a rectangle, turned about `origin`, a point of the rectangle put on its x and y.
ZORVIK_API void DrawTexturePro(Texture texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                               Color tint);
/// Draws a whole texture with its top left at a point.
ZORVIK_API void DrawTexture(Texture texture, int posX, int posY, Color tint);
/// As DrawTexture().
ZORVIK_API void DrawTextureV(Texture texture, Vector2 position, Color tint);
/// Draws a whole texture scaled, turned about its top left.
ZORVIK_API void DrawTextureEx(Texture texture, Vector2 position, float rotation, float scale, Color tint);
/// Draws a part of a texture at its own size.
ZORVIK_API void DrawTextureRec(Texture texture, Rectangle source, Vector2 position, Color tint);
/// Fills a rectangle with `tiling` copies of the texture from `offset`, both in texture sizes.
/// Beyond one copy it needs TEXWRAP_REPEAT.
ZORVIK_API void DrawTextureQuad(Texture texture, Vector2 tiling, Vector2 offset, Rectangle quad, Color tint);
/// Fills a rectangle with tiles of a part of a texture at `scale`; tiles at the far edges are cut.
/// Each tile turns about its own `origin`. Draws nothing when a tile would be less than a pixel or mirrored,
/// or the rectangle endless.
ZORVIK_API void DrawTextureTiled(Texture texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation,
                                 float scale, Color tint);
/// Draws a part of a texture whose borders keep their size while the middle stretches. Borders wider than the
/// rectangle share it out, and the middle is left out.
ZORVIK_API void DrawTextureNPatch(Texture texture, NPatchDesc nPatch, Rectangle dest, Vector2 origin, float rotation,
                                  Color tint);

/// @}
/// @name Fonts and text
/// Fonts hold textures, so they are loaded, drawn and released on the window's thread while it is open.
/// Measuring needs no window. Text is UTF-8; each byte of a bad sequence stands for one '?'.
/// A font's glyph array may be edited between calls, so each call that lays out a text learns afresh how far
/// the codepoints ascend, and only as far as its own codepoints lie; a glyph found there costs a glance or a
/// binary search. So a codepoint late in a large font costs the call one read of the array up to it, and one
/// that the font lacks a read of the whole array. Where the codepoints stop ascending, each lookup of a glyph
/// beyond that point reads on from it.
/// @{

/// The kind of glyph image that LoadFontData() makes.
typedef enum FontType {
    FONTTYPE_DEFAULT = 0, ///< 8-bit anti-aliased coverage.
    FONTTYPE_BITMAP,      ///< Coverage thresholded to 0 or 255.
    FONTTYPE_SDF,         ///< A signed distance field: 128 on the outline, 64 a pixel, higher inside.
} FontType;

/// Builds the built-in 10-pixel font of codepoints 32 to 255. InitWindow() calls it.
ZORVIK_API void LoadFontDefault(void);
/// Releases the built-in font. CloseWindow() calls it.
ZORVIK_API void UnloadFontDefault(void);
/// The built-in font, sharing its texture and arrays: never unload it. All zero while no window is open.
ZORVIK_API Font GetFontDefault(void);

/// Rasterizes codepoints of a TrueType or OpenType file into GRAY8 images (a null `codepoints` means 32, 33, ...;
/// a `count` of 0 or less means 95). Null, with a warning, for a file that is missing or not a font, for a
/// size beyond 16384 pixels either way or one at which a glyph image would be wider or higher than 16384 pixels,
/// for a count whose glyph array could not be allocated, and when a glyph image could not be.
/// Release each glyph's image with UnloadImage() and the array with free().
ZORVIK_API Glyph* LoadFontData(const char* fileName, int fontSize, int* codepoints, int count, int type);
/// Packs glyph images into a square gray-alpha atlas, in rows (method 0) or by skyline (method 1). `*recs`
/// receives each glyph's place, to be released with free(); a glyph that found no place has an empty one, and
/// an atlas in rows that places none warns.
ZORVIK_API Image GenImageFontAtlas(const Glyph* glyphs, Rectangle** recs, int count, int fontSize, int padding,
                                   int method);
/// Loads a TrueType or OpenType font at a pixel size. Gives the built-in font if the file or the size can't be
/// used (see LoadFontData()).
/// Release with UnloadFont().
ZORVIK_API Font LoadFontEx(const char* fileName, int fontSize, int* codepoints, int count);
/// Loads a font by its extension: ".ttf" and ".otf" at size 32, ".fnt" descriptors, or an image font on
/// magenta. Its texture filters by nearest pixel. Gives the built-in font, with a warning, on failure.
ZORVIK_API Font LoadFont(const char* fileName);
/// Cuts a font out of an image whose glyphs stand in rows on a background of the key colour, with codepoints
/// from `firstCodepoint` on; at most 256 of them. An image outside that layout gives the built-in font with a
/// warning. The image stays the caller's. Release with UnloadFont().
ZORVIK_API Font LoadFontFromImage(Image image, Color key, int firstCodepoint);
/// Releases a loaded font. Does nothing for the built-in font or a copy of it.
ZORVIK_API void UnloadFont(Font font);

/// The index of the first glyph with this codepoint; for one the font lacks, 63 (0 in a font of 63 glyphs
/// or fewer), which is '_' in a font from codepoint 32.
ZORVIK_API int GetGlyphIndex(Font font, int codepoint);
/// Draws one glyph's rectangle, `scale` times its size, ignoring its offsets.
ZORVIK_API void DrawTextCodepoint(Font font, int codepoint, Vector2 position, float scale, Color tint);
/// Draws text, breaking lines at '\n', which move down one and a half base sizes.
ZORVIK_API void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint);
/// Draws text in the built-in font, at least 10 pixels high, with a tenth of the size between glyphs.
ZORVIK_API void DrawText(const char* text, int x, int y, int fontSize, Color color);
/// Draws "%2i FPS" at size 20, in green.
ZORVIK_API void DrawFPS(int x, int y);
/// Draws text inside a box, wrapped at its right edge by glyphs or by words, and stops at its bottom edge.
/// Glyphs from `selectionStart` on, `selectionLength` of them, are drawn in `selectionTint` over a
/// `selectionBackTint` background.
ZORVIK_API void DrawTextRecEx(Font font, const char* text, Rectangle rec, float fontSize, float spacing, bool wrapWords,
                              Color tint, int selectionStart, int selectionLength, Color selectionTint,
                              Color selectionBackTint);
/// As DrawTextRecEx(), with nothing selected.
ZORVIK_API void DrawTextRec(Font font, const char* text, Rectangle rec, float fontSize, float spacing, bool wrapWords,
                            Color tint);
/// The size of text as DrawTextEx() lays it out: its widest line and its lines' height. (0, 0) for a font
/// without glyphs.
ZORVIK_API Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing);
/// The width of text drawn with DrawText(); 0 while no window is open.
ZORVIK_API int MeasureText(const char* text, int fontSize);

/// @}
/// @name Strings and UTF-8
/// A `const char*` result lies in a static buffer of that function's own: it lasts until the function's next
/// call and is cut at 1023 bytes. Such functions are for one thread at a time.
/// @{

/// The number of bytes before the terminator; 0 for null.
ZORVIK_API unsigned int TextLength(const char* text);
/// Whether two strings hold the same bytes.
ZORVIK_API bool TextIsEqual(const char* text1, const char* text2);
/// The byte offset at which `find` first occurs; -1 if it doesn't.
ZORVIK_API int TextFindIndex(const char* text, const char* find);
/// The value of an optional sign and the decimal digits after it. Leading blanks are not skipped.
ZORVIK_API int TextToInteger(const char* text);
/// Formats as printf() does. The last four results stay valid.
ZORVIK_API const char* TextFormat(const char* text, ...) ZORVIK_PRINTF(1);
/// Up to `length` bytes from `position` on.
ZORVIK_API const char* TextSubtext(const char* text, int position, int length);
/// Joins strings with a delimiter between them. One that doesn't fit the buffer is left out whole.
ZORVIK_API const char* TextJoin(const char** texts, int count, const char* delimiter);
/// Splits at a delimiter into at most 128 pieces, which lie in a static buffer.
ZORVIK_API const char** TextSplit(const char* text, char delimiter, int* count);
/// Converts each byte to upper case, by the C locale in force.
ZORVIK_API const char* TextToUpper(const char* text);
/// Converts each byte to lower case, by the C locale in force.
ZORVIK_API const char* TextToLower(const char* text);
/// Turns "my_name" into "MyName".
ZORVIK_API const char* TextToPascal(const char* text);
/// Copies a string into `dst`, which must have room, and gives its length.
ZORVIK_API int TextCopy(char* dst, const char* src);
/// Copies `append` to `text + *position`, which must have room, and moves `*position` to its end.
ZORVIK_API void TextAppend(char* text, const char* append, int* position);
/// Replaces every occurrence; null if an argument is null or `replace` is empty. Release with free().
ZORVIK_API char* TextReplace(const char* text, const char* replace, const char* by);
/// Inserts at a byte position, which is clamped to the text. Release with free().
ZORVIK_API char* TextInsert(const char* text, const char* insert, int position);

/// Decodes the UTF-8 sequence at `text` and gives its length. A bad sequence decodes as '?'.
ZORVIK_API int GetNextCodepoint(const char* text, int* bytesProcessed);
/// Decodes up to 512 codepoints into a static array.
ZORVIK_API int* GetCodepoints(const char* text, int* count);
/// Counts the codepoints; each byte of a bad sequence counts as one.
ZORVIK_API int GetCodepointsCount(const char* text);
/// The UTF-8 bytes of a codepoint, with no terminator; none above U+10FFFF.
ZORVIK_API const char* CodepointToUtf8(int codepoint, int* byteLength);
/// Encodes codepoints as a terminated UTF-8 string. Release with free().
ZORVIK_API char* TextToUtf8(const int* codepoints, int length);

/// @}
/// @name 3D primitives
/// Shapes in world units for a 3D camera mode, batched with the 2D ones. Angles are degrees; curves are
/// stepped in whole degrees.
/// @{

ZORVIK_API void DrawLine3D(Vector3 startPos, Vector3 endPos, Color color);
/// A short line, 0.1 long along z.
ZORVIK_API void DrawPoint3D(Vector3 position, Color color);
/// A circle of 36 segments in the xy plane, turned by `rotationAngle` about `rotationAxis`.
ZORVIK_API void DrawCircle3D(Vector3 center, float radius, Vector3 rotationAxis, float rotationAngle, Color color);
ZORVIK_API void DrawTriangle3D(Vector3 v1, Vector3 v2, Vector3 v3, Color color);
/// Triangles of each point with the two before it, in one winding; nothing for fewer than 3 points.
ZORVIK_API void DrawTriangleStrip3D(Vector3* points, int pointsCount, Color color);
/// A box centred on `position`.
ZORVIK_API void DrawCube(Vector3 position, float width, float height, float length, Color color);
ZORVIK_API void DrawCubeV(Vector3 position, Vector3 size, Color color);
ZORVIK_API void DrawCubeWires(Vector3 position, float width, float height, float length, Color color);
ZORVIK_API void DrawCubeWiresV(Vector3 position, Vector3 size, Color color);
/// A box with the whole texture on each face.
ZORVIK_API void DrawCubeTexture(Texture texture, Vector3 position, float width, float height, float length,
                                Color color);
/// A sphere of `rings` bands between its poles and `slices` around; nothing when either is below 0 or slices is 0.
ZORVIK_API void DrawSphereEx(Vector3 centerPos, float radius, int rings, int slices, Color color);
/// A sphere of 16 rings and 16 slices.
ZORVIK_API void DrawSphere(Vector3 centerPos, float radius, Color color);
/// As DrawSphereEx(), in lines.
ZORVIK_API void DrawSphereWires(Vector3 centerPos, float radius, int rings, int slices, Color color);
/// A cylinder standing on `position`, capped at both ends; a cone when `radiusTop` is 0. Slices run from 3 to 360.
ZORVIK_API void DrawCylinder(Vector3 position, float radiusTop, float radiusBottom, float height, int slices,
                             Color color);
/// As DrawCylinder(), in lines.
ZORVIK_API void DrawCylinderWires(Vector3 position, float radiusTop, float radiusBottom, float height, int slices,
                                  Color color);
/// A flat rectangle in the xz plane, untextured.
ZORVIK_API void DrawPlane(Vector3 centerPos, Vector2 size, Color color);
/// A line 10000 directions long from the ray's position.
ZORVIK_API void DrawRay(Ray ray, Color color);
/// Lines along x and z on the ground, `slices` / 2 on each side of the centre, which is darker.
ZORVIK_API void DrawGrid(int slices, float spacing);
/// The three axes, one unit long, in red, green and blue.
ZORVIK_API void DrawGizmo(Vector3 position);

/// @}
/// @name Meshes
/// The generators upload what they build, so they need a window. Each returns a mesh to release with UnloadMesh():
/// the empty mesh, with no vertices and nothing uploaded, if the counts or the image make no shape or too large a one.
/// Their triangles turn counter-clockwise seen from outside, and y is up.
/// @{

/// Loads no meshes, whatever the file: sets `*meshCount` to 0 and returns null.
ZORVIK_API Mesh* LoadMeshes(const char* fileName, int* meshCount);
/// Releases a mesh's arrays, its GPU buffers and its id array. Not for a mesh that a model has taken over.
ZORVIK_API void UnloadMesh(Mesh mesh);

/// A regular polygon in the plane y = 0, facing +y: a fan of `sides` triangles, at least 3.
ZORVIK_API Mesh GenMeshPoly(int sides, float radius);
/// The plane y = 0, centred on the origin, in resX x resZ squares; indexed, so at most 65536 vertices.
ZORVIK_API Mesh GenMeshPlane(float width, float length, int resX, int resZ);
/// A box centred on the origin, with 4 vertices for each face; indexed.
ZORVIK_API Mesh GenMeshCube(float width, float height, float length);
/// A sphere centred on the origin, with its poles on the z axis; at least 3 rings and 3 slices.
ZORVIK_API Mesh GenMeshSphere(float radius, int rings, int slices);
/// The half of that sphere with y >= 0, open at its rim.
ZORVIK_API Mesh GenMeshHemiSphere(float radius, int rings, int slices);
/// A closed cylinder standing on the plane y = 0, with at least 3 slices.
ZORVIK_API Mesh GenMeshCylinder(float radius, float height, int slices);
/// A ring about the z axis, `size` across its middle; `radius`, of its tube relative to the ring, is held to 0.1..1.
ZORVIK_API Mesh GenMeshTorus(float radius, float size, int radSeg, int sides);
/// A trefoil knot scaled by `size`; `radius`, held to 0.5..3, sets its thickness.
ZORVIK_API Mesh GenMeshKnot(float radius, float size, int radSeg, int sides);
/// A terrain with a square of two triangles for each four pixels, as high as their brightness; `size` is that of the
/// whole image, which starts at the origin. Flat normals.
ZORVIK_API Mesh GenMeshHeightmap(Image heightmap, Vector3 size);
/// A block of `cubeSize` for each white pixel, walled where it meets black or the edge, and a floor and ceiling for
/// each black one; pixel (0, 0) is centred on the origin. Only exact white and black count.
ZORVIK_API Mesh GenMeshCubicmap(Image cubicmap, Vector3 cubeSize);

/// The smallest box around the positions; all zero if there are none.
ZORVIK_API BoundingBox MeshBoundingBox(Mesh mesh);
/// Computes 4-float tangents from the triangles, through the indices if the mesh has them, and uploads them.
/// Needs texture coordinates and normals.
ZORVIK_API void MeshTangents(Mesh* mesh);
/// Does nothing: tangents carry their handedness in their fourth component.
ZORVIK_API void MeshBinormals(Mesh* mesh);
/// Gives the vertices that share a position (within 1e-6) the normalised sum of their normals, and uploads them.
ZORVIK_API void MeshNormalsSmooth(Mesh* mesh);
/// Writes a Wavefront OBJ file if the name ends in ".obj", through the indices when the mesh has them.
ZORVIK_API void ExportMesh(Mesh mesh, const char* fileName);

/// @}
/// @name Models, materials and animations
/// A model owns its meshes, its materials' slot arrays and its bones, but not its materials' shaders and textures:
/// release those with UnloadMaterial() on each of its materials, then the rest with UnloadModel(). The library
/// keeps its own note of the slot arrays it made, so where the program keeps a model's arrays, and whether it
/// grows, moves or replaces them, or puts a model together itself of default materials, changes nothing. Each
/// material is in one model only, and released once. Models need the window.
/// @{

/// Loads an OBJ (with its MTL), IQM, glTF or GLB file. Never fails outright: what it can't read becomes a 1x1x1 cube
/// or the default material, with a warning. Release with UnloadModel().
ZORVIK_API Model LoadModel(const char* fileName);
/// A model of one mesh and the default material. The model takes the mesh over: don't unload it on its own.
ZORVIK_API Model LoadModelFromMesh(Mesh mesh);
/// Releases the meshes, the slot arrays of its materials and of those it came with that UnloadMaterial() released
/// before the program replaced them, and the model's arrays; not the materials' shaders and textures. Where the
/// materials are released with UnloadMaterial() too, that comes first. A slot array the program allocated itself
/// is freed here and by UnloadMaterial() alike: give it to one of them.
ZORVIK_API void UnloadModel(Model model);

/// Counts the materials of an MTL file, and gives each the default shader and no slots; nothing else of the file is
/// applied. Null, with a count of 0, on failure. Release each with UnloadMaterial() and the array with free().
ZORVIK_API Material* LoadMaterials(const char* fileName, int* materialCount);
/// The default shader, a white diffuse slot with the default texture, and a white specular slot.
ZORVIK_API Material LoadMaterialDefault(void);
/// Releases the shader and textures unless they are the default ones, then the slot array, once. The slot array
/// of a material in a model from LoadModel() or LoadModelFromMesh() is left to UnloadModel(). Of a model the program
/// put together itself, make no default material between UnloadMaterial() on its materials and its UnloadModel();
/// one made there must be released before any other material or model is made, since the two could share a slot
/// array.
ZORVIK_API void UnloadMaterial(Material material);
/// Puts a texture in a MaterialSlotIndex. The one it replaces is not released. Ignored for a material without slots.
ZORVIK_API void SetMaterialTexture(Material* material, int mapType, Texture texture);
/// Gives a mesh of the model one of its materials. An id out of range is ignored with a warning.
ZORVIK_API void SetModelMeshMaterial(Model* model, int meshId, int materialId);

/// Reads the animations of an IQM file; null on failure. Release each with UnloadModelAnimation(), then the array
/// with free().
ZORVIK_API ModelAnimation* LoadModelAnimations(const char* fileName, int* animsCount);
/// Poses the model's meshes at a frame, which wraps round, and uploads them. Each vertex follows its first bone.
ZORVIK_API void UpdateModelAnimation(Model model, ModelAnimation anim, int frame);
/// Releases an animation's bones and frames.
ZORVIK_API void UnloadModelAnimation(ModelAnimation anim);
/// Whether the animation has the model's skeleton: as many bones, with the same parents.
ZORVIK_API bool IsModelAnimationValid(Model model, ModelAnimation anim);

/// Draws a model at once, not through the batch, with each mesh's material tinted by `tint`.
ZORVIK_API void DrawModel(Model model, Vector3 position, float scale, Color tint);
/// Draws a model scaled, then turned by degrees about an axis, then moved to `position`.
ZORVIK_API void DrawModelEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                            Color tint);
/// As DrawModel(), with the edges of the triangles only.
ZORVIK_API void DrawModelWires(Model model, Vector3 position, float scale, Color tint);
/// As DrawModelEx(), with the edges of the triangles only.
ZORVIK_API void DrawModelWiresEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle,
                                 Vector3 scale, Color tint);
/// Draws a whole texture on an upright quad that turns to face the camera, `size` wide.
ZORVIK_API void DrawBillboard(Camera camera, Texture texture, Vector3 center, float size, Color tint);
/// As DrawBillboard(), with a part of the texture in pixels; the quad keeps the part's proportions.
ZORVIK_API void DrawBillboardRec(Camera camera, Texture texture, Rectangle sourceRec, Vector3 center, float size,
                                 Color tint);
/// Draws the edges of a box.
ZORVIK_API void DrawBoundingBox(BoundingBox box, Color color);

/// @}
/// @name 3D collision
/// Touching counts as colliding. A ray's direction need not have length 1; distances are in its length.
/// A RayHit without a hit is all zero.
/// @{

ZORVIK_API bool CheckCollisionSpheres(Vector3 centerA, float radiusA, Vector3 centerB, float radiusB);
ZORVIK_API bool CheckCollisionBoxes(BoundingBox box1, BoundingBox box2);
ZORVIK_API bool CheckCollisionBoxSphere(BoundingBox box, Vector3 center, float radius);
/// Whether the ray's whole line, behind its position too, passes within the radius.
ZORVIK_API bool CheckCollisionRaySphere(Ray ray, Vector3 center, float radius);
/// As CheckCollisionRaySphere(), and writes where the line enters the sphere, or leaves it from inside.
/// The point means nothing without a hit.
ZORVIK_API bool CheckCollisionRaySphereEx(Ray ray, Vector3 center, float radius, Vector3* collisionPoint);
/// Whether the ray, from its position on, meets the box.
ZORVIK_API bool CheckCollisionRayBox(Ray ray, BoundingBox box);
/// The hit in front of the ray's position, with the normal of the winding p1, p2, p3.
ZORVIK_API RayHit GetCollisionRayTriangle(Ray ray, Vector3 p1, Vector3 p2, Vector3 p3);
/// The nearest hit on any triangle of the model's meshes, placed by its transform. Animation is not consulted.
ZORVIK_API RayHit GetCollisionRayModel(Ray ray, Model model);
/// The hit on the plane y = groundHeight, in front of the ray's position.
ZORVIK_API RayHit GetCollisionRayGround(Ray ray, float groundHeight);

/// @}
/// @name Audio device
/// Audio needs no window. Call the audio functions from one thread at a time; the mixer runs on a thread of its own.
/// They ignore the empty record of a failed load, and are harmless while the device is closed.
/// @{

/// Opens the default playback device and starts mixing, in float stereo at 44100 Hz. Does nothing if it is open.
/// Failure is logged as an error, which ends the process unless SetTraceLogExit() has raised that level.
ZORVIK_API void InitAudioDevice(void);
/// Stops the mixer and closes the device.
ZORVIK_API void CloseAudioDevice(void);
/// Whether the device is open.
ZORVIK_API bool IsAudioDeviceReady(void);
/// Scales all that the open device plays; at first 1. A negative volume is ignored.
ZORVIK_API void SetMasterVolume(float volume);

/// @}
/// @name Waves
/// @{

/// Loads a WAV or Ogg Vorbis file as 16-bit samples, or an MP3 file as floats, by its extension.
/// On failure `data` is null and a warning is logged. Release with UnloadWave().
ZORVIK_API Wave LoadWave(const char* fileName);
/// Frees the samples.
ZORVIK_API void UnloadWave(Wave wave);
/// Writes a ".wav" file, or the bare samples as a ".raw" file.
ZORVIK_API void ExportWave(Wave wave, const char* fileName);
/// Writes a C header that holds the samples as an array of bytes, named after the file.
ZORVIK_API void ExportWaveAsCode(Wave wave, const char* fileName);
/// Converts in place; `sampleSize` is 8, 16 or 32. On failure the wave stays as it was.
ZORVIK_API void WaveFormat(Wave* wave, int sampleRate, int sampleSize, int channels);
/// A copy with samples of its own. Release with UnloadWave().
ZORVIK_API Wave WaveCopy(Wave wave);
/// Keeps the frames from `initSample` up to but not including `finalSample`, which must be below the frame count.
ZORVIK_API void WaveCrop(Wave* wave, int initSample, int finalSample);
/// The samples as floats: (v - 127) / 256 from 8 bits, v / 32767 from 16. Null if there are none. Release with free().
ZORVIK_API float* GetWaveData(Wave wave);

/// @}
/// @name Sounds
/// @{

/// Loads a file as LoadWave() does. On failure `stream.buffer` is null. Release with UnloadSound().
ZORVIK_API Sound LoadSound(const char* fileName);
/// Makes a sound from a copy of a wave's samples. Release with UnloadSound().
ZORVIK_API Sound LoadSoundFromWave(Wave wave);
/// Frees a sound, and stops it and its copies.
ZORVIK_API void UnloadSound(Sound sound);
/// Stops a sound and overwrites its start. `samplesCount` counts frames of two floats; any surplus is dropped.
ZORVIK_API void UpdateSound(Sound sound, const void* data, int samplesCount);
/// Plays from the start, even if the sound is playing or paused.
ZORVIK_API void PlaySound(Sound sound);
/// Stops a playing sound. A paused one stays paused.
ZORVIK_API void StopSound(Sound sound);
/// Holds a sound where it is.
ZORVIK_API void PauseSound(Sound sound);
/// Goes on from where the sound was paused.
ZORVIK_API void ResumeSound(Sound sound);
/// Whether a sound is playing and not paused. Its copies don't count.
ZORVIK_API bool IsSoundPlaying(Sound sound);
/// Scales a sound's samples; at first 1.
ZORVIK_API void SetSoundVolume(Sound sound, float volume);
/// Scales a sound's speed, and with it the pitch: 2 is an octave up. A pitch of 0 or below is ignored.
ZORVIK_API void SetSoundPitch(Sound sound, float pitch);

/// Plays a copy of a sound, at its volume but not its pitch. Sixteen copies can play; one more cuts off the oldest.
ZORVIK_API void PlaySoundMulti(Sound sound);
/// Stops every copy.
ZORVIK_API void StopSoundMulti(void);
/// The number of copies that are playing.
ZORVIK_API int GetSoundsPlaying(void);

/// @}
/// @name Music
/// @{

/// Opens a WAV, Ogg Vorbis, MP3, XM or MOD file, by its extension. The music loops unless you clear `looping`.
/// On failure `context` is null and a warning is logged. Release with UnloadMusicStream().
ZORVIK_API Music LoadMusicStream(const char* fileName);
/// Stops the music and closes its file.
ZORVIK_API void UnloadMusicStream(Music music);
/// Decodes what the mixer will need next. Call it every frame, or the music falls silent.
ZORVIK_API void UpdateMusicStream(Music music);
/// Plays from where the music stands.
ZORVIK_API void PlayMusicStream(Music music);
/// Stops and rewinds. Paused music is rewound but stays paused, and keeps the moment that it had already decoded.
ZORVIK_API void StopMusicStream(Music music);
/// Holds the music where it is.
ZORVIK_API void PauseMusicStream(Music music);
/// Goes on from where the music was paused.
ZORVIK_API void ResumeMusicStream(Music music);
/// Whether the music is playing and not paused. Without `looping`, that ends once the last frame has been mixed.
ZORVIK_API bool IsMusicPlaying(Music music);
/// Scales the music's samples; at first 1.
ZORVIK_API void SetMusicVolume(Music music, float volume);
/// Scales the music's speed, and with it the pitch. A pitch of 0 or below is ignored.
ZORVIK_API void SetMusicPitch(Music music, float pitch);
/// The length of one pass, in seconds.
ZORVIK_API float GetMusicTimeLength(Music music);
/// The seconds decoded of this pass, which run ahead of what is heard by up to the stream's two halves.
ZORVIK_API float GetMusicTimePlayed(Music music);

/// @}
/// @name Audio streams
/// A stream plays samples that the program supplies. It has two halves: refill one while the other plays.
/// @{

/// Makes a stream; `sampleSize` is 8 (unsigned), 16 (signed) or 32 (float). Release with CloseAudioStream().
ZORVIK_API AudioStream InitAudioStream(unsigned int sampleRate, unsigned int sampleSize, unsigned int channels);
/// Stops and frees a stream.
ZORVIK_API void CloseAudioStream(AudioStream stream);
/// Whether a half is free for UpdateAudioStream().
ZORVIK_API bool IsAudioStreamProcessed(AudioStream stream);
/// Fills a free half. `samplesCount` is frames times channels: too few are padded with silence, too many refused.
ZORVIK_API void UpdateAudioStream(AudioStream stream, const void* data, int samplesCount);
/// Plays from the first half. A stream that runs dry plays silence until it is refilled.
ZORVIK_API void PlayAudioStream(AudioStream stream);
/// Stops a playing stream and drops its samples. A paused one stays paused.
ZORVIK_API void StopAudioStream(AudioStream stream);
/// Holds a stream where it is.
ZORVIK_API void PauseAudioStream(AudioStream stream);
/// Goes on from where the stream was paused.
ZORVIK_API void ResumeAudioStream(AudioStream stream);
/// Whether a stream is playing and not paused.
ZORVIK_API bool IsAudioStreamPlaying(AudioStream stream);
/// Scales a stream's samples; at first 1.
ZORVIK_API void SetAudioStreamVolume(AudioStream stream, float volume);
/// Scales a stream's speed, and with it the pitch. A pitch of 0 or below is ignored.
ZORVIK_API void SetAudioStreamPitch(AudioStream stream, float pitch);
/// Sets the frames in each half of later streams and music; at first 4096. A half is never below the device's period.
ZORVIK_API void SetAudioStreamBufferSizeDefault(int size);

/// @}
/// @name Audio buffers
/// The voices beneath sounds and streams. Most programs have no need of them.
/// @{

/// Makes a silent, stopped, tracked buffer. `format` is 1 (8-bit unsigned), 2 (16-bit signed) or 5 (float), and
/// `usage` an AudioBufferUsage. On failure it logs an error and gives null. Release with UnloadAudioBuffer().
ZORVIK_API AudioBuffer* LoadAudioBuffer(int format, unsigned int channels, unsigned int sampleRate,
                                        unsigned int sizeInFrames, int usage);
/// Untracks and frees a buffer.
ZORVIK_API void UnloadAudioBuffer(AudioBuffer* buffer);
/// Adds a buffer to those that the mixer plays, unless it is one of them.
ZORVIK_API void TrackAudioBuffer(AudioBuffer* buffer);
/// Takes a buffer from the mixer.
ZORVIK_API void UntrackAudioBuffer(AudioBuffer* buffer);
/// Plays from the first frame.
ZORVIK_API void PlayAudioBuffer(AudioBuffer* buffer);
/// Stops a playing buffer. A paused one stays paused.
ZORVIK_API void StopAudioBuffer(AudioBuffer* buffer);
/// Holds a buffer where it is.
ZORVIK_API void PauseAudioBuffer(AudioBuffer* buffer);
/// Goes on from where the buffer was paused.
ZORVIK_API void ResumeAudioBuffer(AudioBuffer* buffer);
/// Whether a buffer is playing and not paused.
ZORVIK_API bool IsAudioBufferPlaying(const AudioBuffer* buffer);
/// Scales a buffer's samples; at first 1.
ZORVIK_API void SetAudioBufferVolume(AudioBuffer* buffer, float volume);
/// Scales a buffer's speed, and with it the pitch. A pitch of 0 or below is ignored.
ZORVIK_API void SetAudioBufferPitch(AudioBuffer* buffer, float pitch);

/// @}

#ifdef __cplusplus
}
#endif

#endif
