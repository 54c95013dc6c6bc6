// Opens and closes the one window with its OpenGL context, and fits the screen to the display.
#include "core/core.h"
#include "core/display_fit.h"

#include <zorvik/zkgl.h>

#include <GLFW/glfw3.h>

#include <cstdint>
#include <ctime>
#include <utility>
#include <vector>

using namespace zorvik;

namespace {

constexpr const char* kVersion = "3.1-dev";
constexpr Color kStartColor{245, 245, 245, 255};
constexpr int kSolidGlyph = 95; ///< The default font's fully set glyph, of codepoint 127.

// X11 keeps a window's sides in 16 bits. The whole picture has a limit of its own, found by trying: the driver sends
// it to the server at four bytes a pixel, and past the largest square that worked, a little short of 4 GiB, the X
// connection fails. Pictures of other shapes fail at the same number of pixels.
constexpr unsigned int kMaxWindowSide = 65535;
constexpr uint64_t kMaxWindowPixels = uint64_t{32704} * 32704;

const char* titleOrBlank() { return CORE.title.empty() ? " " : CORE.title.c_str(); }

// InitWindow() registers this before glfwInit(), so that a failure to initialize is logged with
// its cause too.
void ErrorCallback(int error, const char* description)
{
    TraceLog(LOG_WARNING, "GLFW: Error: %i Description: %s", error, description);
}

// After a resize, render (through SetupViewport()), screen and framebuffer all hold the same new
// size, while CORE.display and CORE.renderOffset stay as they were.
void WindowSizeCallback(GLFWwindow*, int width, int height)
{
    SetupViewport(width, height);
    CORE.screen = CORE.framebuffer = {static_cast<unsigned int>(width), static_cast<unsigned int>(height)};
    CORE.resized = true;
}

void WindowIconifyCallback(GLFWwindow*, int iconified) { CORE.minimized = iconified != 0; }

void WindowFocusCallback(GLFWwindow*, int focused) { CORE.focused = focused != 0; }

// Everything of a window's life goes, the clock's measures included, but the configuration flags, the title, the
// target frame time, and whether the program runs fullscreen (as it chose with the flags or with the last
// ToggleFullscreen()) and always, which the next window starts with.
void resetState()
{
    // Each field not named here gets its default value. The title has to be moved out before CORE
    // is overwritten, and returns with the rest.
    CoreState kept = {.flags = CORE.flags,
                      .title = std::move(CORE.title),
                      .fullscreen = CORE.fullscreen,
                      .alwaysRun = CORE.alwaysRun,
                      .timing = {.target = CORE.timing.target}};
    CORE = std::move(kept);
    // These come after the assignment, which would overwrite them.
    CORE.input.exitKey = KEYCODE_ESCAPE;
    CORE.input.mouseScale = {1, 1};
    CORE.input.lastGamepadButton = -1;
    CORE.screenScale = MatrixIdentity();
}

// Stays silent when the screen is neither scaled down nor up.
void logFit(Size screen, const DisplayFit& fit)
{
    if (fit.scaling == Scaling::Down) {
        TraceLog(LOG_WARNING, "DISPLAY: Downscaling required: Screen size (%ix%i) is bigger than display size (%ix%i)",
                 screen.width, screen.height, fit.display.width, fit.display.height);
        TraceLog(LOG_WARNING, "DISPLAY: Downscale matrix generated, content will be rendered at (%ix%i)",
                 fit.render.width, fit.render.height);
    } else if (fit.scaling == Scaling::Up) {
        TraceLog(LOG_INFO, "DISPLAY: Upscaling required: Screen size (%ix%i) smaller than display size (%ix%i)",
                 screen.width, screen.height, fit.display.width, fit.display.height);
    }
}

GLFWwindow* createFullscreenWindow()
{
    // Worked out before CORE.display changes below, so the position is centred on the mode the
    // monitor has now. ToggleFullscreen() puts the window there when it leaves fullscreen.
    CORE.windowedPosition = centredPosition(CORE.display, CORE.screen);

    int count = 0;
    const GLFWvidmode* listed = glfwGetVideoModes(glfwGetPrimaryMonitor(), &count);
    std::vector<VideoMode> modes;
    // GLFW returns null when it can't list the modes; the vector then stays empty, and the fit has
    // only the current mode to go by.
    for (int i = 0; listed && i < count; i++) modes.push_back({listed[i].width, listed[i].height});
    const VideoMode current{static_cast<int>(CORE.display.width), static_cast<int>(CORE.display.height)};
    const DisplayFit fit = fitFullscreen(CORE.screen, modes, current);

    CORE.display = fit.display;
    // GLFW iconifies a fullscreen window that loses focus unless told otherwise. The hint works
    // only on windows created after it, so it must stay ahead of glfwCreateWindow().
    if (fit.display.width == CORE.screen.width && fit.display.height == CORE.screen.height)
        glfwWindowHint(GLFW_AUTO_ICONIFY, GLFW_FALSE);
    TraceLog(LOG_WARNING, "SYSTEM: Closest fullscreen videomode: %i x %i", CORE.display.width, CORE.display.height);
    logFit(CORE.screen, fit);
    // InitWindow() passes this render size on to SetupViewport(), which also reads the offset set
    // on the next line.
    CORE.render = fit.render;
    CORE.renderOffset = fit.renderOffset;
    CORE.screenScale = fit.screenScale;
    // Passing a monitor is what makes the window fullscreen; the size then selects the closest
    // video mode.
    return glfwCreateWindow(static_cast<int>(CORE.display.width), static_cast<int>(CORE.display.height), titleOrBlank(),
                            glfwGetPrimaryMonitor(), nullptr);
}

GLFWwindow* createWindowedWindow()
{
    GLFWwindow* window = glfwCreateWindow(static_cast<int>(CORE.screen.width), static_cast<int>(CORE.screen.height),
                                          titleOrBlank(), nullptr, nullptr);
    if (window) {
        const Point position = centredPosition(CORE.display, CORE.screen);
        glfwSetWindowPos(window, position.x, position.y);
    }
    // Nothing is scaled in a window, so the picture is rendered at the screen's size, and the
    // offset and scale matrix stay as resetState() left them.
    CORE.render = CORE.screen;
    return window;
}

void setWindowHints()
{
    const auto flag = [](unsigned int bit) { return (CORE.flags & bit) != 0; };
    // Hints last from one window to the next, so they start from the defaults here. This has to
    // run before createFullscreenWindow(), whose own hint it would otherwise undo.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, flag(CONFIG_HIDDEN) ? GLFW_FALSE : GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, flag(CONFIG_RESIZABLE) ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, flag(CONFIG_UNDECORATED) ? GLFW_FALSE : GLFW_TRUE);
    glfwWindowHint(GLFW_TRANSPARENT_FRAMEBUFFER, flag(CONFIG_TRANSPARENT) ? GLFW_TRUE : GLFW_FALSE);
    if (flag(CONFIG_MSAA_4X)) glfwWindowHint(GLFW_SAMPLES, 4);
    // For other versions no context version is requested, and GLFW's default holds.
    if (zkGetVersion() == 2) {
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 1);
    }
}

void registerCallbacks(GLFWwindow* window)
{
    glfwSetWindowSizeCallback(window, WindowSizeCallback);
    registerInputCallbacks(window);
    glfwSetWindowIconifyCallback(window, WindowIconifyCallback);
    glfwSetWindowFocusCallback(window, WindowFocusCallback);
    glfwSetDropCallback(window, WindowDropCallback);
}

void logDisplay()
{
    TraceLog(LOG_INFO, "DISPLAY: Device initialized successfully");
    TraceLog(LOG_INFO, "    > Display size: %i x %i", CORE.display.width, CORE.display.height);
    TraceLog(LOG_INFO, "    > Render size:  %i x %i", CORE.render.width, CORE.render.height);
    TraceLog(LOG_INFO, "    > Screen size:  %i x %i", CORE.screen.width, CORE.screen.height);
    TraceLog(LOG_INFO, "    > Viewport offsets: %i, %i", CORE.renderOffset.x, CORE.renderOffset.y);
}

} // namespace

// The side limit and the pixel limit both apply: 65535 x 16320 is 1,069,531,200 pixels and fits
// under the 1,069,551,616 allowed, but one more row doesn't.
bool zorvik::fitsAWindow(int width, int height)
{
    // This comes before the casts, which would turn a negative side into a huge one.
    if (width < 1 || height < 1) return false;
    const auto w = static_cast<unsigned int>(width), h = static_cast<unsigned int>(height);
    return w <= kMaxWindowSide && h <= kMaxWindowSide && uint64_t{w} * h <= kMaxWindowPixels;
}

void zorvik::SetupViewport(int width, int height)
{
    CORE.render = {static_cast<unsigned int>(width), static_cast<unsigned int>(height)};
    const Point offset = CORE.renderOffset;
    // The offset is the whole margin, split evenly between both sides: a width of 1920 with an
    // offset of 480 gives a viewport that starts at 240 and is 1440 wide.
    zkViewport(offset.x / 2, offset.y / 2, width - offset.x, height - offset.y);
    zkMatrixMode(GL_PROJECTION);
    zkLoadIdentity();
    // Bottom is the height and top is 0, which puts the origin in the upper left corner with y
    // growing downwards.
    zkOrtho(0, CORE.render.width, CORE.render.height, 0, 0.0, 1.0);
    // The modelview matrix is left as the current one, reset to identity, so a transform set
    // before this call is lost.
    zkMatrixMode(GL_MODELVIEW);
    zkLoadIdentity();
}

// The new flags replace the old ones, but fullscreen and alwaysRun are only ever switched on here:
// a later call without those bits leaves both as they are. The window hints are read from the
// flags when InitWindow() runs.
void SetConfigFlags(unsigned int flags)
{
    CORE.flags = flags;
    if (flags & CONFIG_FULLSCREEN) CORE.fullscreen = true;
    if (flags & CONFIG_ALWAYS_RUN) CORE.alwaysRun = true;
}

void InitWindow(int width, int height, const char* title)
{
    // A second window takes the place of the first.
    if (CORE.window) CloseWindow();
    TraceLog(LOG_INFO, "Initializing zorvik %s", kVersion);
    // A null or empty title leaves the one from an earlier window or from SetWindowTitle(), which
    // resetState() keeps.
    if (title && title[0] != '\0') CORE.title = title;
    resetState();
    CORE.screen = {static_cast<unsigned int>(width), static_cast<unsigned int>(height)};

    glfwSetErrorCallback(ErrorCallback);
    if (!glfwInit()) return TraceLog(LOG_WARNING, "GLFW: Failed to initialize GLFW");
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    if (!primary) return TraceLog(LOG_WARNING, "GLFW: Failed to get primary monitor");

    const GLFWvidmode* mode = glfwGetVideoMode(primary);
    if (!mode) return TraceLog(LOG_WARNING, "GLFW: Failed to get primary monitor");
    CORE.display = {static_cast<unsigned int>(mode->width), static_cast<unsigned int>(mode->height)};
    // A side of 0 asks for the display's: 0 x 480 on a display of 1920 x 1080 becomes 1920 x 480.
    if (CORE.screen.width == 0) CORE.screen.width = CORE.display.width;
    if (CORE.screen.height == 0) CORE.screen.height = CORE.display.height;

    setWindowHints();
    // Beyond these sizes the window library, the X server or the driver stops the process.
    if (fitsAWindow(static_cast<int>(CORE.screen.width), static_cast<int>(CORE.screen.height)))
        CORE.window = CORE.fullscreen ? createFullscreenWindow() : createWindowedWindow();
    // Also reached when the size was refused above, since CORE.window is then still null.
    if (!CORE.window) {
        glfwTerminate();
        return TraceLog(LOG_WARNING, "GLFW: Failed to initialize Window");
    }
    logDisplay();
    registerCallbacks(CORE.window);

    // The swap interval, the loading of extensions and everything drawn below act on the current
    // context, so this comes first.
    glfwMakeContextCurrent(CORE.window);
    glfwSwapInterval(0);
    zkLoadExtensions(reinterpret_cast<void*>(glfwGetProcAddress));
    if (CORE.flags & CONFIG_VSYNC) {
        glfwSwapInterval(1);
        TraceLog(LOG_INFO, "DISPLAY: Trying to enable VSYNC");
    }

    const auto screenWidth = static_cast<int>(CORE.screen.width), screenHeight = static_cast<int>(CORE.screen.height);
    zkglInit(screenWidth, screenHeight);
    // Render and screen size differ when a fullscreen picture is scaled, so the viewport is set
    // from the render size.
    SetupViewport(static_cast<int>(CORE.render.width), static_cast<int>(CORE.render.height));
    CORE.framebuffer = CORE.screen;
    ClearBackground(kStartColor);

    // Set only once the context and the layer are up. The early returns above skip it, and
    // WindowShouldClose() then answers true at once.
    CORE.ready = CORE.focused = true;
    // Seeds the rand() that GetRandomValue() draws from. The clock counts in seconds, so two
    // starts within the same second get the same sequence.
    std::srand(static_cast<unsigned int>(std::time(nullptr)));
    CORE.timing.previous = GetTime();

    // Filled shapes sample the inside of the font's solid glyph, so shapes and text share one texture.
    LoadFontDefault();
    const Font font = GetFontDefault();
    if (font.recs) {
        const Rectangle solid = font.recs[kSolidGlyph];
        // Leaving out one pixel on each side keeps texture filtering from mixing in what surrounds
        // the glyph.
        SetShapesTexture(font.texture, {solid.x + 1, solid.y + 1, solid.width - 2, solid.height - 2});
    }

    CORE.input.mousePosition = {static_cast<float>(screenWidth) * 0.5f, static_cast<float>(screenHeight) * 0.5f};
}

void CloseWindow()
{
    // After a failed InitWindow() there is no context, and the layer was never started.
    if (CORE.window) {
        // The font and the layer go while the context still exists, since glfwDestroyWindow()
        // takes it away.
        UnloadFontDefault();
        zkglClose();
        glfwDestroyWindow(CORE.window);
        CORE.window = nullptr;
    }
    // Runs without a window too, as an InitWindow() that found no monitor leaves GLFW initialized.
    // GLFW allows the call when it isn't.
    glfwTerminate();
    CORE.ready = false;
    TraceLog(LOG_INFO, "Window closed successfully");
}

// Blocks while the window is minimized, unless alwaysRun is set: glfwWaitEvents() sleeps until
// something happens, and WindowIconifyCallback() ends the loop by clearing CORE.minimized.
bool WindowShouldClose()
{
    if (!CORE.ready) return true;
    while (!CORE.alwaysRun && CORE.minimized) glfwWaitEvents();
    const bool shouldClose = glfwWindowShouldClose(CORE.window) != 0;
    // The request is cleared once read, so each one is reported a single time, and a program may
    // ignore it and go on.
    glfwSetWindowShouldClose(CORE.window, GLFW_FALSE);
    return shouldClose;
}

bool IsWindowReady() { return CORE.ready; }

bool IsWindowMinimized() { return CORE.minimized; }

bool IsWindowFocused() { return CORE.focused; }

bool IsWindowResized() { return CORE.resized; }

int GetScreenWidth() { return static_cast<int>(CORE.screen.width); }

int GetScreenHeight() { return static_cast<int>(CORE.screen.height); }
