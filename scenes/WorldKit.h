// Helpers for the 3-D set: a mesh shown with a material of the given shader, and the bowl.
#pragma once
#include "platform/engine/Engine.h"
#include "platform/scene3d/Mesh.h"

namespace eng {
class MeshRenderer;
}

eng::MeshRenderer* Show(eng::GameObject* go, eng::MeshPtr mesh, const char* shader);
eng::GameObject* BuildBowl();
