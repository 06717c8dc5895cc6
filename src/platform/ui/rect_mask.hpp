#pragma once
// Clips its object's descendants to its rectangle, for drawing and for pointer hits (scroll lists).
#include "platform/core/component.hpp"

namespace engine {

class RectMask : public Component {};

}  // namespace engine
