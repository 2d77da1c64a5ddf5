#pragma once

#include "app/ProblemSink.h"
#include "platform/core/AssetReference.h"

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

namespace gatecrash::platform {
class Template;
}

namespace gatecrash {

class ChunkManager;

// `gatecrash validate`: checks a content folder against what the game needs of it — every scene of the build
// list and every template parses, and each road's catalogue can build (every kind an order names has a class
// with templates, every piece has the structure the road joins by, references resolve), and that nothing in
// it is refused at play time (physics limits, template cycles, symlinks that loop or lead out of the folder).
// Prints one line per problem, naming its file, then "ok" or the number of problems. File-system errors are
// problems too.
class Validate {
public:
    static constexpr int OK = 0;
    static constexpr int PROBLEMS = 1;

    Validate(std::filesystem::path contentRoot, std::ostream& out);
    int Run();

private:
    enum class Piece { Start, Chunk, End };

    void Problem(const std::string& file, const std::string& text);
    ProblemSink Reporter();
    void CheckBundles();
    void CheckScenes();
    void CheckChunkManager(const platform::Template& scene, std::size_t component, const std::string& file);
    void CheckCreationOrder(const platform::Template& scene, std::size_t component, const std::string& file);
    void CheckOrders(const ChunkManager& manager, const std::string& file);
    void CheckClasses(const ChunkManager& manager, const std::string& file);
    void CheckPiece(const platform::AssetReference& reference, Piece piece, const std::string& kind,
                    const std::string& file);
    void CheckJoint(const platform::Template& piece, const std::string& file);
    const platform::Template* Load(const platform::AssetReference& reference, const std::string& file);

    std::filesystem::path root;
    std::ostream& out;
    int problems = 0;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const platform::Template>> templates;
};

} // namespace gatecrash
