/*
 * Registers two subcommands and, once the command line is parsed, renders the chosen text and
 * sends it to the stream or a file. Run takes whatever is not "docs" for "schema", so callers ask
 * Chosen first.
 */
#include "app/DocsCommands.h"

#include "app/ComponentDocs.h"
#include "app/ContentSchema.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace gatecrash {

namespace {

int Emit(const std::string& text, const std::filesystem::path& output, std::ostream& out, std::ostream& err) {
    if (output.empty()) {
        out << text;
        return DocsCommands::OK;
    }
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    if (file) file << text;
    // Flushing before the test brings out errors that buffering would hide, such as a full disk,
    // while the exit code can still tell of them.
    if (!file || !file.flush()) {
        err << "gatecrash: cannot write " << output.string() << ": " << std::strerror(errno) << '\n';
        return DocsCommands::BAD_OUTPUT;
    }
    return DocsCommands::OK;
}

} // namespace

DocsCommands::DocsCommands(CLI::App& app)
    : docs(app.add_subcommand("docs",
                              "Print the reference of every registered component (docs/components.md)")),
      schema(app.add_subcommand(
          "schema", "Print the JSON Schema of scene and template files (docs/content.schema.json)")) {
    // CLI11 writes the parsed value into this member, so the object must stay alive and in place
    // until parsing is done.
    docs->add_option("-o,--output", docsOutput, "Write to this file instead of standard output");
    schema->add_option("-o,--output", schemaOutput, "Write to this file instead of standard output");
}

bool DocsCommands::Chosen() const {
    return docs->parsed() || schema->parsed();
}

int DocsCommands::Run(std::ostream& out, std::ostream& err) const {
    if (docs->parsed()) return Emit(ComponentDocs::Markdown(), docsOutput, out, err);
    return Emit(ContentSchema::Build().dump(2) + "\n", schemaOutput, out, err);
}

} // namespace gatecrash
