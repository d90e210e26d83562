#pragma once
// Included by no unit of its own layer; only the layer's all-headers unit sees it.
#include "../game/Thing.h"
