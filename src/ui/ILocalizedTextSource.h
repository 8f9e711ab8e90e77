#pragma once
// The one thing the framework's windows need of the localisation system: a text by id.
// The localisation layer sits above the UI layer, so the alert and dialog windows find the
// system through this contract.
#include <string>

namespace Velmora {

class ILocalizedTextSource {
public:
    virtual ~ILocalizedTextSource() = default;
    virtual std::string GetLocalizedText(const std::string& textId) const = 0;
};

}  // namespace Velmora
