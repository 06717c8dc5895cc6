#pragma once
// The result panel's buttons: race the same track again, or go home (the next race starting on the next
// track). The panel's first showing offers an interstitial advert.
#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class RaceCompleteFunctions : public engine::Component {
public:
    void DeclareFields(engine::FieldSet& f) override {
        f.Operation("Replay", &RaceCompleteFunctions::Replay);
        f.Operation("GoToHome", &RaceCompleteFunctions::GoToHome);
    }
    void Start() override;
    void Replay();
    void GoToHome();
};

}  // namespace tricircuit
