// One include for the object model: objects, components, routines, time and scenes.
#pragma once
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/NotCopied.h"
#include "platform/engine/Object.h"
#include "platform/engine/References.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
