#pragma once
// The system's handler for web addresses (store pages, privacy policy). Only http and https addresses
// are opened, and the opener is started with an argument vector, never through a shell, so an address
// cannot run anything. Headless runs install the logging twin, which only writes the address to the log.
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/subsystem.hpp"

namespace engine {

class Engine;

class UrlHandler : public Subsystem {
public:
    // True when the address was handed on (opened, or logged by the headless twin); false, with a
    // warning, for anything that is not an http or https address.
    bool Open(const std::string& address);
    // An http:// or https:// address without spaces or control characters.
    static bool IsWebAddress(const std::string& address);
    // The handler installed in the engine, or nothing.
    static UrlHandler* Of(const Engine& engine) { return engine.GetSubsystem<UrlHandler>(); }

protected:
    virtual bool Launch(const std::string& address) = 0;
};

// Starts the desktop's opener (xdg-open) with the address as its one argument.
class SystemUrlHandler : public UrlHandler {
public:
    // Reaps openers that have finished.
    void EndFrame(Engine&) override;

protected:
    bool Launch(const std::string& address) override;

private:
    std::vector<int> running_;  // process ids of openers not yet reaped
};

// Headless runs: "Open URL: <address>" in the log, nothing started.
class LoggingUrlHandler : public UrlHandler {
protected:
    bool Launch(const std::string& address) override;
};

}  // namespace engine
