#pragma once

#include "app/ProblemSink.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace gatecrash::platform {
class Template;
}

namespace gatecrash {

// Finds templates that instantiate themselves: a template whose fields name an asset whose fields, through
// any chain, name the first again. Each cycle is reported once, on its first template in name order, with the
// chain.
class ValidateCycles {
public:
    using Templates =
        std::map<std::pair<std::string, std::string>, std::shared_ptr<const platform::Template>>;

    static void Check(const Templates& templates, const ProblemSink& problem);
};

} // namespace gatecrash
