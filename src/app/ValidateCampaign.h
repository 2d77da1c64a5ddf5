#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace gatecrash {

// The campaign's own checks of a game scene, beyond what the road needs: every gate order can hand each of
// its classes a kind at the rank it asks for it, every chunk order starts with a kind that a level style
// plays, a train style has a joined spline, a water style a main camera, and the finish plates row has
// plates. Each problem names the file and the JSON path of the value at fault.
class ValidateCampaign {
public:
    using Report = std::function<void(const std::string& file, const std::string& text)>;

    ValidateCampaign(std::filesystem::path contentRoot, Report report);
    void CheckScene(const nlohmann::json& scene, const std::string& file);

private:
    struct Found {
        std::string path;
        const nlohmann::json* object;
        const nlohmann::json* component;
    };

    void Collect(const nlohmann::json& object, const std::string& path, const std::string& idPath);
    const nlohmann::json* Resolve(const nlohmann::json& ref) const;
    std::vector<const Found*> Components(const std::string& type) const;
    bool HasComponent(const nlohmann::json& object, const std::string& type, bool inChildren) const;

    void CheckGateOrders(const Found& gates);
    void CheckStyles(const Found& style);
    void CheckStyle(const nlohmann::json& style, const std::string& path);
    void CheckFirstKinds(const Found& style);
    void CheckFinishPlates(const Found& finish);
    void Problem(const std::string& path, const std::string& text) { report(file, path + ": " + text); }

    std::filesystem::path root;
    Report report;
    std::string file;
    std::vector<Found> found;
    std::map<std::string, const nlohmann::json*> byId;
};

} // namespace gatecrash
