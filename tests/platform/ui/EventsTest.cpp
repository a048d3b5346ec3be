// Presses through the real frame loop: clicks and their listeners, groups that let presses
// through, the drag threshold, scroll views, sliders, and copies of wired buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextMetrics.h"
#include "tests/platform/ui/UiFixture.h"

using namespace eng;

namespace {

std::vector<std::string> log;

// A component with operations callable by name, as app components have.
class Target : public ComponentBase<Target> {
 public:
  Target() {
    Expose("Ping", &Target::Ping);
    Expose("Say", &Target::Say);
    Expose("Who", &Target::Who);
  }
  void Ping() { log.push_back(gameObject()->name + ".Ping"); }
  void Say(const std::string& s) { log.push_back(gameObject()->name + ".Say " + s); }
  void Who(GameObject* g) { log.push_back(gameObject()->name + ".Who " + (g ? g->name : "none")); }
};

// Records every pointer event it gets.
class Recorder : public ComponentBase<Recorder>, public IPointerDownHandler, public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  void OnPointerDown(PointerEventData&) override { log.push_back(gameObject()->name + ".down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back(gameObject()->name + ".up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back(gameObject()->name + ".click"); }
};

class DragRecorder : public ComponentBase<DragRecorder>, public IBeginDragHandler, public IDragHandler,
                     public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData& e) override {
    log.push_back("begin");
    beginAt = e.position;
  }
  void OnDrag(PointerEventData&) override { ++drags; }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
  Vector2 beginAt;
  int drags = 0;
};

class Events : public eggtest::UiTest {
 protected:
  // A vertical list (the gallery's shape) whose content, height tall, hangs from the view's top.
  ScrollRect* VerticalList(Vector2 pos, Vector2 size, float height, RectTransform*& content) {
    GameObject* view = MakeImage("View", canvas, pos, size)->gameObject();
    auto* scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = MakeRect("Content", view, {0, 0}, {0, height})->GetComponent<RectTransform>();
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    return scroll;
  }
  void SetUp() override {
    UiTest::SetUp();
    log.clear();
    canvas = MakeCanvas();
    events = MakeEventSystem();
    events->pixelDragThreshold = 20;
  }
  Button* MakeButton(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size = {200, 100}) {
    Image* img = MakeImage(name, parent, pos, size);
    return img->gameObject()->AddComponent<Button>();
  }
  GameObject* canvas = nullptr;
  EventSystem* events = nullptr;
};

TEST_F(Events, TapRunsWiredListenersThenCodeListeners) {
  Button* b = MakeButton("Play", canvas, {0, 0});
  Target* t = b->gameObject()->AddComponent<Target>();
  b->onClick.AddPersistentListener(t, "Ping");
  b->onClick.AddPersistentListener(t, "Say", std::string("hi"));
  b->onClick.AddListener([] { log.push_back("code"); });
  Tap({540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"Play.Ping", "Play.Say hi", "code"}));
  log.clear();
  Tap({900, 100});  // beside it
  EXPECT_TRUE(log.empty());
}

TEST_F(Events, SwitchedOffListenerIsSkippedAndCodeListenersClearAlone) {
  Button* b = MakeButton("Yes", canvas, {0, 0});
  Target* t = b->gameObject()->AddComponent<Target>();
  b->onClick.AddPersistentListener(t, "Say", std::string("zero"));
  b->onClick.AddPersistentListener(t, "Say", std::string("one"));
  b->onClick.AddPersistentListener(t, "Say", std::string("two"));
  b->onClick.AddListener([] { log.push_back("code"); });
  ASSERT_EQ(b->onClick.GetPersistentEventCount(), 3);
  b->onClick.SetPersistentListenerState(1, false);
  b->onClick.RemoveAllListeners();
  b->onClick.Invoke();  // from code: the same listeners as a tap
  EXPECT_EQ(log, (std::vector<std::string>{"Yes.Say zero", "Yes.Say two"}));
  log.clear();
  b->onClick.SetPersistentListenerState(1, true);
  Tap({540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"Yes.Say zero", "Yes.Say one", "Yes.Say two"}));
}

TEST_F(Events, NonInteractableButtonsIgnoreTapsButStillStopThem) {
  Button* under = MakeButton("Under", canvas, {0, 0});
  under->onClick.AddListener([] { log.push_back("under"); });
  Button* over = MakeButton("Over", canvas, {0, 0});
  over->onClick.AddListener([] { log.push_back("over"); });
  over->interactable = false;
  Tap({540, 960});
  EXPECT_TRUE(log.empty());
  over->interactable = true;
  over->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
  Tap({540, 960});
  EXPECT_TRUE(log.empty());
}

TEST_F(Events, GroupThatDoesNotBlockLetsPressesReachWhatLiesBelow) {
  Button* below = MakeButton("Below", canvas, {0, 0});
  below->onClick.AddListener([] { log.push_back("below"); });
  // A panel over it, as a menu panel is while its animation is not in "Open".
  GameObject* panel = MakeImage("Panel", canvas, {0, 0}, {1080, 1920})->gameObject();
  auto* group = panel->AddComponent<CanvasGroup>();
  Button* onPanel = MakeButton("OnPanel", panel, {0, 0});
  onPanel->onClick.AddListener([] { log.push_back("panel"); });

  struct Case { bool blocks, interactable; const char* expect; };
  const Case cases[] = {{true, true, "panel"}, {false, false, "below"}, {true, false, ""}};
  for (const Case& c : cases) {
    log.clear();
    group->blocksRaycasts = c.blocks;
    group->interactable = c.interactable;
    Tap({540, 960});
    EXPECT_EQ(log, c.expect[0] ? std::vector<std::string>{c.expect} : std::vector<std::string>{})
        << "blocks " << c.blocks << " interactable " << c.interactable;
  }
}

TEST_F(Events, EventsBubbleToTheNearestHandlerAndReleaseElsewhereIsNoClick) {
  GameObject* holder = MakeImage("Holder", canvas, {0, 0}, {400, 400})->gameObject();
  holder->AddComponent<Recorder>();
  Image* child = MakeImage("Child", holder, {0, 0}, {100, 100});  // no handler of its own
  (void)child;
  Tap({540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"Holder.down", "Holder.up", "Holder.click"}));
  log.clear();
  Press({540, 960});
  Release({100, 100});
  EXPECT_EQ(log, (std::vector<std::string>{"Holder.down", "Holder.up"}));
}

TEST_F(Events, DragBeginsOnlyPastTheThresholdAndThenNoClick) {
  GameObject* pad = MakeImage("Pad", canvas, {0, 0}, {800, 800})->gameObject();
  pad->AddComponent<Recorder>();
  auto* drag = pad->AddComponent<DragRecorder>();
  struct Case { float dx; bool dragged; };
  const Case cases[] = {{19, false}, {20, true}, {60, true}};
  for (const Case& c : cases) {
    log.clear();
    Press({540, 960});
    MoveTo({540 + c.dx / 2, 960});
    MoveTo({540 + c.dx, 960});
    Release({540 + c.dx, 960});
    if (c.dragged) {
      EXPECT_EQ(log, (std::vector<std::string>{"Pad.down", "begin", "Pad.up", "end"})) << c.dx;
      // It begins where the press first lies past the threshold.
      EXPECT_NEAR(drag->beginAt.x, 540 + (c.dx / 2 >= 20 ? c.dx / 2 : c.dx), 1e-3f);
    } else {
      EXPECT_EQ(log, (std::vector<std::string>{"Pad.down", "Pad.up", "Pad.click"})) << c.dx;
    }
  }
}

TEST_F(Events, DisablingTheEventSystemStopsRoutingAndLetsGoOfAPress) {
  GameObject* pad = MakeImage("Pad", canvas, {0, 0}, {800, 800})->gameObject();
  pad->AddComponent<Recorder>();
  ASSERT_EQ(EventSystem::current(), events);
  Press({540, 960});
  events->SetEnabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  Release({540, 960});
  Tap({540, 960});
  // The held press is let go (its pointer-up goes out) without a click.
  EXPECT_EQ(log, (std::vector<std::string>{"Pad.down", "Pad.up"}));
  events->SetEnabled(true);
  EventSystem::SetCurrent(events);
  log.clear();
  Tap({540, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"Pad.down", "Pad.up", "Pad.click"}));
}

// A horizontal list: a scroll view with a row of buttons that is wider than the view.
class ScrollList : public Events {
 protected:
  void SetUp() override {
    Events::SetUp();
    GameObject* view = MakeImage("Mask", canvas, {0, 0}, {1000, 300})->gameObject();
    scroll = view->AddComponent<ScrollRect>();
    scroll->vertical = false;
    GameObject* contentGo = MakeRect("Scroll", view, {0, 0}, {0, 300});
    content = contentGo->GetComponent<RectTransform>();
    content->SetAnchors({0, 0}, {0, 1});
    content->pivot = {0, 0.5f};
    content->SetAnchoredPosition({0, 0});
    auto* row = contentGo->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 20;
    row->padding = {10, 10, 0, 0};
    contentGo->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    scroll->content = content;
    GameObject* barGo = MakeRect("Bar", view, {0, -170}, {1000, 20});
    GameObject* handle = MakeRect("Handle", barGo, {0, 0}, {0, 0});
    bar = barGo->AddComponent<Scrollbar>();
    bar->handleRect = handle->GetComponent<RectTransform>();
    scroll->horizontalScrollbar = bar;
    scroll->onValueChanged.AddListener([this](Vector2 p) { changes.push_back(p.x); });
    for (int i = 0; i < 10; ++i) {
      Button* b = MakeButton("Item" + std::to_string(i), contentGo, {0, 0}, {180, 300});
      b->onClick.AddListener([i] { log.push_back("item" + std::to_string(i)); });
    }
    Frames(2);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Scrollbar* bar = nullptr;
  std::vector<float> changes;
};

TEST_F(ScrollList, RowAndFitterLayOutTheItems) {
  // 10 × 180 + 9 × 20 + 10 + 10.
  EXPECT_NEAR(content->rect().width, 2000, 1e-3f);
  Rect view = ui::FindScreenRect(scroll->gameObject()).rect;  // x 40 .. 1040
  for (int i : {0, 1, 9}) {
    Rect r = ui::FindScreenRect(GameObject::Find("Canvas/Mask/Scroll/Item" + std::to_string(i))).rect;
    EXPECT_NEAR(r.x, view.x + 10 + 200 * i, 1e-3f) << i;
    EXPECT_NEAR(r.width, 180, 1e-3f);
    EXPECT_NEAR(r.height, 300, 1e-3f);
  }
  EXPECT_NEAR(bar->size(), 0.5f, 1e-3f);
  EXPECT_NEAR(bar->value(), 0, 1e-3f);
  // Switched off, the row and the fitter leave everything as it was.
  content->gameObject()->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
  content->gameObject()->GetComponent<ContentSizeFitter>()->SetEnabled(false);
  GameObject::Find("Canvas/Mask/Scroll/Item0")->SetActive(false);
  Frames(1);
  EXPECT_NEAR(content->rect().width, 2000, 1e-3f);
  EXPECT_NEAR(ui::FindScreenRect(GameObject::Find("Canvas/Mask/Scroll/Item1")).rect.x, view.x + 210, 1e-3f);
}

TEST_F(ScrollList, DragOnAButtonScrollsTheListAndDoesNotClick) {
  GameObject* item = events->RaycastTop({600, 960});
  ASSERT_NE(item, nullptr);
  item->AddComponent<Recorder>();
  Press({600, 960});
  for (int i = 1; i <= 6; ++i) MoveTo({600 - 50.0f * i, 960});
  // The list took the drag: the button no longer looks pressed, but its press is still held.
  EXPECT_FALSE(item->GetComponent<Button>()->isPressed());
  EXPECT_EQ(log, (std::vector<std::string>{item->name + ".down"}));
  Release({300, 960});
  EXPECT_EQ(log, (std::vector<std::string>{item->name + ".down", item->name + ".up"}));
  EXPECT_LT(content->anchoredPosition().x, -250);
  ASSERT_FALSE(changes.empty());
  EXPECT_GT(changes.back(), 0.2f);
  EXPECT_NEAR(bar->value(), scroll->horizontalNormalizedPosition(), 1e-4f);
  // A short tap on a button still clicks.
  Frames(60);
  log.clear();
  Tap({Centre(GameObject::Find("Canvas/Mask/Scroll/Item5")).x, 960});
  EXPECT_EQ(log, (std::vector<std::string>{"item5"}));
}

TEST_F(ScrollList, GlidesAfterReleaseAndPullsBackAtTheEnds) {
  Drag({900, 960}, {700, 960}, 4);  // fast flick to the left
  float atRelease = content->anchoredPosition().x;
  Frames(10);
  EXPECT_LT(content->anchoredPosition().x, atRelease);  // kept moving
  // Pulled past the start: it springs back to 0.
  Drag({300, 960}, {900, 960}, 4);
  EXPECT_GT(content->anchoredPosition().x, 0);
  RunFor(2);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5f);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-3f);
}

TEST_F(ScrollList, ScrollbarAndNormalizedPositionMoveTheContent) {
  scroll->SetHorizontalNormalizedPosition(1);
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition().x, -1000, 1e-2f);
  EXPECT_NEAR(bar->value(), 1, 1e-4f);
  bar->SetValue(0.5f);
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition().x, -500, 1e-2f);
  EXPECT_FALSE(changes.empty());
}

TEST_F(Events, SliderRaisesValueChangedOnlyOnRealChanges) {
  GameObject* track = MakeImage("Slider", canvas, {0, 0}, {1000, 60})->gameObject();
  auto* s = track->AddComponent<Slider>();
  s->minValue = 0;
  s->maxValue = 10;
  s->wholeNumbers = true;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(4);
  s->SetValue(4);        // the value it has: nothing
  s->SetValue(4.2f);     // rounds to 4: nothing
  s->SetValueWithoutNotify(6);
  s->SetValue(25);       // clamped to 10
  EXPECT_EQ(seen, (std::vector<float>{4, 10}));
  // Pressing at 30 % of the track sets the value there at once (no drag threshold).
  seen.clear();
  Press({40 + 300, 960});
  MoveTo({40 + 305, 960});
  Release({40 + 305, 960});
  EXPECT_EQ(seen, (std::vector<float>{3}));
  EXPECT_FLOAT_EQ(s->value(), 3);
}

TEST_F(Events, CopiedButtonCallsItsCopiesComponent) {
  GameObject* content = MakeRect("Content", canvas, {0, 0}, {1000, 300});
  Button* tmpl = MakeButton("ButtonEmpty", content, {-300, 0});
  Target* t = tmpl->gameObject()->AddComponent<Target>();
  tmpl->onClick.AddPersistentListener(t, "Ping");
  tmpl->onClick.AddPersistentListener(t, "Who", tmpl->gameObject());
  tmpl->onClick.AddListener([] { log.push_back("template code"); });
  GameObject* copy = GameObject::Instantiate(tmpl->gameObject(), content);
  copy->name = "Copy";
  copy->GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
  tmpl->gameObject()->SetActive(false);
  Frames(1);
  Tap(Centre(copy));
  // Its own component, its own object as argument; the original's code listener stays behind.
  EXPECT_EQ(log, (std::vector<std::string>{"Copy.Ping", "Copy.Who Copy"}));
  EXPECT_EQ(copy->GetComponent<Selectable>()->targetGraphic.get(), copy->GetComponent<Image>());
}

TEST_F(Events, PressedButtonShowsThePressedTint) {
  Button* b = MakeButton("B", canvas, {0, 0});
  Image* img = b->GetComponent<Image>();
  Press({540, 960});
  EXPECT_EQ(img->drawColor(), b->colors.pressedColor);
  Release({540, 960});
  EXPECT_EQ(img->drawColor(), Color::white());
}

}  // namespace

namespace {

// However it was flung, a list comes to rest and stays there: held at a clamped end it loses
// its speed, and an elastic end pulls it back to its edge, then no further. (The view's place is
// one whose bounds do not come out round; a list creeping by hairs is redrawn every frame.)
TEST_F(Events, AFlungListComesToRestAndStaysThere) {
  for (MovementType type : {MovementType::Clamped, MovementType::Elastic}) {
    RectTransform* content = nullptr;
    ScrollRect* scroll = VerticalList({0.3f, 13.7f}, {600, 800.3f}, 66000.7f, content);
    scroll->movementType = type;
    int changes = 0;
    scroll->onValueChanged.AddListener([&changes](Vector2) { ++changes; });
    content->SetAnchoredPosition({0, 300});
    Frames(1);
    Drag({540, 1200}, {540, 700}, 3);  // flung up the list, past its top
    Frames(30);
    if (type == MovementType::Clamped) {
      EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);
      EXPECT_EQ(scroll->velocity().y, 0) << "held at its end, yet still pushing into it";
    }
    RunFor(8);
    const Vector2 rest = content->anchoredPosition();
    EXPECT_NEAR(rest.y, 0, 0.5f) << static_cast<int>(type);
    changes = 0;
    Frames(60);
    EXPECT_EQ(content->anchoredPosition(), rest) << static_cast<int>(type);
    EXPECT_EQ(changes, 0) << static_cast<int>(type);
    GameObject::Destroy(scroll->gameObject());
    Frames(1);
  }
}

// A glide ends once it moves less than half a pixel a frame, rather than creeping on by fractions
// of a pixel (each one a redrawn frame) for seconds; it comes to rest with its edge on a whole
// pixel and stays there. Speeds from a slow push to a hard fling.
TEST_F(Events, AGlideEndsUnderHalfAPixelAFrameOnAWholePixel) {
  for (float push : {60.0f, 300.0f, 650.0f}) {
    RectTransform* content = nullptr;
    ScrollRect* scroll = VerticalList({0.3f, 13.7f}, {600, 800.3f}, 66000.7f, content);
    scroll->movementType = MovementType::Elastic;
    content->SetAnchoredPosition({0, 20000});
    Frames(1);
    auto edge = [&] { return ui::FindScreenRect(content->gameObject()).rect.y; };
    Drag({540, 1300 - push}, {540, 1300}, 3);
    std::vector<float> steps;
    float last = edge();
    for (int f = 0; f < 600 && (steps.empty() || steps.back() != 0); ++f) {
      Frames(1);
      steps.push_back(std::fabs(edge() - last));
      last = edge();
    }
    ASSERT_GE(steps.size(), 3u) << push;
    ASSERT_EQ(steps.back(), 0) << push;
    // Every frame but the last of the glide moved it by half a pixel or more; the last put its
    // edge on a whole pixel.
    int creeping = 0;
    for (size_t i = 0; i + 2 < steps.size(); ++i) creeping += steps[i] < 0.5f - 1e-3f;
    EXPECT_EQ(creeping, 0) << push << ": frames of a glide under half a pixel, of " << steps.size();
    EXPECT_NEAR(last, std::round(last), 0.01f) << push;
    int changes = 0;
    scroll->onValueChanged.AddListener([&changes](Vector2) { ++changes; });
    Frames(120);
    EXPECT_EQ(edge(), last) << push;
    EXPECT_EQ(changes, 0) << push;
    EXPECT_EQ(scroll->velocity().y, 0) << push;
    GameObject::Destroy(scroll->gameObject());
    Frames(1);
  }
}

// A vertical list (the gallery's shape): content taller than the view, top at the view's top.
TEST_F(Events, VerticalScrollPositionAndDrag) {
  RectTransform* content = nullptr;
  ScrollRect* scroll = VerticalList({0, 0}, {600, 800}, 2400, content);
  scroll->inertia = false;
  Frames(1);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // at the top
  struct Case { float normalized, anchoredY; };
  for (const Case& c : {Case{0, 1600}, Case{0.5f, 800}, Case{1, 0}}) {
    scroll->SetVerticalNormalizedPosition(c.normalized);
    EXPECT_NEAR(content->anchoredPosition().y, c.anchoredY, 0.05f) << c.normalized;
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-4f);
  }
  // Dragging up by 300 pixels in steps of 50 shows what lies further down; the content follows
  // from where the drag began (past the threshold, after the first step), without a jump.
  Drag({540, 700}, {560, 1000}, 6);
  Frames(30);
  EXPECT_NEAR(content->anchoredPosition().y, 250, 0.5f);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-4f);  // horizontal is off
}

}  // namespace

namespace {

// The wheel over a vertical list whose content is a text sized to its wrapped lines: each step
// moves the content by the sensitivity, never past either end, and only the list under the
// pointer moves.
TEST_F(Events, WheelScrollsTheTextUnderThePointerBetweenItsEnds) {
  GameObject* view = MakeImage("View", canvas, {0, 200}, {600, 400})->gameObject();
  auto* scroll = view->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = MovementType::Elastic;
  scroll->scrollSensitivity = 50;
  GameObject* other = MakeImage("Other", canvas, {0, -500}, {600, 300})->gameObject();
  auto* textGo = MakeRect("Body", view, {0, 0}, {0, 0});
  auto* content = textGo->GetComponent<RectTransform>();
  content->SetAnchors({0, 1}, {1, 1});
  content->pivot = {0.5f, 1};
  content->SetAnchoredPosition({0, 0});
  auto* body = textGo->AddComponent<Text>();
  body->fontSize = 40;
  for (int i = 0; i < 40; ++i) body->text += "a line of the policy that wraps ";
  textGo->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  scroll->content = content;
  Frames(2);
  const float height = content->rect().height;
  EXPECT_GT(height, 1000);  // many wrapped lines, measured with the real fonts
  EXPECT_NEAR(height, ui::PreferredTextSize(*body).y, 0.01f);

  auto wheel = [&](Vector2 at, float steps) {
    InputEvent e{InputEvent::Kind::Scroll, at, 0, KeyCode::None};
    e.scroll = {0, steps};
    Input::Queue(e);
    Frames(1);
  };
  wheel(Centre(view), -2);  // towards the user: read further down
  EXPECT_NEAR(content->anchoredPosition().y, 100, 0.01f);
  wheel(Centre(view), 5);  // back up, and no further than the top
  EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
  wheel(Centre(view), -1000);  // down to the end: the last line at the view's bottom
  EXPECT_NEAR(content->anchoredPosition().y, height - 400, 0.5f);
  wheel(Centre(other), 3);  // elsewhere: nothing moves
  EXPECT_NEAR(content->anchoredPosition().y, height - 400, 0.5f);
}

}  // namespace
