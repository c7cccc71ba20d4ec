/*
 * Times the matrix, vector and rectangle operations on fixed input that is built before each timed
 * loop. The results go to DoNotOptimize, since the compiler could otherwise drop work nobody
 * reads. Apart from the single matrix product, the benchmarks work through a whole array per
 * iteration and report the rate per element or pair.
 */
#include "base/math/Collision.h"
#include "base/math/Matrix.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Korvo;

namespace {

// The view x model product is recomputed whenever either matrix is set.
void matrixProduct(benchmark::State& state)
{
    Matrix a = Matrix::lookAt(Vector(3, 4, 20), Vector(0, 0, -1), Vector::UNIT_Y);
    const Matrix b = Matrix::translate(1, 2, 0) * Matrix::rotate(0.3f, Vector::UNIT_Z);
    for (auto _ : state) {
        // Makes the compiler assume that the matrix may have changed, so it cannot compute the
        // product once and reuse it.
        benchmark::DoNotOptimize(a);
        Matrix product = a * b;
        benchmark::DoNotOptimize(product);
    }
}
BENCHMARK(matrixProduct);

// Projecting points: 1024 vectors per iteration so the loop, not the call, is measured.
void matrixTimesVector(benchmark::State& state)
{
    const Matrix m = Matrix::perspective(60, 16.0f / 9.0f, 0.1f, 100) *
                     Matrix::lookAt(Vector(3, 4, 20), Vector(0, 0, -1), Vector::UNIT_Y);
    std::vector<Vector> points(1024);
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Lays the 1024 points out as a 32 by 32 grid: i = 33 gives (1, 1, -1).
        points[i] = Vector(float(i % 32), float(i / 32), -1);
    }
    for (auto _ : state) {
        Vector sum;
        for (const Vector& p : points) {
            sum += m * p;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(matrixTimesVector);

// The counterpart with the vector on the left of the product, which is a separate operator; the
// sum again keeps every product needed.
void vectorTimesMatrix(benchmark::State& state)
{
    const Matrix m = Matrix::translate(1, 2, 3) * Matrix::rotate(0.7f, Vector::UNIT_Y);
    std::vector<Vector> points(1024);
    for (std::size_t i = 0; i < points.size(); ++i) {
        points[i] = Vector(float(i % 32), float(i / 32), 1);
    }
    for (auto _ : state) {
        Vector sum;
        for (const Vector& p : points) {
            sum += p * m;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(points.size()));
}
BENCHMARK(vectorTimesMatrix);

// Shots against players: every pair of a few hundred rectangles.
void rectangleOverlap(benchmark::State& state)
{
    std::vector<Rectangle> rects(256);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        // A 16 by 16 grid of unit squares 0.7 apart: direct neighbours overlap by 0.3, while
        // squares two places apart leave a gap of 0.4, so both outcomes occur.
        const Vector corner(float(i % 16) * 0.7f, float(i / 16) * 0.7f, 0);
        rects[i] = Rectangle{corner, corner + Vector(1, 1, 0)};
    }
    for (auto _ : state) {
        int hits = 0;
        for (const Rectangle& a : rects) {
            // Runs over the full square, each rectangle against itself and each pair in both
            // orders, which makes 256 * 256 = 65,536 tests.
            for (const Rectangle& b : rects) {
                hits += Collision::rectangles(a, b) ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rects.size() * rects.size()));
}
BENCHMARK(rectangleOverlap);

} // namespace
