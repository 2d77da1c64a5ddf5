#pragma once

#include "app/FieldLookup.h"
#include "app/ProblemSink.h"
#include "app/TemplateView.h"

#include <filesystem>
#include <string>

namespace gatecrash {

// The campaign's own checks of a game scene, beyond what the road needs: every chunk order starts with a kind
// that a level style plays, a train style has a joined spline, a water style a main camera, and the finish
// plates row has plates.
// Each problem names the file and the JSON path of the value at fault.
class ValidateCampaign {
public:
    using Report = ProblemSink;

    ValidateCampaign(std::filesystem::path contentRoot, Report report);
    void CheckScene(const platform::Template& scene, const std::string& file);

private:
    void CheckStyles(const TemplateView& scene, std::size_t style);
    void CheckStyle(const TemplateView& scene, const FieldLookup::Fields& style, const std::string& path);
    void CheckFirstKinds(const TemplateView& scene, std::size_t style);
    void CheckFinishPlates(const TemplateView& scene, std::size_t finish);
    void Problem(const std::string& path, const std::string& text) { report(file, path + ": " + text); }

    std::filesystem::path root;
    Report report;
    std::string file;
};

} // namespace gatecrash
