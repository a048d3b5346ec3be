// SDL window, GL context and event loop. The frame's picture stays in the back buffer from
// Render until Present, so end-of-frame routines can read it back.
#include "platform/sdl/SdlBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/audio/AudioDevice.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/sdl/GlApi.h"
#include "platform/sdl/GlBackgroundWarmUp.h"
#include "platform/sdl/GlFrameCapture.h"
#include "platform/sdl/GlWarmUp.h"
#include "platform/sdl/SceneDraw.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/UiDraw.h"
#include "platform/ui/DrawList.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/SdlInput.h"

namespace eng {
namespace {
#ifdef __EMSCRIPTEN__
// The page has no threads: its idle frames draw the states, into a framebuffer of their own. A
// draw into the canvas, even one that reaches no pixel, marks it changed, and a browser that
// composites in software then reads the canvas back and waits for the state to be built.
constexpr WarmUpMode kDefaultWarmUp = WarmUpMode::Frames;
// Its driver builds a state's code in the browser's GPU process after the frame has handed it
// over; what a frame pays here is the program's compile, the same the scene would pay.
constexpr bool kWarmTimedByFrame = false;
#else
constexpr bool kWarmTimedByFrame = true;
constexpr WarmUpMode kDefaultWarmUp = WarmUpMode::Thread;
// How long after a thread built a mesh state the frames wait before drawing it.
constexpr uint64_t kWarmUpStoreMs = 100;
// At most this many threads build at once (each pays for its own context; the first frame's
// interface states are three).
constexpr int kWarmUpThreads = 3;
// How long a frame waits for a thread that is building a state it is about to draw: longer than
// the rest of a state's build, shorter than building it again.
constexpr double kFirstUseWaitMs = 120;
#endif
// A state that takes longer than this to draw ahead was built, not loaded: warm no more frames.
constexpr double kWarmFrameBudgetMs = 30;

struct ContextKind {
  int profile, major, minor;
  bool gles;
};
constexpr ContextKind kContexts[] = {
    {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, false},
    {SDL_GL_CONTEXT_PROFILE_ES, 3, 0, true},
};
}  // namespace

SdlBackend::SdlBackend() : input_(std::make_unique<SdlInput>()) {}
SdlBackend::~SdlBackend() { Shutdown(); }

bool SdlBackend::Init(const BackendConfig& config) {
  // Touch must not also arrive as a mouse; we read fingers ourselves.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("SDL video could not start: ") + SDL_GetError());
    return false;
  }
  started_ = true;
#ifdef __EMSCRIPTEN__
  // The page's canvas keeps its picture between frames, so a frame redraws only what changed
  // (the browser shows the canvas as it is; without this it would clear it after each frame).
  EM_ASM({
    if (typeof EGL !== "undefined") EGL.contextAttributes.preserveDrawingBuffer = true;
  });
#endif
  // EGG_GL_CONTEXT=gles skips the desktop context, to try the path phones and some boards take.
  const char* want = SDL_getenv("EGG_GL_CONTEXT");
  bool onlyGles = want && std::string(want) == "gles";
  for (const ContextKind& k : kContexts) {
    if (onlyGles && !k.gles) continue;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, k.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, k.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, k.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
#ifdef __EMSCRIPTEN__
    // The page's canvas is opaque: with an alpha channel the browser blends it over the page, and
    // wherever a frame left alpha below 1 the page's own colour would show through the app.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
#endif
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      Log::Error(std::string("The window could not be made: ") + SDL_GetError());
      continue;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      gles_ = k.gles;
      break;
    }
    Log::Warning(std::string("No OpenGL ") + (k.gles ? "ES " : "") + std::to_string(k.major) + "." +
                 std::to_string(k.minor) + " context: " + SDL_GetError());
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!context_) {
    Shutdown();
    return false;
  }
  SDL_GL_MakeCurrent(window_, context_);
  SDL_SetWindowMinimumSize(window_, 180, 320);
  // Vsync where the driver offers it (adaptive first); the offscreen driver has none.
  vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  // The offscreen driver accepts a swap interval but never waits for one.
  if (std::string(SDL_GetCurrentVideoDriver()) == "offscreen") vsync_ = false;
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  glVersion_ = std::string(v ? v : "?") + " | " + (r ? r : "?");
  Log::Info("GL context: " + glVersion_ + " on " + SDL_GetCurrentVideoDriver());
  warmUpMode_ = kDefaultWarmUp;
  if (const char* warm = SDL_getenv("EGG_WARM_UP")) {
    const std::string w = warm;
    warmUpMode_ = w == "off" ? WarmUpMode::Off : w == "frames" ? WarmUpMode::Frames : kDefaultWarmUp;
  }
  if (const char* compose = SDL_getenv("EGG_COMPOSE")) composeWhileBuilding = std::string(compose) != "off";
  StartWarmUp();
  // Frames composed in memory have no use for the interface program: the window's context
  // builds it once the first is shown (the threads build it meanwhile), off the wait for it.
  renderer_ = std::make_unique<GlRenderer>(gles_, warmUp_ && ComposesFirstFrames());
  ShareWarmUpWithRenderer();
  if (!renderer_->ok()) {
    Log::Error("The OpenGL renderer could not start");
    Shutdown();
    return false;
  }
#ifdef __EMSCRIPTEN__
  renderer_->WarmOffscreen(true);
#endif
  FrameCapture::Set(std::make_shared<GlFrameCapture>(*renderer_, [this] { EnsureDrawn(); }));
  gate_.ShareGlitterScan(&renderer_->glitterScan());
#ifdef __EMSCRIPTEN__
  KeepPicture(EM_ASM_INT({
    var gl = typeof GL !== "undefined" && GL.currentContext ? GL.currentContext.GLctx : null;
    return gl && gl.getContextAttributes().preserveDrawingBuffer ? 1 : 0;
  }) != 0);
#endif
  if (const char* redraw = SDL_getenv("EGG_REDRAW")) redrawEveryFrame = std::string(redraw) == "always";
  if (config.sound) {
    auto audio = std::make_shared<SdlAudioDevice>();
    if (audio->open()) {
      AudioDevice::Set(audio);
      audio_ = audio;
    }
  }
  UpdateGeometry();
  // A new window has no picture yet, whatever an earlier one of this backend showed.
  gate_.Invalidate();
  shownOnce_ = false;
  pacedOnce_ = false;
  lastCounter_ = SDL_GetPerformanceCounter();
  return true;
}

void SdlBackend::UpdateGeometry() {
  SDL_GetWindowSize(window_, &windowW_, &windowH_);
  SDL_GL_GetDrawableSize(window_, &drawableW_, &drawableH_);
  float dpi = 0;
  int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 96.0f;
  // The display reports points; a high-DPI drawable packs more pixels into each.
  dpi *= static_cast<float>(drawableW_) / std::max(1, windowW_);
  Screen::Set(drawableW_, drawableH_, dpi);
}

void SdlBackend::PollEvents() {
  if (audio_) audio_->Poll();
  ViewGeometry g{windowW_, windowH_, drawableW_, drawableH_};
  input_->BeginEvents(g);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      quit_ = true;
    } else if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED) {
        UpdateGeometry();
        g = {windowW_, windowH_, drawableW_, drawableH_};
        gate_.Invalidate();
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                 e.window.event == SDL_WINDOWEVENT_RESTORED) {
        // The window system may have lost the picture on screen.
        gate_.Invalidate();
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        quit_ = true;
      }
    } else {
      input_->Handle(e, g);
    }
  }
}

float SdlBackend::NextFrameTime() {
  uint64_t now = SDL_GetPerformanceCounter();
  const uint64_t freq = SDL_GetPerformanceFrequency();
#ifndef __EMSCRIPTEN__  // the browser calls each frame at its display's pace: no waiting there
  if (!pacedOnce_) {
    // The window's first frame has no frame before it to keep pace with: waiting out a frame
    // since the window opened would only hold back the first picture. It steps one frame at 60,
    // as it did when it waited.
    pacedOnce_ = true;
    lastCounter_ = now;
    return 1.0f / 60.0f;
  }
  if (!vsync_) {
    // No vsync (the offscreen driver, some X servers): pace frames at 60 a second ourselves
    // rather than spin a core.
    const uint64_t frame = freq / 60;
    if (now - lastCounter_ < frame) {
      SDL_Delay(static_cast<Uint32>((frame - (now - lastCounter_)) * 1000 / freq));
      while ((now = SDL_GetPerformanceCounter()) - lastCounter_ < frame) {
      }
    }
  } else {
    // Even with vsync asked for, a driver may not wait: never more than 250 frames a second.
    // A frame that was not shown did not wait for the display either: pace it at 60.
    const uint64_t frame = drawn_ ? freq / 250 : freq / 60;
    if (now - lastCounter_ < frame) {
      SDL_Delay(static_cast<Uint32>((frame - (now - lastCounter_)) * 1000 / freq));
      while ((now = SDL_GetPerformanceCounter()) - lastCounter_ < frame) {
      }
    }
  }
#endif
  double dt = static_cast<double>(now - lastCounter_) / static_cast<double>(freq);
  lastCounter_ = now;
  // A stall (window dragged, debugger) must not fling the animations forward.
  return static_cast<float>(std::clamp(dt, 0.0, 0.1));
}

void SdlBackend::Render() {
  drawn_ = false;
  composed_ = false;
  if (!renderer_) return;
  if (drawHook) {
    BuildInterface();
    renderer_->BeginFrame(drawableW_, drawableH_, clearColor, static_cast<float>(World::Get().time()));
    drawHook(*renderer_);
    renderer_->EndFrame();
    drawn_ = true;
    return;
  }
  scene_ = CollectCameras();
  ui_ = ui::BuildDrawList();
  const double now = World::Get().time();
  if (redrawEveryFrame) {
    gate_.NeedsDrawing(scene_, ui_, drawableW_, drawableH_, clearColor, now);
    BeginDrawing();
  } else if (gate_.NeedsDrawing(scene_, ui_, drawableW_, drawableH_, clearColor, now)) {
    BeginDrawing(gate_.damage());
  }
  // Each camera's OnPostRender follows its own drawing; in a frame left undrawn (it looks like
  // the one on screen) the cameras are told all the same, and a read-back among them draws the
  // passes up to its camera first (EnsureDrawn).
  inRender_ = true;
  for (size_t i = 0; i < scene_.passes.size(); ++i) {
    notifying_ = i;
    if (drawn_) DrawPassAt(i);
    PostRender(scene_.passes[i]);
  }
  inRender_ = false;
  if (drawn_) FinishDrawing();
  // A frame that draws nothing (the first one always draws) has time to spare for the shading
  // the next scene will need.
  else WarmAhead();
}

void SdlBackend::StartWarmUp() {
  warmUp_.reset();
  warmFrameMs_ = 0;
#ifndef __EMSCRIPTEN__
  if (warmUpMode_ != WarmUpMode::Thread) return;
  // From the moment the window opens: the first frame's interface states take the driver longer
  // to build than the rest of the start takes, so the threads build them beside it, each its own,
  // and the first frame waits for what is nearly built rather than build it again.
  int threads = std::clamp(SDL_GetCPUCount() - 1, 1, kWarmUpThreads);
  if (const char* n = SDL_getenv("EGG_WARM_UP_THREADS")) threads = std::clamp(std::atoi(n), 1, 8);
  warmUp_ = std::make_unique<GlBackgroundWarmUp>(gles_, threads, ComposesFirstFrames());
#endif
}

bool SdlBackend::ComposesFirstFrames() const {
#ifdef __EMSCRIPTEN__
  return false;
#else
  return composeWhileBuilding && !gles_;
#endif
}

bool SdlBackend::BuildInterface() {
  if (renderer_->interfaceBuilt()) return renderer_->ok();
  const bool built = renderer_->BuildInterfaceProgram();
#ifndef __EMSCRIPTEN__
  if (warmUp_) warmUp_->WindowBuiltInterfaceProgram(renderer_->interfaceCompileMs());
#endif
  if (!built) {
    Log::Error("The OpenGL renderer could not start");
    quit_ = true;
  }
  return built;
}

void SdlBackend::ShareWarmUpWithRenderer() {
#ifndef __EMSCRIPTEN__
  if (!warmUp_) return;
  if (renderer_->interfaceBuilt()) warmUp_->WindowBuiltInterfaceProgram(renderer_->interfaceCompileMs());
  renderer_->beforeNewInterfaceState = [this](size_t i) {
    return warmUp_ && warmUp_->AwaitBuilt(GlBackgroundWarmUp::JobOfInterfaceState(i), kFirstUseWaitMs);
  };
#endif
}

void SdlBackend::WarmAhead() {
  const size_t count = MeshWarmStateCount();
  const size_t next = renderer_->meshStatesWarmed();
  if (warmUpMode_ == WarmUpMode::Off || next >= count) return;
#ifndef __EMSCRIPTEN__
  if (warmUpMode_ == WarmUpMode::Thread) {
    if (!warmUp_ || (warmUp_->probed() && !warmUp_->reused())) {
      // Each state would be built on a frame of this menu: the scenes build them when first drawn.
      warmUpMode_ = WarmUpMode::Off;
      return;
    }
    // Drawn here only once a thread has built it and the driver has had time to store what it
    // built (its cache writes on a thread of its own): the frame then loads the code. A state no
    // thread will build (they stopped) is drawn once they are done, under the budget below.
    const size_t job = GlBackgroundWarmUp::JobOfMeshState(next);
    const uint64_t at = warmUp_->builtAt(job);
    const bool stored = at ? SDL_GetTicks64() - at >= kWarmUpStoreMs : warmUp_->done();
    if (!stored || !warmUp_->probed()) return;
  }
#endif
  // The frame thread's own CPU time where there is one: a busy machine inflates wall time, and
  // loading a state's code costs a few milliseconds where building it costs fifty or more.
  const double t0 = ThreadCpuMs();
  renderer_->WarmNextMeshState();
  const double ms = ThreadCpuMs() - t0;
  warmFrameMs_ = std::max(warmFrameMs_, ms);
  if (kWarmTimedByFrame && ms > kWarmFrameBudgetMs) {
    // The driver built the code here after all (its cache is off, or out of reach): the rest is
    // left to the scenes' own first frames rather than stall more frames of this one.
    Log::Warning("Drawing a shading state ahead took " + std::to_string(static_cast<int>(ms)) +
                 " ms; the rest is built when a scene first draws it");
    warmUpMode_ = WarmUpMode::Off;
  } else if (renderer_->meshStatesWarmed() >= count) {
    Log::Info("Shading drawn ahead; the slowest state took " + std::to_string(static_cast<int>(warmFrameMs_ + 0.5)) +
              " ms of a frame");
  }
}

void SdlBackend::KeepPicture(bool keep) {
  keepsPicture_ = keep;
  gate_.uploadedVersion = keep ? std::function<int(const Texture2D&)>(GlTextureCache::UploadedVersion) : nullptr;
  gate_.Invalidate();
}

void SdlBackend::BeginDrawing(std::optional<PixelBox> clip) {
  drawn_ = true;
  passesDrawn_ = 0;
  composed_ = ComposesThisFrame();
  const float time = static_cast<float>(World::Get().time());
  if (composed_) {
    ++composedFrames_;
    clip_.reset();
    renderer_->BeginComposedFrame(drawableW_, drawableH_, clearColor, time);
    return;
  }
  if (composedFrames_ > 0) {
    Log::Info("GL draws the frames now; " + std::to_string(composedFrames_) +
              " were composed in memory while it built its shading");
    composedFrames_ = 0;
  }
  clip_ = clip;
  BuildInterface();
  renderer_->BeginFrame(drawableW_, drawableH_, clearColor, time, clip);
}

bool SdlBackend::ComposesThisFrame() {
#ifdef __EMSCRIPTEN__
  return false;
#else
  // A software driver takes some 60 ms of CPU to build each state's code at its first draw, so
  // a first start would show nothing until the threads have built them. A frame of pictures and
  // texts alone is composed in memory meanwhile, to the same pixels within a step of rounding.
  if (!ComposesFirstFrames() || !warmUp_ || !renderer_->CanCompose()) return false;
  for (const CameraPass& pass : scene_.passes)
    if (!pass.items.empty()) return false;
  return !warmUp_->FirstFrameStatesReady();
#endif
}

void SdlBackend::DrawPassAt(size_t i) {
  for (; passesDrawn_ <= i && passesDrawn_ < scene_.passes.size(); ++passesDrawn_) {
    const CameraPass& pass = scene_.passes[passesDrawn_];
    if (DrawPass(*renderer_, pass)) DrawInterface(*renderer_, ui_, pass.camera.get());
  }
}

void SdlBackend::FinishDrawing() {
  DrawPassAt(scene_.passes.size());
  DrawInterface(*renderer_, ui_, nullptr);
  renderer_->EndFrame();
}

void SdlBackend::EnsureDrawn() {
  if (!renderer_ || drawn_ || drawHook) return;
  BeginDrawing();
  if (inRender_) {
    // Inside a camera's OnPostRender: that camera's drawing and none after it; Render draws the
    // rest of the frame as it goes on.
    DrawPassAt(notifying_);
    return;
  }
  FinishDrawing();
}

void SdlBackend::Present() {
  // An undrawn frame leaves the last picture on screen; swapping would show a stale buffer.
  if (!window_ || !drawn_) return;
  SDL_GL_SwapWindow(window_);
  if (!shownOnce_) {
    // With --log-times this line tells how long the start took to the first picture.
    shownOnce_ = true;
    if (composed_) Log::Info("First frame composed in memory: the GL driver is still building its shading");
    Log::Info("First frame shown");
    if (warmUp_) warmUp_->FirstFrameShown();
    BuildInterface();
  }
}

std::vector<Color32> SdlBackend::ReadPixels(int x, int y, int w, int h) {
  if (!renderer_) return {};
  EnsureDrawn();
  return renderer_->ReadPixels(x, y, w, h);
}

void SdlBackend::Shutdown() {
  warmUp_.reset();
  if (renderer_) FrameCapture::Set(nullptr);
  if (audio_) AudioDevice::Set(nullptr);
  audio_.reset();
  gate_.ShareGlitterScan(nullptr);
  renderer_.reset();
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  started_ = false;
}

}  // namespace eng
