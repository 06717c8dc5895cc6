#pragma once
// The advert button: a UI button carrying it also asks for an interstitial advert on every click.
#include "platform/core/component.hpp"

namespace tricircuit {

class interdelay : public engine::Component {
public:
    void Start() override;
};

}  // namespace tricircuit
