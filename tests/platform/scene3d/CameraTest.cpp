// Cameras: screen rays, the main camera, depth order and the after-render calls.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/input/Input.h"
#include "platform/scene3d/Camera.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/Physics.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

// Checks how cameras turn pixels into rays, which one counts as main, and in what order they
// render. Each camera the fixture makes carries a probe that appends its object's name to the
// fixture's list when rendering is done. AddComponent creates the probe without arguments, so it
// reaches the list through this pointer, which SetUp must set before the first frame runs.
std::vector<std::string>* g_rendered = nullptr;

class RenderProbe : public ComponentBase<RenderProbe> {
 public:
  void OnPostRender() override { g_rendered->push_back(gameObject()->name); }
};

class CameraTest : public eggtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Screen::Set(1080, 1920, 320);
    g_rendered = &rendered;
  }
  Camera* MakeCamera(const std::string& name, float depth, std::string tag = "Untagged") {
    GameObject* go = GameObject::Create(name);
    go->tag = std::move(tag);
    // Unrotated at z = 10, the camera looks along -z towards the origin, where the egg is placed.
    go->transform().localPosition = {0, 0, 10};
    auto* cam = go->AddComponent<Camera>();
    cam->depth = depth;
    go->AddComponent<RenderProbe>();
    return cam;
  }
  std::vector<std::string> rendered;
};

}  // namespace

TEST_F(CameraTest, ScreenPointRaysHitWhatIsDrawnThere) {
  Camera* cam = MakeCamera("Main", 0, "MainCamera");
  GameObject* egg = GameObject::Create("Egg");
  // Matches the mask 1 << 8 given to the ray cast below.
  egg->layer = 8;
  egg->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Egg();
  egg->AddComponent<MeshCollider>();

  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    // Half of the 1080 x 1920 screen set in SetUp, so the ray runs down the middle of the view.
    Ray centre = cam->ScreenPointToRay({540, 960, 0});
    EXPECT_NEAR(centre.direction.z, -1, 1e-6);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(centre, hit, 100, 1 << 8));
    EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4);
    // A world point projected to the screen and cast back lands on itself.
    for (Vector3 p : {Vector3{0.3f, 0.4f, 0.5f}, Vector3{-0.6f, -0.2f, 0.1f}}) {
      Vector3 s = cam->WorldToScreenPoint(p);
      Ray r = cam->ScreenPointToRay(s);
      Vector3 toP = p - r.origin;
      // For unit vectors the cross product's length is the sine of the angle between them, so near
      // zero means the point lies on the ray's line. This holds for both projections, whether
      // origin or direction varies by pixel.
      EXPECT_NEAR(Vector3::Cross(toP.normalized(), r.direction).magnitude(), 0, 1e-4) << ortho;
    }
    // Higher on the screen is higher in the world.
    EXPECT_GT(cam->ScreenPointToRay({540, 1900, 0}).direction.y + cam->ScreenPointToRay({540, 1900, 0}).origin.y,
              cam->ScreenPointToRay({540, 20, 0}).direction.y + cam->ScreenPointToRay({540, 20, 0}).origin.y);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  // Created first and with the greater depth but untagged, so neither of those can make it the
  // main camera.
  Camera* ui = MakeCamera("Camera", 1);
  Camera* first = MakeCamera("First", 0, "MainCamera");
  Camera* second = MakeCamera("Second", 0, "MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Deactivating the object rules a camera out just as disabling the component did for the first
  // one.
  second->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  (void)ui;
}

TEST_F(CameraTest, CamerasRenderInDepthOrderAndCallOnPostRender) {
  MakeCamera("Interface", 5);
  MakeCamera("Egg", -1, "MainCamera");
  Camera* off = MakeCamera("Off", 0);
  off->SetEnabled(false);
  MakeCamera("Late", 5);
  std::vector<std::string> order;
  for (Camera* c : Camera::allCameras()) order.push_back(c->gameObject()->name);
  // Interface and Late tie at depth 5 and keep their creation order; Off is left out although its
  // depth 0 falls between the others.
  EXPECT_EQ(order, (std::vector<std::string>{"Egg", "Interface", "Late"}));

  HeadlessBackend backend;
  backend.Init({});
  // Two frames, so the three names are expected twice in the same order.
  RunLoop(backend, 2);
  EXPECT_EQ(rendered, (std::vector<std::string>{"Egg", "Interface", "Late", "Egg", "Interface", "Late"}));
}
