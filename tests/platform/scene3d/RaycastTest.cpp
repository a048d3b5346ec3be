// Ray casts against mesh colliders: a table on a known quad, layers, range, transforms, and the
// egg mesh being closed (no ray towards it slips through its seam or poles).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "platform/scene3d/Physics.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {

class RaycastTest : public eggtest::EngineTest {
 protected:
  // A 2 x 2 quad at z = 0 facing +z: corners (-1,-1) uv (0,0) to (1,1) uv (1,1); triangles
  // (0,1,2) and (0,2,3) share the diagonal from (-1,-1) to (1,1).
  MeshCollider* MakeQuad(int layer, Vector3 position = {}) {
    GameObject* go = GameObject::Create("Quad");
    go->layer = layer;
    go->transform().localPosition = position;
    go->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Quad(2, 2);
    return go->AddComponent<MeshCollider>();
  }
  static Ray Towards(float x, float y) { return Ray({x, y, 5}, {0, 0, -1}); }
};

}  // namespace

TEST_F(RaycastTest, TableOnAKnownQuad) {
  MeshCollider* quad = MakeQuad(8);
  struct Case {
    const char* what;
    Ray ray;
    int mask;
    bool hit;
    Vector2 uv;
    int triangle;  // -1: either
  } cases[] = {
      {"centre (on the shared diagonal)", Towards(0, 0), 1 << 8, true, {0.5f, 0.5f}, -1},
      {"inside the first triangle", Towards(0.5f, -0.5f), 1 << 8, true, {0.75f, 0.25f}, 0},
      {"inside the second triangle", Towards(-0.5f, 0.5f), 1 << 8, true, {0.25f, 0.75f}, 1},
      {"on the outer bottom edge", Towards(0.25f, -1), 1 << 8, true, {0.625f, 0}, 0},
      {"on the outer left edge", Towards(-1, 0.5f), 1 << 8, true, {0, 0.75f}, 1},
      {"on the corner (-1,-1)", Towards(-1, -1), 1 << 8, true, {0, 0}, -1},
      {"on the corner (1,-1)", Towards(1, -1), 1 << 8, true, {1, 0}, 0},
      {"on the corner (-1,1)", Towards(-1, 1), 1 << 8, true, {0, 1}, 1},
      {"just outside the edge", Towards(1.0001f, 0), 1 << 8, false, {}, -1},
      {"far off", Towards(5, 5), 1 << 8, false, {}, -1},
      {"wrong layer", Towards(0, 0), 1 << 9, false, {}, -1},
      {"all layers", Towards(0.5f, -0.5f), ~0, true, {0.75f, 0.25f}, 0},
      {"from behind", Ray({0.5f, -0.5f, -5}, {0, 0, 1}), 1 << 8, true, {0.75f, 0.25f}, 0},
      {"pointing away", Ray({0, 0, 5}, {0, 0, 1}), 1 << 8, false, {}, -1},
      {"parallel to the plane", Ray({-3, 0, 0}, {1, 0, 0}), 1 << 8, false, {}, -1},
  };
  for (auto& c : cases) {
    RaycastHit hit;
    bool got = Physics::Raycast(c.ray, hit, 100, c.mask);
    ASSERT_EQ(got, c.hit) << c.what;
    if (!got) continue;
    EXPECT_EQ(hit.collider, quad) << c.what;
    // Exact: edges and corners give the corner values with no rounding left over.
    EXPECT_EQ(hit.textureCoord, c.uv) << c.what << " got " << hit.textureCoord.x << "," << hit.textureCoord.y;
    EXPECT_FLOAT_EQ(hit.distance, 5) << c.what;
    EXPECT_NEAR(hit.point.z, 0, 1e-6) << c.what;
    if (c.triangle >= 0) {
      EXPECT_EQ(hit.triangleIndex, c.triangle) << c.what;
    }
    float sum = hit.barycentricCoordinate.x + hit.barycentricCoordinate.y + hit.barycentricCoordinate.z;
    EXPECT_NEAR(sum, 1, 1e-6) << c.what;
    EXPECT_NEAR(Vector3::Dot(hit.normal, c.ray.direction), -1, 1e-6) << c.what;
  }
}

TEST_F(RaycastTest, NearestColliderWinsWithinRangeAndSwitchedOffOnesAreIgnored) {
  MeshCollider* back = MakeQuad(8, {0, 0, -2});
  MeshCollider* front = MakeQuad(8, {0, 0, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Towards(0.3f, 0.2f), hit, 100, 1 << 8));
  EXPECT_EQ(hit.collider, front);
  EXPECT_FLOAT_EQ(hit.distance, 4);

  EXPECT_FALSE(Physics::Raycast(Towards(0.3f, 0.2f), hit, 3.9f, 1 << 8));  // range ends short of both

  front->SetEnabled(false);
  ASSERT_TRUE(Physics::Raycast(Towards(0.3f, 0.2f), hit, 100, 1 << 8));
  EXPECT_EQ(hit.collider, back);
  back->gameObject()->SetActive(false);
  EXPECT_FALSE(Physics::Raycast(Towards(0.3f, 0.2f), hit, 100, 1 << 8));
}

TEST_F(RaycastTest, TransformedColliderReportsWorldPointAndDistance) {
  MeshCollider* quad = MakeQuad(0);
  Transform& t = quad->transform();
  t.localPosition = {10, 0, 0};
  t.localScale = {3, 3, 3};
  t.localRotation = Quaternion::Euler(0, 90, 0);  // now faces +x
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({20, 1.5f, 0}, {-1, 0, 0}), hit));
  EXPECT_NEAR(hit.distance, 10, 1e-4);
  EXPECT_NEAR(hit.point.x, 10, 1e-4);
  EXPECT_NEAR(hit.point.y, 1.5f, 1e-4);
  EXPECT_NEAR(hit.textureCoord.y, 0.75f, 1e-5);  // 1.5 of a half height of 3
}

TEST_F(RaycastTest, EggIsClosedAtItsSeamAndPoles) {
  GameObject* go = GameObject::Create("Egg");
  go->AddComponent<MeshFilter>()->sharedMesh = MeshGen::Egg();
  go->AddComponent<MeshCollider>();
  const float kPi = 3.14159265358979f;
  int misses = 0;
  // Rays from a sphere around the egg aimed at points on its axis, including exactly the seam
  // direction (-z), the poles and the ring heights.
  for (int i = 0; i <= 40; ++i) {
    float elev = -kPi / 2 + kPi * i / 40;
    for (int j = 0; j < 64; ++j) {
      float az = 2 * kPi * j / 64;
      Vector3 from{5 * std::cos(elev) * std::sin(az), 5 * std::sin(elev), -5 * std::cos(elev) * std::cos(az)};
      Vector3 target{0, 0.9f * std::sin(elev), 0};
      RaycastHit hit;
      if (!Physics::Raycast(Ray(from, target - from), hit)) {
        ++misses;
        continue;
      }
      EXPECT_GE(hit.textureCoord.x, 0);
      EXPECT_LE(hit.textureCoord.x, 1);
      EXPECT_GE(hit.textureCoord.y, 0);
      EXPECT_LE(hit.textureCoord.y, 1);
    }
  }
  EXPECT_EQ(misses, 0);

  // Facing the default camera (+z) is the middle of the texture; the bottom pole is v = 0.
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 5}, {0, 0, -1}), hit));
  EXPECT_NEAR(hit.textureCoord.x, 0.5f, 1e-4);
  ASSERT_TRUE(Physics::Raycast(Ray({0, -5, 0}, {0, 1, 0}), hit));
  EXPECT_NEAR(hit.textureCoord.y, 0, 1e-6);
  EXPECT_NEAR(hit.point.y, -1, 1e-5);
  // Left of the front (seen from +z) has smaller u than right of it.
  RaycastHit left, right;
  ASSERT_TRUE(Physics::Raycast(Ray({-0.3f, 0, 5}, {0, 0, -1}), left));
  ASSERT_TRUE(Physics::Raycast(Ray({0.3f, 0, 5}, {0, 0, -1}), right));
  EXPECT_LT(left.textureCoord.x, right.textureCoord.x);
}
