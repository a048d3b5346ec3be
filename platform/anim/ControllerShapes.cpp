// Panel and bowl state machines.
#include "platform/anim/ControllerShapes.h"

namespace eng {

namespace {
// Turns a scene's clips and event names into state machines for an Animator. Each maker builds a
// new controller: parameters, then states, then transitions that refer to both by name, so a
// renamed state must change in each place. Events are added to copies, which leaves the caller's
// clips as they were; a null clip becomes an empty one of length 1, and events without a function
// name are dropped.
AnimationClipPtr WithEvents(const AnimationClipPtr& clip, std::initializer_list<AnimationEventDefinition> events) {
  auto copy = std::make_shared<AnimationClip>(clip ? *clip : AnimationClip("empty", 1));
  for (const auto& e : events)
    if (!e.functionName.empty()) copy->AddEvent(e.time, e.functionName, e.argument);
  return copy;
}
}  // namespace

std::shared_ptr<AnimatorController> MakePanelController(const PanelAnimation& a) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Panel";
  c->AddBool("IsOpen").AddTrigger("IsOpenTrigger");
  // This copy gets no end event, as it only holds the pose of "Closed"; closeEndEvent is added to
  // the separate copy that "Closing" plays.
  AnimationClipPtr close = WithEvents(a.close, {});
  float closeLen = close->length;
  AnimationClipPtr closing = WithEvents(a.close, {{closeLen, a.closeEndEvent, a.closeEndArgument}});
  AnimationClipPtr open = WithEvents(a.open, {});
  c->AddState("Closed", close, 1);
  c->AddState("Opening", open);
  c->AddState("Open", open, 1);
  c->AddState("Closing", closing);
  c->defaultState = "Closed";
  c->AddTransition("Closed", "Opening").When("IsOpen", true);
  // A second transition between the same states makes either parameter enough to open the panel.
  c->AddTransition("Closed", "Opening").When("IsOpenTrigger");
  c->AddTransition("Opening", "Open").AtExitTime(1);
  c->AddTransition("Open", "Closing").When("IsOpen", false);
  c->AddTransition("Closing", "Closed").AtExitTime(1);
  return c;
}

std::shared_ptr<AnimatorController> MakeBowlController(const BowlAnimation& a) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Bowl";
  c->AddTrigger("ChangeColor").AddTrigger("FaceScene");
  // Made first only to learn the length, which also covers a null dip; the next line starts again
  // from a.dip and puts endEvent at that time.
  AnimationClipPtr dip = WithEvents(a.dip, {});
  dip = WithEvents(a.dip, {{a.dipEventTime, a.dipEvent, {}}, {dip->length, a.endEvent, {}}});
  c->AddState("Idle", a.idle);
  c->AddState("Dip", dip);
  c->AddState("FaceScene", a.face ? a.face : std::make_shared<AnimationClip>("FaceScene", 1));
  c->defaultState = "Idle";
  c->AddTransition("Idle", "Dip").When("ChangeColor");
  c->AddTransition("Dip", "Idle").AtExitTime(1);
  c->AddTransition("Idle", "FaceScene").When("FaceScene");
  c->AddTransition("FaceScene", "Idle").AtExitTime(1);
  return c;
}

// The close clip ends at alpha 0 and scale 0.9, where the open clip begins, so the panel does not
// jump between them.
PanelAnimation FadePanelClips(float seconds, std::string closeEndEvent) {
  auto open = std::make_shared<AnimationClip>("Open", seconds);
  open->Animate("", AnimatedProperty::CanvasGroupAlpha, {{0, 0}, {seconds, 1}});
  open->AnimateScale("", {{0, 0.9f}, {seconds, 1}});
  auto close = std::make_shared<AnimationClip>("Close", seconds);
  close->Animate("", AnimatedProperty::CanvasGroupAlpha, {{0, 1}, {seconds, 0}});
  close->AnimateScale("", {{0, 1}, {seconds, 0.9f}});
  return {open, close, std::move(closeEndEvent), {}};
}

}  // namespace eng
