// The counted COM reference lives with the object model, whose resource caches
// hold device objects too; the rendering layer uses the same one.
#pragma once

#include "core/ComRef.h"
