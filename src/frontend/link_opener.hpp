#pragma once
// Opens a web address set by the designer (privacy policy, more games) with the system's handler.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/fields.hpp"

namespace tricircuit {

class LinkOpener : public engine::Component {
public:
    // Designer fields
    std::string link;  // an http or https address

    // Bound to a button.
    void Open();
    // Opens any address through the installed handler; a log line when there is none.
    static void OpenAddress(engine::Engine& engine, const std::string& address);
    void DeclareFields(engine::FieldSet& f) override;
};

}  // namespace tricircuit
