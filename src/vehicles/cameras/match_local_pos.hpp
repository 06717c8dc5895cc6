#pragma once
// A marker that scene files place on some camera pivots; it does nothing itself.
#include "platform/core/component.hpp"

namespace tricircuit {

class matchLocalPos : public engine::Component {};

}  // namespace tricircuit
