/*
 * Times zkobj_parse_obj() on the text of a generated terrain. The text is built in memory before
 * the loop, so no file reading is counted, while freeing the parsed result is.
 */
#include <zorvik/zkobj_loader.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A terrain of side x side vertices with texture coordinates and normals, and two triangles for each square.
std::string terrain(int side)
{
    std::string text;
    char line[256];
    for (int i = 0; i < side * side; i++) {
        // Each vertex writes one line of each kind, so the three lists run in step and one index
        // serves for position, texture coordinate and normal.
        std::snprintf(line, sizeof line, "v %f %f %f\nvt %f %f\nvn 0.0 1.0 0.0\n", i % side * .1, std::sin(i),
                      i / side * .1, i % side / double(side), i / side / double(side));
        text += line;
    }
    // OBJ indices start at 1, and a is the first corner of a square. The last row is left out by
    // the limit and the last vertex of each row by the remainder: side 3 leaves 1, 2, 4 and 5.
    for (int a = 1; a < side * (side - 1); a++) {
        if (a % side == 0) continue;
        // With side 3, a = 1 gives the triangles 1 2 4 and 2 5 4.
        for (const auto& [p, q, r] : {std::tuple{a, a + 1, a + side}, {a + 1, a + side + 1, a + side}}) {
            std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\n", p, p, p, q, q, q, r, r, r);
            text += line;
        }
    }
    return text;
}

void parseObj(benchmark::State& state)
{
    const std::string text = terrain(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        zkobj_attrib attrib;
        zkobj_shape* shapes;
        zkobj_material* materials;
        unsigned int shapeCount, materialCount;
        if (zkobj_parse_obj(&attrib, &shapes, &shapeCount, &materials, &materialCount, text.data(), text.size(),
                            ZKOBJ_FLAG_TRIANGULATE) != ZKOBJ_SUCCESS)
            state.SkipWithError("the text did not parse");
        zkobj_attrib_free(&attrib);
        zkobj_shapes_free(shapes, shapeCount);
        zkobj_materials_free(materials, materialCount);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// 301 is the size of 180,000 triangles; the others show how the time grows.
BENCHMARK(parseObj)->Arg(101)->Arg(301)->Arg(901)->Unit(benchmark::kMillisecond);

} // namespace
