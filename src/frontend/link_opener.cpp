/*
 * Passes the designer's address to the installed URL handler. OpenAddress is static and takes the
 * engine as an argument, so code that has no LinkOpener can open an address too.
 */
#include "frontend/link_opener.hpp"

#include "platform/base/log.hpp"
#include "platform/services/url/url_handler.hpp"

namespace tricircuit {

void LinkOpener::DeclareFields(engine::FieldSet& f) {
    f("link", link);
    f.Operation("Open", &LinkOpener::Open);
}

void LinkOpener::Open() { OpenAddress(engine(), link); }

void LinkOpener::OpenAddress(engine::Engine& engine, const std::string& address) {
    if (engine::UrlHandler* handler = engine::UrlHandler::Of(engine)) handler->Open(address);
    else engine::Log::Info("No address handler installed; not opening " + address);
}

}  // namespace tricircuit
