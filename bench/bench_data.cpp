#include "platform/core/Core.h"
#include "platform/data/Instantiate.h"
#include "platform/data/SceneData.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace {
using namespace gatecrash::platform;

constexpr int OBJECTS = 50;

// Stand-ins for typical road-piece components: a few plain fields, references into the piece, an event.
class BenchMover : public Component {
public:
    void Reflect(FieldVisitor& v) override {
        Field(v, "speed", speed);
        Field(v, "axis", axis);
        Field(v, "count", count);
        Field(v, "label", label);
    }
    void Nudge() {}

    float speed = 1;
    Vector3 axis;
    int count = 0;
    std::string label;
};

class BenchLink : public Component {
public:
    void Reflect(FieldVisitor& v) override {
        Field(v, "target", target);
        Field(v, "mover", mover);
        Field(v, "onHit", onHit);
    }

    Ref<SceneObject> target;
    Ref<BenchMover> mover;
    SceneEvent<> onHit;
};

const auto mover = ComponentRegistration<BenchMover>("BenchMover").Method("Nudge", &BenchMover::Nudge);
const auto link = ComponentRegistration<BenchLink>("BenchLink");

int ParentOf(int index) {
    return index == 0 ? 0 : (index - 1) / 12;
}

std::string Id(int index) {
    return std::string("o").append(std::to_string(index));
}

// A root with 49 descendants a few levels deep, each with a mover and a link to its parent.
std::string PieceText() {
    std::vector<nlohmann::json> nodes(OBJECTS);
    for (int i = 0; i < OBJECTS; ++i) {
        std::string id = Id(i);
        std::string parent = Id(ParentOf(i));
        nodes[i] = {
            {"id", id},
            {"name", std::string("Part").append(std::to_string(i))},
            {"transform", {{"position", {i, 0, i * 2}}, {"euler", {0, i * 5, 0}}, {"scale", {1, 1, 1}}}},
            {"components",
             {{{"type", "BenchMover"}, {"speed", 2.5}, {"axis", {0, 1, 0}}, {"count", i}, {"label", id}},
              {{"type", "BenchLink"},
               {"target", {{"ref", parent}}},
               {"mover", {{"ref", parent}}},
               {"onHit", {{{"target", {{"ref", id}}}, {"method", "Nudge"}}}}}}},
            {"children", nlohmann::json::array()}};
    }
    // Children have higher indices than their parents: attach from the last, each in front of its siblings.
    for (int i = OBJECTS - 1; i > 0; --i) {
        auto& siblings = nodes[ParentOf(i)]["children"];
        siblings.insert(siblings.begin(), nodes[i]);
    }
    return nlohmann::json{{"objects", {nodes[0]}}}.dump();
}

Template ParsedPiece() {
    return *SceneData::Parse(PieceText(), "piece.json");
}

// Times one copy of `original` per iteration; each copy is removed again outside the timing.
template <class Original> void TimeCopies(benchmark::State& state, Engine& engine, const Original& original) {
    for (auto _ : state) {
        SceneObject& copy = Instantiate(original);
        state.PauseTiming();
        engine.GetScene().DestroyImmediate(copy);
        state.ResumeTiming();
    }
}

void BM_InstantiateCachedTemplate(benchmark::State& state) {
    Engine engine;
    const Template piece = ParsedPiece();
    TimeCopies(state, engine, piece);
    state.counters["objects"] = static_cast<double>(piece.Objects().size());
}
BENCHMARK(BM_InstantiateCachedTemplate)->Unit(benchmark::kMicrosecond);

// What every instantiation would cost if the template were parsed from its text each time.
void BM_ParseTemplateText(benchmark::State& state) {
    Engine engine;
    const std::string text = PieceText();
    for (auto _ : state)
        benchmark::DoNotOptimize(SceneData::Parse(text, "piece.json"));
}
BENCHMARK(BM_ParseTemplateText)->Unit(benchmark::kMicrosecond);

void BM_InstantiateLiveObject(benchmark::State& state) {
    Engine engine;
    TimeCopies(state, engine, Instantiate(ParsedPiece()));
}
BENCHMARK(BM_InstantiateLiveObject)->Unit(benchmark::kMicrosecond);

void BM_SaveObjects(benchmark::State& state) {
    Engine engine;
    SceneObject* original = &Instantiate(ParsedPiece());
    for (auto _ : state)
        benchmark::DoNotOptimize(SceneData::SaveObjects({&original, 1}));
}
BENCHMARK(BM_SaveObjects)->Unit(benchmark::kMicrosecond);

} // namespace
