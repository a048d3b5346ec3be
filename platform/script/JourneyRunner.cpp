// The journey state machine: one command at a time, each taking the frames it needs.
#include "platform/script/JourneyRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/Application.h"
#include "platform/engine/Chance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/graphics/FrameCapture.h"
#include "platform/graphics/Png.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ScreenBox.h"
#include "platform/storage/Durability.h"
#include "platform/storage/FileWriter.h"
#include "platform/storage/Files.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace eng {
namespace {
using Kind = JourneyCommand::Kind;

// Find() sees active objects only; to tell "hidden" from "missing" look through inactive ones.
GameObject* FindIncludingInactive(const std::string& path) {
  if (GameObject* g = GameObject::Find(path)) return g;
  std::string p = path[0] == '/' ? path.substr(1) : path;
  size_t slash = p.find('/');
  std::string root = p.substr(0, slash);
  GameObject* found = nullptr;
  World::Get().ForEachRoot([&](GameObject* r) {
    if (found || r->name != root) return;
    found = slash == std::string::npos ? r : r->FindChild(p.substr(slash + 1));
  });
  return found;
}

void PressEvent(InputEvent::Kind k, Vector2 p) {
  InputEvent e{};
  e.kind = k;
  e.position = p;
  e.button = 0;
  Input::Queue(e);
}

JourneyRunner::ExternalDriver& Driver() {
  static JourneyRunner::ExternalDriver d;
  return d;
}
bool& Delivered() {
  static bool d = false;
  return d;
}
bool& Requested() {  // asked of the driver, not delivered yet
  static bool r = false;
  return r;
}
}  // namespace

void JourneyRunner::SetExternalDriver(ExternalDriver driver) { Driver() = std::move(driver); }
void JourneyRunner::ExternalDelivered() {
  Delivered() = true;
  Requested() = false;
}

bool JourneyRunner::WaitingOnOutside() {
  return Driver() && (Requested() || !Durability::Settled(Durability::LastCommit()));
}

void JourneyRunner::Send(int kind, Vector2 p) {
  const auto k = static_cast<InputEvent::Kind>(kind);
  // A real pointer is on a whole pixel (a browser's touch too): so is a journey's, wherever its
  // point came from (a fraction of an object, a button's centre, reference coordinates).
  p = {std::round(p.x), std::round(p.y)};
  if (!Driver()) {
    if (k == InputEvent::Kind::KeyDown || k == InputEvent::Kind::KeyUp) {
      InputEvent e{};
      e.kind = k;
      e.key = KeyCode::Escape;
      Input::Queue(e);
    } else {
      PressEvent(k, p);
    }
    return;
  }
  using X = ExternalInput::Kind;
  X x = k == InputEvent::Kind::PointerDown ? X::PointerDown
        : k == InputEvent::Kind::PointerMove ? X::PointerMove
        : k == InputEvent::Kind::PointerUp   ? X::PointerUp
        : k == InputEvent::Kind::KeyDown     ? X::KeyBackDown
                                             : X::KeyBackUp;
  const float w = static_cast<float>(std::max(1, Screen::width())), h = static_cast<float>(std::max(1, Screen::height()));
  Delivered() = false;
  Requested() = true;
  awaitingExternal_ = true;
  Driver()({x, p.x / w, 1.0f - p.y / h});
}

JourneyRunner::JourneyRunner(std::vector<JourneyCommand> commands, bool quitAtEnd)
    : commands_(std::move(commands)), quitAtEnd_(quitAtEnd) {
  inputSystem_ = World::Get().AddSystem(FramePhase::Input, [this] { OnInput(); });
  endSystem_ = World::Get().AddSystem(FramePhase::EndOfFrame, [this] { OnEndOfFrame(); });
  started_ = World::Get().time();
  World::Get().SetFixedFrameTime(kFrameTime);
  Chance::Seed(kChanceSeed);
}

JourneyRunner::~JourneyRunner() {
  World::Get().SetFixedFrameTime(0);
  Chance::Unforeseeable();
  World::Get().RemoveSystem(inputSystem_);
  World::Get().RemoveSystem(endSystem_);
}

GameObject* JourneyRunner::Resolve(const std::string& path, int child, std::string& error) {
  GameObject* g = FindIncludingInactive(path);
  if (!g) {
    error = "no object " + path;
    return nullptr;
  }
  if (!g->activeInHierarchy()) {
    error = path + " is not shown";
    return nullptr;
  }
  if (child <= 0) return g;
  int seen = 0;
  for (GameObject* c : g->children()) {
    if (c->name == "ButtonEmpty" || !c->activeInHierarchy()) continue;
    if (++seen == child) return c;
  }
  error = path + " has " + std::to_string(seen) + " shown children, not " + std::to_string(child);
  return nullptr;
}

void JourneyRunner::Fail(const JourneyCommand& c, const std::string& why) {
  Log::Error("journey line " + std::to_string(c.line) + " (" + c.source + "): " + why);
  failed_ = true;
  Application::Quit();
}

std::optional<Vector2> JourneyRunner::PointerAt(const JourneyCommand& c, Vector2 point) {
  if (c.on.empty()) return ReferenceToScreen(point);
  std::string why;
  GameObject* g = Resolve(c.on, 0, why);
  if (!g) {
    Fail(c, why);
    return std::nullopt;
  }
  std::optional<Rect> box;
  if (g->GetComponent<RectTransform>()) {
    ScreenRectInfo info = ui::FindScreenRect(g);
    if (info.shown) box = info.rect;
  } else {
    box = ScreenBoxOf(g);
  }
  if (!box) {
    Fail(c, c.on + " is not shown");
    return std::nullopt;
  }
  return FractionToScreen(point, *box);
}

void JourneyRunner::Next() {
  ++index_;
  step_ = 0;
  started_ = World::Get().time();
}

namespace {
bool& FramesWaitForFiles() {
  static bool wait = true;
  return wait;
}
}  // namespace

void JourneyRunner::SetFramesWaitForFiles(bool wait) { FramesWaitForFiles() = wait; }

void JourneyRunner::OnInput() {
  // A replay's frames do not depend on the disk's pace: each waits for the files handed to the
  // writer before it, as the page's frames wait for its store (an app without a journey never
  // waits, and the save that handed them over looks at them on a later frame).
  if (!handedBack_ && FramesWaitForFiles()) FileWriter::WaitIdle();
  if (finished()) {
    // The person at the window (a journey that does not quit) gets the real clock back, and
    // colours no replay foresees.
    if (!handedBack_) {
      World::Get().SetFixedFrameTime(0);
      Chance::Unforeseeable();
      handedBack_ = true;
    }
    // The last command's input is still queued: let two more frames handle it before quitting.
    if (quitAtEnd_ && !failed_ && !quit_ && ++framesAfterEnd_ > 1) {
      quit_ = true;
      Application::Quit();
    }
    return;
  }
  // An external driver's event counts from the frame it arrives in, as a queued one would.
  if (awaitingExternal_) {
    if (!Delivered()) return;
    awaitingExternal_ = false;
  }
  // Commands that take no frame of their own run back to back; the rest hold the frame.
  while (!finished() && !endOfFrameWork_) {
    const JourneyCommand& c = commands_[index_];
    switch (c.kind) {
      case Kind::Wait:
        if (World::Get().time() - started_ + 1e-6 < c.seconds) return;
        Next();
        continue;
      case Kind::Frames:
        if (step_++ < c.count) return;
        Next();
        continue;
      case Kind::Tap: {
        if (step_ == 0) {
          std::string why;
          GameObject* g = Resolve(c.path, c.count, why);
          if (!g) return Fail(c, why);
          if (!c.slot.empty()) {
            GameObject* below = g->FindChild(c.slot);
            if (!below) return Fail(c, "no object " + c.slot + " below " + g->Path());
            g = below;
          }
          ScreenRectInfo info = ui::FindScreenRect(g);
          if (!info.shown) return Fail(c, g->Path() + " is not shown");
          tapPoint_ = {info.rect.x + info.rect.width / 2, info.rect.y + info.rect.height / 2};
          if (tapPoint_.x < 0 || tapPoint_.y < 0 || tapPoint_.x >= Screen::width() || tapPoint_.y >= Screen::height())
            return Fail(c, g->Path() + " lies off the screen");
          Send(static_cast<int>(InputEvent::Kind::PointerDown), tapPoint_);
          step_ = 1;
          return;
        }
        Send(static_cast<int>(InputEvent::Kind::PointerUp), tapPoint_);
        Next();
        return;
      }
      case Kind::Press:
      case Kind::Move:
      case Kind::Release: {
        std::optional<Vector2> p = PointerAt(c, c.from);
        if (!p) return;
        Send(static_cast<int>(c.kind == Kind::Press  ? InputEvent::Kind::PointerDown
                              : c.kind == Kind::Move ? InputEvent::Kind::PointerMove
                                                     : InputEvent::Kind::PointerUp),
             *p);
        Next();
        return;
      }
      case Kind::Drag: {
        // Frame 0 presses at the start, frames 1..steps move along the line, then it lets go.
        float t = step_ == 0 ? 0 : std::min(1.0f, static_cast<float>(step_) / static_cast<float>(c.count));
        std::optional<Vector2> p = PointerAt(c, Vector2::Lerp(c.from, c.to, t));
        if (!p) return;
        if (step_ == 0) {
          Send(static_cast<int>(InputEvent::Kind::PointerDown), *p);
        } else if (step_ <= c.count) {
          Send(static_cast<int>(InputEvent::Kind::PointerMove), *p);
        } else {
          Send(static_cast<int>(InputEvent::Kind::PointerUp), *p);
          Next();
          return;
        }
        ++step_;
        return;
      }
      case Kind::Wheel: {
        InputEvent e{};
        e.kind = InputEvent::Kind::Scroll;
        e.position = ReferenceToScreen(c.from);
        e.scroll = {0, c.to.y};
        Input::Queue(e);
        Next();
        return;
      }
      case Kind::KeyBack: {
        Send(static_cast<int>(step_ == 0 ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp), {});
        if (step_++ == 0) return;
        Next();
        return;
      }
      case Kind::Screenshot:
      case Kind::Dump:
        endOfFrameWork_ = true;  // done once this frame has been drawn
        return;
      case Kind::Quit:
        Log::Info("journey line " + std::to_string(c.line) + ": quit");
        Application::Quit();
        quit_ = true;
        index_ = commands_.size();
        return;
    }
  }
}

void JourneyRunner::OnEndOfFrame() {
  if (!endOfFrameWork_ || finished()) return;
  endOfFrameWork_ = false;
  const JourneyCommand& c = commands_[index_];
  std::vector<uint8_t> png;
  if (c.kind == Kind::Screenshot) {
    int w = Screen::width(), h = Screen::height();
    std::vector<Color32> px;
    if (!FrameCapture::Get().Read(0, 0, w, h, px) || px.size() != static_cast<size_t>(w) * h)
      return Fail(c, "the screen could not be read");
    png = Png::Encode(px.data(), w, h, false);
  } else {
    std::string why;
    GameObject* g = Resolve(c.path, 0, why);
    if (!g) return Fail(c, why);
    auto* mr = g->GetComponent<MeshRenderer>();
    if (!mr || !mr->sharedMaterial) return Fail(c, c.path + " has no renderer with a material");
    TexturePtr t = mr->sharedMaterial->GetTexture(c.slot);
    if (!t) return Fail(c, c.path + " has no texture in " + c.slot);
    png = t->EncodeToPNG();
  }
  if (png.empty() || !Files::WriteBytes(c.file, png.data(), png.size())) return Fail(c, "cannot write " + c.file);
  Log::Info("journey line " + std::to_string(c.line) + ": wrote " + c.file);
  Next();
}

}  // namespace eng
