// Generated meshes: the egg's shape, its seam and winding; materials and renderer copies.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/scene3d/MeshGen.h"
#include "platform/scene3d/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

using namespace eng;

namespace {
// Twice the signed volume: positive when every triangle winds counter-clockwise seen from outside.
double SignedVolume(const Mesh& m) {
  double v = 0;
  for (size_t i = 0; i < m.triangles.size(); i += 3) {
    Vector3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]], c = m.vertices[m.triangles[i + 2]];
    v += Vector3::Dot(a, Vector3::Cross(b, c));
  }
  return v / 6;
}
}  // namespace

TEST(MeshGenTest, EggHasAnEggsShapeAndAClosedSeam) {
  EggShape shape;
  auto egg = MeshGen::Egg(shape);
  ASSERT_TRUE(egg->IsValid());
  EXPECT_GT(SignedVolume(*egg), 0);
  EXPECT_NEAR(egg->bounds().size().y, shape.height, 1e-4);
  EXPECT_NEAR(egg->bounds().size().x, shape.width, 0.01);

  // Widest ring below the middle; the top narrows faster than the bottom.
  auto profile = MeshGen::EggProfile(shape, 201);
  size_t widest = 0;
  for (size_t i = 0; i < profile.size(); ++i)
    if (profile[i].r > profile[widest].r) widest = i;
  EXPECT_LT(profile[widest].y, -0.02f);
  auto radiusAt = [&](float y) {
    for (size_t i = 1; i < profile.size(); ++i)
      if (profile[i].y >= y) return profile[i - 1].r + (profile[i].r - profile[i - 1].r) * (y - profile[i - 1].y) / (profile[i].y - profile[i - 1].y);
    return 0.0f;
  };
  EXPECT_LT(radiusAt(0.7f), radiusAt(-0.7f));

  // Every vertex with u = 1 sits exactly on one with u = 0, and normals point outwards.
  int seam = 0;
  for (size_t i = 0; i < egg->vertices.size(); ++i) {
    EXPECT_GT(Vector3::Dot(egg->normals[i], egg->vertices[i] - Vector3{0, egg->vertices[i].y * 0.5f, 0}), -1e-6);
    EXPECT_NEAR(egg->normals[i].magnitude(), 1, 1e-5);
    if (egg->uv[i].x != 1.0f) continue;
    bool found = false;
    for (size_t j = 0; j < egg->vertices.size(); ++j)
      found = found || (egg->uv[j].x == 0.0f && egg->vertices[j] == egg->vertices[i] && egg->uv[j].y == egg->uv[i].y);
    EXPECT_TRUE(found) << i;
    ++seam;
  }
  EXPECT_EQ(seam, shape.rings - 1);  // every ring between the poles
  // v runs bottom to top.
  for (size_t i = 0; i < egg->vertices.size(); ++i) {
    if (egg->uv[i].y == 0.0f) {
      EXPECT_NEAR(egg->vertices[i].y, -1, 1e-6);
    }
    if (egg->uv[i].y == 1.0f) {
      EXPECT_NEAR(egg->vertices[i].y, 1, 1e-6);
    }
  }
}

TEST(MeshGenTest, BowlDiscAndQuadFaceOutwards) {
  auto bowl = MeshGen::Bowl();
  ASSERT_TRUE(bowl->IsValid());
  EXPECT_GT(SignedVolume(*bowl), 0);  // a solid shell: outside out, inside towards the hollow
  auto disc = MeshGen::Disc(1.0f, 32);
  ASSERT_TRUE(disc->IsValid());
  for (size_t i = 0; i < disc->triangles.size(); i += 3) {
    auto& v = disc->vertices;
    Vector3 n = Vector3::Cross(v[disc->triangles[i + 1]] - v[disc->triangles[i]], v[disc->triangles[i + 2]] - v[disc->triangles[i]]);
    EXPECT_GT(n.y, 0);
  }
  auto quad = MeshGen::Quad();
  Vector3 n = Vector3::Cross(quad->vertices[1] - quad->vertices[0], quad->vertices[2] - quad->vertices[0]);
  EXPECT_GT(n.z, 0);
}

class RendererTest : public eggtest::EngineTest {};

TEST_F(RendererTest, MaterialIsTheRenderersOwnCopy) {
  auto shared = std::make_shared<Material>("Egg");
  auto tex = std::make_shared<Texture2D>(4, 4);
  shared->SetTexture("_MainTex", tex);
  shared->SetColor("_Color", Color(1, 0, 0, 1));
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  auto* ra = a->AddComponent<MeshRenderer>();
  auto* rb = b->AddComponent<MeshRenderer>();
  ra->sharedMaterial = rb->sharedMaterial = shared;

  Material& own = ra->material();
  EXPECT_EQ(&own, &ra->material());  // made once
  EXPECT_EQ(ra->sharedMaterial.get(), &own);
  own.SetTextureOffset("_MainTex", {0.25f, 0});
  own.SetColor("_Color", Color(0, 1, 0, 1));
  EXPECT_EQ(own.GetTexture("_MainTex"), tex);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex"), (Vector2{0, 0}));
  EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(rb->sharedMaterial, shared);

  // A copy of the object shares the original's material until it asks for its own.
  GameObject* c = GameObject::Instantiate(a);
  auto* rc = c->GetComponent<MeshRenderer>();
  EXPECT_EQ(rc->sharedMaterial.get(), &own);
  EXPECT_NE(&rc->material(), &own);
  EXPECT_EQ(rc->material().GetTextureOffset("_MainTex"), (Vector2{0.25f, 0}));

  // Unknown slots read as empty; destroyed textures too.
  EXPECT_EQ(own.GetTexture("_EmoTex"), nullptr);
  EXPECT_EQ(own.GetTextureScale("_EmoTex"), (Vector2{1, 1}));
  tex->Destroy();
  EXPECT_EQ(own.GetTexture("_MainTex"), nullptr);
}
