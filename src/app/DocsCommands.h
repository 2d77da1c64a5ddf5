#pragma once

#include <filesystem>
#include <ostream>

namespace CLI {
class App;
}

namespace gatecrash {

// The `docs` and `schema` subcommands: print the component reference or the content schema, or write it to
// the file given with --output.
class DocsCommands {
public:
    static constexpr int OK = 0;
    static constexpr int BAD_OUTPUT = 2;

    explicit DocsCommands(CLI::App& app);

    bool Chosen() const;
    int Run(std::ostream& out, std::ostream& err) const;

private:
    CLI::App* docs;
    CLI::App* schema;
    std::filesystem::path docsOutput;
    std::filesystem::path schemaOutput;
};

} // namespace gatecrash
