#include "platform/device/window.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include "platform/base/error.h"
#include "platform/base/service.h"
#include "platform/device/application.h"
#include "platform/device/input.h"
#include "platform/device/screen.h"
#include "platform/scene/engine.h"

namespace marchland {
namespace {

/// SDL's video system, started on a display or with none.
class VideoSystem {
public:
    explicit VideoSystem(bool onDisplay) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (onDisplay) {
            // Left to itself, SDL would settle for a driver that shows nothing.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "x11,wayland" : "x11");
        } else {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        }
        if (SDL_Init(SDL_INIT_VIDEO) == 0) return;
        const std::string reason = SDL_GetError();
        SDL_Quit();
        if (!onDisplay) Fail("cannot draw without a display: {}", reason);
        Fail("cannot open a window ({}). Set DISPLAY to a running display, or pass --headless to do without", reason);
    }
    VideoSystem(const VideoSystem&) = delete;
    ~VideoSystem() { SDL_Quit(); }
};

/// The graphics driver's libraries would be unloaded with the context, and lose memory each time that happens.
void KeepLibrariesLoaded() {
    std::vector<std::string> paths;
    const auto note = [](dl_phdr_info* library, std::size_t, void* list) {
        static_cast<std::vector<std::string>*>(list)->emplace_back(library->dlpi_name);
        return 0;
    };
    dl_iterate_phdr(note, &paths);
    for (const std::string& path : paths) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

std::optional<Key> EditingKey(const SDL_Keysym& key) {
    switch (key.sym) {
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_DELETE:
            return Key::Delete;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_HOME:
            return Key::Home;
        case SDLK_END:
            return Key::End;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_a:
            return key.mod & KMOD_CTRL ? std::optional(Key::SelectAll) : std::nullopt;
        default:
            return std::nullopt;
    }
}

Vector2 ScreenPoint(int x, int yFromTop) { return Vector2(x, Service<Screen>().height - yFromTop); }

void FeedButton(const SDL_MouseButtonEvent& event) {
    const TouchPhase phase = event.state == SDL_PRESSED ? TouchPhase::Began : TouchPhase::Ended;
    if (event.button == SDL_BUTTON_LEFT) Service<Input>().FeedTouch(phase, 0, ScreenPoint(event.x, event.y));
    if (event.button == SDL_BUTTON_RIGHT) Service<Input>().FeedRightButton(phase, ScreenPoint(event.x, event.y));
}

void FollowWindow(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        Service<Screen>() = {std::max(event.data1, 1), std::max(event.data2, 1)};
    } else if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Service<Application>().focusChanged.Emit(event.event == SDL_WINDOWEVENT_FOCUS_GAINED);
    }
}

}  // namespace

class Window::Surface {
public:
    /// With no title it needs no display.
    explicit Surface(const std::optional<std::string>& title) : _video(title.has_value()) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
            SDL_GL_SetAttribute(channel, 8);
        }
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

        const Screen size = title ? Service<Screen>() : Screen{1, 1};
        _window.reset(SDL_CreateWindow(title.value_or("").c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       size.width, size.height,
                                       SDL_WINDOW_OPENGL | (title ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_HIDDEN)));
        if (_window) _context.reset(SDL_GL_CreateContext(_window.get()));
        if (!_context) Fail("cannot make an OpenGL ES 3 context: {}", SDL_GetError());
        KeepLibrariesLoaded();
        // The engine paces the frames.
        SDL_GL_SetSwapInterval(0);
    }

    void Present() { SDL_GL_SwapWindow(_window.get()); }

    void Poll() {
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    }

private:
    void Handle(const SDL_Event& event) {
        Input& input = Service<Input>();
        switch (event.type) {
            case SDL_QUIT:
                if (Service<Application>().mayClose()) Engine::Current().Quit(0);
                return;
            case SDL_APP_LOWMEMORY:
                return Service<Application>().lowMemory.Emit();
            case SDL_WINDOWEVENT:
                return FollowWindow(event.window);
            case SDL_MOUSEMOTION:
                return input.FeedTouch(TouchPhase::Moved, 0, ScreenPoint(event.motion.x, event.motion.y));
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                return FeedButton(event.button);
            case SDL_MOUSEWHEEL:
                return input.FeedWheel(event.wheel.preciseY * WHEEL_NOTCH);
            case SDL_FINGERDOWN:
                return FeedFinger(TouchPhase::Began, event.tfinger);
            case SDL_FINGERMOTION:
                return FeedFinger(TouchPhase::Moved, event.tfinger);
            case SDL_FINGERUP:
                return FeedFinger(TouchPhase::Ended, event.tfinger);
            case SDL_TEXTINPUT:
                return input.FeedText(event.text.text);
            case SDL_KEYDOWN:
                if (const std::optional<Key> key = EditingKey(event.key.keysym)) input.FeedKey(*key);
                return;
            default:
                return;
        }
    }

    /// The system's finger ids are arbitrary; ours are the lowest numbers free.
    void FeedFinger(TouchPhase phase, const SDL_TouchFingerEvent& event) {
        auto slot = std::find(_fingers.begin(), _fingers.end(), event.fingerId);
        if (slot == _fingers.end() && phase == TouchPhase::Began) {
            slot = std::find(_fingers.begin(), slot, std::nullopt);
        }
        if (slot == _fingers.end()) return;
        *slot = phase == TouchPhase::Ended ? std::nullopt : std::optional(event.fingerId);
        const Screen& screen = Service<Screen>();
        Service<Input>().FeedTouch(phase, static_cast<int>(slot - _fingers.begin()),
                                   {event.x * screen.width, (1 - event.y) * screen.height});
    }

    VideoSystem _video;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> _window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(void*)> _context{nullptr, SDL_GL_DeleteContext};
    std::array<std::optional<SDL_FingerID>, 10> _fingers;
};

Window::Window() = default;
Window::~Window() = default;

void Window::Open(const std::string& title) {
    if (_surface) Fail("the window must be opened before anything is drawn");
    _surface = std::make_unique<Surface>(title);
    _polling = Engine::Current().At(FramePhase::Input).Subscribe([this] { _surface->Poll(); });
}

void Window::RequireContext() {
    if (!_surface) _surface = std::make_unique<Surface>(std::nullopt);
}

void Window::Present() {
    if (IsOpen()) _surface->Present();
}

}  // namespace marchland
