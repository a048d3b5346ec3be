// The dye bowl "Serpa": the bowl "Casa" with its dye water "Casa/VodaButj", and the dip and face
// animations whose events reach the controller.
#include "platform/anim/Animator.h"
#include "platform/anim/ControllerShapes.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/ShaderNames.h"
#include "scenes/WorldKit.h"
#include "core/AnimationEvent.h"

namespace {
constexpr float kBowlRestY = -1.3f;  // the rim, below the egg
constexpr float kBowlDipY = 0.2f;    // the rim when the egg is under the dye
constexpr float kDipLength = 2.0f, kDipEventTime = 1.0f;
}  // namespace

eng::GameObject* BuildBowl() {
  eng::GameObject* serpa = eng::GameObject::Create("Serpa");
  serpa->transform().localPosition = {0, kBowlRestY, 0};
  eng::GameObject* casa = eng::GameObject::Create("Casa", serpa);
  eng::BowlShape shape;
  shape.radius = 1.45f;
  shape.depth = 1.35f;
  auto* bowl = Show(casa, eng::MeshGen::Bowl(shape), eng::shader::kStandard);
  bowl->sharedMaterial->SetColor(eng::Color(0.78f, 0.86f, 1.0f, 1));
  eng::GameObject* water = eng::GameObject::Create("VodaButj", casa);
  water->transform().localPosition = {0, -0.2f, 0};
  auto* w = Show(water, eng::MeshGen::Disc(1.36f), eng::shader::kWater);
  w->sharedMaterial->SetColor(eng::Color(0.75f, 0.85f, 0.95f, 0.85f));

  // The dip: the bowl rises round the egg, holds while the egg takes the dye, and sinks back.
  auto dip = std::make_shared<eng::AnimationClip>("Dip", kDipLength);
  dip->Animate("", eng::AnimatedProperty::LocalPositionY,
               {{0, kBowlRestY}, {0.6f, kBowlDipY}, {1.4f, kBowlDipY}, {kDipLength, kBowlRestY}});
  // The face change: a small happy wobble of the bowl.
  auto face = std::make_shared<eng::AnimationClip>("FaceScene", 0.6f);
  face->Animate("", eng::AnimatedProperty::LocalEulerZ, {{0, 0}, {0.15f, 4}, {0.3f, -4}, {0.45f, 2}, {0.6f, 0}});
  eng::BowlAnimation a;
  a.dip = dip;
  a.dipEventTime = kDipEventTime;
  a.dipEvent = "JajePotopljeno";
  a.endEvent = "SerpaFinished";
  a.face = face;
  serpa->AddComponent<eng::Animator>()->controller = eng::MakeBowlController(a);
  serpa->AddComponent<AnimationEvent>();
  return serpa;
}

