/*
 * Holds the program's quit handler and version text in function-local statics, which are created
 * on first use and so need no set-up order between callers.
 */
#include "platform/Application.h"

#include <utility>

namespace Host {

namespace {
std::function<void()>& QuitHandler() {
    static std::function<void()> handler;
    return handler;
}
std::string& VersionText() {
    static std::string version;
    return version;
}
}  // namespace

void Application::SetVersion(std::string version) {
    VersionText() = std::move(version);
}

const std::string& Application::Version() {
    return VersionText();
}

void Application::SetQuitHandler(std::function<void()> handler) {
    QuitHandler() = std::move(handler);
}

bool Application::CanQuit() {
    return static_cast<bool>(QuitHandler());
}

void Application::Quit() {
    // Without a handler this does nothing, matching a false CanQuit.
    if (auto& handler = QuitHandler()) handler();
}

}  // namespace Host
