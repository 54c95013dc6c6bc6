// What a program changes of its window once it is open, and what it asks of the monitors, clipboard and cursor.
#include "core/core.h"

#include <GLFW/glfw3.h>

#include <algorithm>
#include <span>

using namespace zorvik;

namespace {

// The array belongs to GLFW and holds only until the monitors change or the library terminates, so
// the span is fetched anew for each question and not kept.
std::span<GLFWmonitor*> monitors()
{
    int count = 0;
    GLFWmonitor** list = glfwGetMonitors(&count);
    return {list, list ? static_cast<size_t>(count) : 0};
}

// Logs the warning for a bad index itself, so callers need only check for null.
GLFWmonitor* monitorAt(int index)
{
    const std::span<GLFWmonitor*> list = monitors();
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[index];
    TraceLog(LOG_WARNING, "GLFW: Failed to find selected monitor");
    return nullptr;
}

// Null for a bad index as well as for a monitor whose mode can't be read; the callers turn both
// into 0.
const GLFWvidmode* modeAt(int index)
{
    GLFWmonitor* monitor = monitorAt(index);
    return monitor ? glfwGetVideoMode(monitor) : nullptr;
}

// Keeps cursorHidden in step with the mode, as IsCursorHidden() answers from it and doesn't ask
// GLFW.
void setCursor(int mode, bool hidden)
{
    if (CORE.window) glfwSetInputMode(CORE.window, GLFW_CURSOR, mode);
    CORE.input.cursorHidden = hidden;
}

} // namespace

bool IsWindowHidden() { return CORE.window && glfwGetWindowAttrib(CORE.window, GLFW_VISIBLE) == GLFW_FALSE; }

bool IsWindowFullscreen() { return CORE.fullscreen; }

void ToggleFullscreen()
{
    if (!CORE.window) return;
    const auto width = static_cast<int>(CORE.screen.width), height = static_cast<int>(CORE.screen.height);
    if (CORE.fullscreen) {
        // This is where the window stood before it went fullscreen or, if it started that way, the
        // centred position from createFullscreenWindow().
        const Point windowed = CORE.windowedPosition;
        glfwSetWindowMonitor(CORE.window, nullptr, windowed.x, windowed.y, width, height, GLFW_DONT_CARE);
        CORE.fullscreen = false;
        return;
    }
    // Saved before the switch, because the fullscreen window no longer has this position.
    glfwGetWindowPos(CORE.window, &CORE.windowedPosition.x, &CORE.windowedPosition.y);
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = primary ? glfwGetVideoMode(primary) : nullptr;
    if (!mode) {
        TraceLog(LOG_WARNING, "GLFW: Failed to get monitor");
        // Without a mode to switch to, the window stays windowed, moved to the origin, and
        // CORE.fullscreen stays false.
        return glfwSetWindowMonitor(CORE.window, nullptr, 0, 0, width, height, GLFW_DONT_CARE);
    }
    // The size is the screen's, not the monitor's, so GLFW switches to the video mode closest to
    // it.
    glfwSetWindowMonitor(CORE.window, primary, 0, 0, width, height, mode->refreshRate);
    if (CORE.flags & CONFIG_VSYNC) glfwSwapInterval(1);
    CORE.fullscreen = true;
}

void SetWindowIcon(Image image)
{
    // GLFW reads icon pixels as four bytes each, in the order red, green, blue, alpha; other
    // formats would be misread.
    if (image.format != PIXFMT_R8G8B8A8)
        return TraceLog(LOG_WARNING, "GLFW: Window icon image must be in R8G8B8A8 pixel format");
    // The window library stops the process at an icon without pixels.
    if (!CORE.window || !image.data) return;
    const GLFWimage icon{image.width, image.height, static_cast<unsigned char*>(image.data)};
    // GLFW copies the pixels before it returns, so the image may be unloaded right after.
    glfwSetWindowIcon(CORE.window, 1, &icon);
}

void SetWindowTitle(const char* title)
{
    // Stored without a window too, for an InitWindow() that gets no title. Null empties the stored
    // title but leaves the one on an open window.
    CORE.title = title ? title : "";
    if (CORE.window && title) glfwSetWindowTitle(CORE.window, title);
}

void SetWindowPosition(int x, int y)
{
    if (CORE.window) glfwSetWindowPos(CORE.window, x, y);
}

void SetWindowMonitor(int monitor)
{
    GLFWmonitor* chosen = monitorAt(monitor);
    if (!chosen || !CORE.window) return;
    const GLFWvidmode* mode = glfwGetVideoMode(chosen);
    if (!mode) return TraceLog(LOG_WARNING, "GLFW: Failed to find selected monitor");
    TraceLog(LOG_INFO, "GLFW: Selected fullscreen monitor: [%i] %s", monitor, glfwGetMonitorName(chosen));
    // The size and rate are those of the monitor's current mode, so its resolution doesn't change.
    glfwSetWindowMonitor(CORE.window, chosen, 0, 0, mode->width, mode->height, mode->refreshRate);
}

void SetWindowMinSize(int width, int height)
{
    // A side below 1 goes through: -1 is the window library's word for none, 0 limits nothing, and the library
    // warns of the other negative sides itself.
    if (!CORE.window || !fitsAWindow(std::max(width, 1), std::max(height, 1))) return;
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = primary ? glfwGetVideoMode(primary) : nullptr;
    if (!mode) return TraceLog(LOG_WARNING, "GLFW: Failed to get primary monitor");
    // GLFW sets the lower and upper limits together, so this also caps the window at the primary
    // monitor's current size.
    glfwSetWindowSizeLimits(CORE.window, width, height, mode->width, mode->height);
}

void SetWindowSize(int width, int height)
{
    // Beyond these sizes, and at a side of 0, the window library or the X server stops the process, or the window
    // manager.
    if (CORE.window && fitsAWindow(width, height)) glfwSetWindowSize(CORE.window, width, height);
}

void UnhideWindow()
{
    if (CORE.window) glfwShowWindow(CORE.window);
}

void HideWindow()
{
    if (CORE.window) glfwHideWindow(CORE.window);
}

void* GetWindowHandle() { return nullptr; }

// Gives (0, 0) without a window, which a window in the corner gives as well.
Vector2 GetWindowPosition()
{
    int x = 0, y = 0;
    if (CORE.window) glfwGetWindowPos(CORE.window, &x, &y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// The scale is that of the primary monitor, whichever one the window is on, and 1 when there is
// none.
Vector2 GetWindowScaleDPI()
{
    Vector2 scale{1, 1};
    GLFWmonitor* primary = glfwGetPrimaryMonitor();
    if (primary)
        glfwGetMonitorContentScale(primary, &scale.x, &scale.y);
    else
        TraceLog(LOG_WARNING, "GLFW: Failed to get primary monitor");
    return scale;
}

int GetMonitorCount() { return static_cast<int>(monitors().size()); }

int GetMonitorWidth(int monitor)
{
    const GLFWvidmode* mode = modeAt(monitor);
    return mode ? mode->width : 0;
}

int GetMonitorHeight(int monitor)
{
    const GLFWvidmode* mode = modeAt(monitor);
    return mode ? mode->height : 0;
}

// In millimetres, as GLFW reports it; 0 for a bad index.
int GetMonitorPhysicalWidth(int monitor)
{
    int width = 0;
    if (GLFWmonitor* chosen = monitorAt(monitor)) glfwGetMonitorPhysicalSize(chosen, &width, nullptr);
    return width;
}

int GetMonitorPhysicalHeight(int monitor)
{
    int height = 0;
    if (GLFWmonitor* chosen = monitorAt(monitor)) glfwGetMonitorPhysicalSize(chosen, nullptr, &height);
    return height;
}

int GetMonitorRefreshRate(int monitor)
{
    const GLFWvidmode* mode = modeAt(monitor);
    return mode ? mode->refreshRate : 0;
}

// A bad index gives an empty string. Otherwise the name is GLFW's own and must not be freed.
const char* GetMonitorName(int monitor)
{
    GLFWmonitor* chosen = monitorAt(monitor);
    return chosen ? glfwGetMonitorName(chosen) : "";
}

// The text belongs to GLFW and lasts until the next clipboard call, so a caller that needs it
// longer must copy it. Null also when the clipboard holds no text.
const char* GetClipboardText() { return CORE.window ? glfwGetClipboardString(CORE.window) : nullptr; }

void SetClipboardText(const char* text)
{
    if (CORE.window && text) glfwSetClipboardString(CORE.window, text);
}

void ShowCursor() { setCursor(GLFW_CURSOR_NORMAL, false); }

void HideCursor() { setCursor(GLFW_CURSOR_HIDDEN, true); }

// Does the same as ShowCursor(), so either one undoes both HideCursor() and DisableCursor().
void EnableCursor() { setCursor(GLFW_CURSOR_NORMAL, false); }

// Unlike HideCursor(), this also holds the cursor in the window, and GLFW goes on reporting its
// movement without a limit at the edges.
void DisableCursor() { setCursor(GLFW_CURSOR_DISABLED, true); }

bool IsCursorHidden() { return CORE.input.cursorHidden; }

bool IsCursorOnScreen() { return CORE.input.cursorOnScreen; }
