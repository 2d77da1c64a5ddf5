/*
 * Times spline evaluation, travel, projection, path rebuilding, train placement and tube mesh
 * generation. Three builders produce the same control points on every run, and the benchmarks load
 * them into a bare SplinePath or into a SplineComputer on a scene object. Setup is done before the
 * timed loop, which then repeats a single operation, often feeding a moving percent into it so
 * that successive calls differ.
 */
#include "platform/core/Core.h"
#include "platform/spline/SplineComputer.h"
#include "platform/spline/SplineFollower.h"
#include "platform/spline/SplineMesh.h"
#include "platform/spline/SplinePath.h"
#include "platform/spline/SplinePositioner.h"
#include "platform/spline/Wagon.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace gatecrash::platform;

namespace {

constexpr int ROAD_POINTS = 60;
constexpr int QUERIES = 1024;
constexpr int TRAIN_LENGTH = 500;

// A winding road: points 10 units apart with smooth handles.
std::vector<SplinePoint> Road() {
    std::vector<SplinePoint> points;
    for (int i = 0; i < ROAD_POINTS; ++i) {
        // Point i lies at z = 10i, so the 60 points span z from 0 to 590 while x swings by up to 6
        // and the height by up to 0.5.
        const Vector3 position(6.0f * std::sin(i * 0.7f), 0.5f * std::sin(i * 0.3f), 10.0f * i);
        // 3.3 is about a third of the 10 unit spacing. The handle is applied with opposite signs
        // on the two sides of the point, so the road runs through it without a kink.
        const Vector3 handle(2.0f * std::cos(i * 0.7f), 0.0f, 3.3f);
        points.emplace_back(position, position - handle, position + handle);
    }
    return points;
}

// The spiral a path builder lays out every frame: 5 turns of 20 points, handles on the points.
std::vector<SplinePoint> Spiral() {
    std::vector<SplinePoint> points;
    // The inclusive bound gives 101 points, so both ends of the five turns are present. At i = 100
    // the angle is 10 pi, about 31.4, and the radius about 41.4.
    for (int i = 0; i <= 100; ++i) {
        const float angle = i * 2.0f * Mathf::PI / 20.0f;
        const float radius = 10.0f + angle;
        points.emplace_back(Vector3(std::cos(angle) * radius, std::sin(angle) * radius, angle));
    }
    return points;
}

// A water stream: two coils of radius 1 rising around its source, then out to a target 6 units away.
std::vector<SplinePoint> Stream() {
    std::vector<Vector3> positions;
    for (int i = 0; i < 8; ++i) {
        // A quarter turn per point, so eight points make the two coils, the last of them at height
        // 2.1.
        const float angle = i * 0.5f * Mathf::PI;
        positions.emplace_back(std::cos(angle), 0.3f * i, std::sin(angle));
    }
    positions.emplace_back(0.0f, 0.5f, 6.0f);
    std::vector<SplinePoint> points;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // At either end the missing neighbour is replaced by the point itself, which keeps the
        // index in range and shortens the handle there.
        const Vector3& before = positions[i == 0 ? 0 : i - 1];
        const Vector3& after = positions[std::min(i + 1, positions.size() - 1)];
        // A sixth of the span between the neighbours is the Catmull-Rom tangent in Bezier form.
        // For i = 1 the neighbours are (1, 0, 0) and (-1, 0.6, 0), giving a handle of about
        // (-0.33, 0.1, 0).
        const Vector3 handle = (after - before) / 6.0f;
        points.emplace_back(positions[i], positions[i] - handle, positions[i] + handle);
    }
    return points;
}

// Steps by the golden ratio's fraction, which spreads the values evenly over 0 to 1 while keeping
// successive ones far apart: 0, 0.618, 0.236, 0.854 and so on.
std::vector<double> Percents() {
    std::vector<double> percents;
    for (int i = 0; i < QUERIES; ++i)
        percents.push_back(std::fmod(i * 0.6180339887, 1.0));
    return percents;
}

// Evaluation at scattered percents, as many followers on one road do.
template <class Source> void EvaluateScattered(benchmark::State& state, const Source& source) {
    const std::vector<double> percents = Percents();
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(source.Evaluate(percents[i++ % QUERIES]));
}

void BM_PathEvaluate(benchmark::State& state) {
    EvaluateScattered(state, SplinePath(Road()));
}
BENCHMARK(BM_PathEvaluate);

// One follower creeping along: neighbouring percents, so the tables stay in cache.
void BM_PathEvaluateAdvancing(benchmark::State& state) {
    const SplinePath path(Road());
    double percent = 0.0;
    for (auto _ : state) {
        // One pass takes about 100,000 steps. The test comes before the addition, so a value can
        // exceed 1 by less than one step before the next iteration returns to 0.
        percent = percent >= 1.0 ? 0.0 : percent + 1e-5;
        benchmark::DoNotOptimize(path.Evaluate(percent));
    }
}
BENCHMARK(BM_PathEvaluateAdvancing);

// The component in local space checks its object's placement on every query.
void BM_ComputerEvaluateLocal(benchmark::State& state) {
    Engine engine;
    SceneObject& parent = engine.GetScene().CreateObject("Level");
    auto& spline =
        engine.GetScene().CreateObject("Road", &parent.GetTransform()).AddComponent<SplineComputer>();
    spline.SetSpace(SplineSpace::Local);
    spline.SetPoints(Road(), SplineSpace::Local);
    EvaluateScattered(state, spline);
}
BENCHMARK(BM_ComputerEvaluateLocal);

void BM_PathTravel(benchmark::State& state) {
    const SplinePath path(Road());
    double percent = 0.0;
    for (auto _ : state) {
        percent = path.Travel(percent, 0.5);
        // Each result is the start of the next call, so the walk covers the whole road; going back
        // to 0 avoids measuring calls that start at its end.
        if (percent >= 1.0) percent = 0.0;
        benchmark::DoNotOptimize(percent);
    }
}
BENCHMARK(BM_PathTravel);

void BM_PathProject(benchmark::State& state) {
    const SplinePath path(Road());
    // Near the middle of the road in z and above its greatest height of 0.5, so the point is off
    // the curve and far from both ends.
    const Vector3 point(3, 1, 287);
    for (auto _ : state)
        benchmark::DoNotOptimize(path.Project(point));
}
BENCHMARK(BM_PathProject);

void BM_RebuildSpiral(benchmark::State& state) {
    SplinePath path;
    const std::vector<SplinePoint> spiral = Spiral();
    for (auto _ : state) {
        path.SetPoints(spiral);
        // Reading the length makes use of the rebuilt path, so the rebuild is counted even if part
        // of it were put off until needed.
        benchmark::DoNotOptimize(path.Length());
    }
}
BENCHMARK(BM_RebuildSpiral)->Unit(benchmark::kMicrosecond);

// A train driver's frame: the engine moved, every wagon behind it is placed again.
void BM_TrainUpdateOffsets(benchmark::State& state) {
    Engine engine;
    Scene& scene = engine.GetScene();
    auto& spline = scene.CreateObject("Road").AddComponent<SplineComputer>();
    spline.SetPoints(Road());
    SceneObject& engineObject = scene.CreateObject("Engine");
    auto& follower = engineObject.AddComponent<SplineFollower>();
    follower.spline = &spline;
    // Puts the engine at the far end, leaving the whole road behind it for the wagons.
    follower.SetPercent(1.0);
    Wagon* last = &engineObject.AddComponent<Wagon>();
    Transform& container = scene.CreateObject("Train").GetTransform();
    for (int i = 0; i < TRAIN_LENGTH; ++i) {
        SceneObject& object = scene.CreateObject("Wagon", &container);
        object.AddComponent<SplinePositioner>().spline = &spline;
        auto& wagon = object.AddComponent<Wagon>();
        // Links each new wagon behind the previous one, starting from the engine's own. The raw
        // pointers are kept while more objects are created, so this relies on components keeping
        // their addresses.
        last->SetBack(&wagon);
        last = &wagon;
    }
    // By now `last` is the tail, so the head is fetched again from the engine object; updates
    // start there.
    Wagon& head = *engineObject.GetComponent<Wagon>();
    for (auto _ : state)
        head.UpdateOffsets();
}
BENCHMARK(BM_TrainUpdateOffsets)->Unit(benchmark::kMicrosecond);

// A water stream: the clip start moves every frame, so the tube is regenerated every frame.
void BM_MeshRegenerateMovingClip(benchmark::State& state) {
    Engine engine;
    SceneObject& object = engine.GetScene().CreateObject("Stream");
    auto& spline = object.AddComponent<SplineComputer>();
    spline.SetPoints(Stream());
    auto& mesh = object.AddComponent<SplineMesh>();
    mesh.radius = 0.2f;
    double from = 0.0;
    for (auto _ : state) {
        // The start changes on every iteration and stays below 0.91, so no two successive ranges
        // are equal and the range up to 1 is never empty.
        from = from >= 0.9 ? 0.0 : from + 0.01;
        mesh.SetClipRange(from, 1.0);
        benchmark::DoNotOptimize(mesh.GetMesh().vertices.data());
    }
}
BENCHMARK(BM_MeshRegenerateMovingClip)->Unit(benchmark::kMicrosecond);

} // namespace
