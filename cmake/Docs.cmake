# `cmake --build --preset default --target docs` regenerates the committed references from the registrations.
add_custom_target(docs
  COMMAND gatecrash docs --output ${PROJECT_SOURCE_DIR}/docs/components.md
  COMMAND gatecrash schema --output ${PROJECT_SOURCE_DIR}/docs/content.schema.json
  COMMENT "Writing docs/components.md and docs/content.schema.json"
  VERBATIM)
