/*
 * Creates one engine per fixture, after the log capture member, which therefore outlives it.
 */
#include "support/EngineFixture.h"

namespace gatecrash::testing {

EngineFixture::EngineFixture() : engine(std::make_unique<platform::Engine>()) {}

EngineFixture::~EngineFixture() = default;

} // namespace gatecrash::testing
