/*
 * Checks a web address and passes it to a launcher. Open runs the check before the virtual Launch,
 * so both launchers receive only addresses that passed it.
 */
#include "platform/services/url/url_handler.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/base/log.hpp"

extern char** environ;

namespace engine {

bool UrlHandler::IsWebAddress(const std::string& address) {
    const bool scheme = address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
    if (!scheme) return false;
    const std::size_t hostStart = address.find("//") + 2;
    if (hostStart >= address.size() || address[hostStart] == '/') return false;
    // Unsigned bytes keep values from 0x80 up from comparing as negative and being refused as
    // control characters.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

bool UrlHandler::Open(const std::string& address) {
    if (!IsWebAddress(address)) {
        Log::Warning("Refusing to open '" + address + "': only http and https addresses are opened");
        return false;
    }
    return Launch(address);
}

bool SystemUrlHandler::Launch(const std::string& address) {
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(address.c_str()), nullptr};
    pid_t pid = 0;
    // posix_spawnp looks the program up in PATH and returns the error number directly.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("The address " + address + " could not be opened: " + std::strerror(error));
        return false;
    }
    Log::Info("Open URL: " + address);
    running_.push_back(pid);
    return true;
}

void SystemUrlHandler::EndFrame(Engine&) {
    // The opener returns soon after handing the address to the desktop.
    std::erase_if(running_, [](int pid) {
        int status = 0;
        // With WNOHANG, 0 means the child is still running. Its pid or an error drops the entry.
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

bool LoggingUrlHandler::Launch(const std::string& address) {
    Log::Info("Open URL: " + address);
    return true;
}

}  // namespace engine
