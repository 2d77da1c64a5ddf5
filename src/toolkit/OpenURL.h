#pragma once

#include "platform/core/Component.h"

#include <string>

namespace gatecrash {

// Opens a web page from a control bound in the scene.
class OpenURL : public platform::Component {
public:
    std::string url;

    void Reflect(platform::FieldVisitor& v) override;

    void OpenUrl();
};

} // namespace gatecrash
