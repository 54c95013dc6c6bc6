// Runs an L-system's program with a turtle.
#include "external/qvx_shapes/lsystem_program.h"
#include "external/qvx_shapes/parametric.h"
#include "external/qvx_shapes/surfaces.h"

#include <algorithm>
#include <cstdlib>

using namespace qvx_shapes;

namespace {

// A program may branch or descend for ever without adding a point; one that stops here keeps what it has built.
// The commands take about a third of a second, and leave 2048 commands and 16 levels for each ring of the longest
// shape that a mesh can hold.
constexpr int kMaxCommands = 1 << 25;
constexpr int kMaxDepth = 1 << 18;

constexpr float kRandomScale = 0x1p-31f;

struct Turtle {
    Vec3 position{0, 0, 0};
    Vec3 scale{1, 1, 1};
    Matrix3 axes{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

struct Frame {
    size_t next, end;
    Turtle turtle;
};

struct Scene {
    std::vector<Vec3> ring; // The foot of the unit tube.
    std::vector<Vec3> points;
    std::vector<Triangle> triangles;
    bool full = false;
};

Scene emptyScene(int slices)
{
    Scene scene;
    for (int slice = 0; slice <= slices; slice++) scene.ring.push_back(cylinder({0, fraction(slice, slices)}));
    return scene;
}

// Adds the unit tube's rings at the given heights, and joins the scene's last ring to the one before it.
void addRings(Scene& scene, const Turtle& turtle, std::initializer_list<float> heights)
{
    const size_t ringSize = scene.ring.size();
    scene.full = scene.points.size() + heights.size() * ringSize > kMaxPoints;
    if (scene.full) return;
    for (const float z : heights)
        for (const Vec3& p : scene.ring)
            scene.points.push_back(turtle.axes * (Vec3{p.x, p.y, z} * turtle.scale) + turtle.position);
    joinRows(scene.triangles, scene.points.size() - 2 * ringSize, static_cast<int>(ringSize) - 1);
}

void turn(Turtle& turtle, const Matrix3& matrix)
{
    for (Vec3& axis : turtle.axes) axis = matrix * axis;
}

void call(std::vector<Frame>& stack, const std::vector<Rule>& rules)
{
    if (rules.empty()) return;
    const Rule& rule = chooseRule(rules, static_cast<float>(std::rand()) * kRandomScale);
    stack.push_back({rule.begin, rule.end, stack.back().turtle});
}

void grow(Scene& scene, const Program& program, size_t maxDepth)
{
    const Rule& entry = program.rulesByName.front().front();
    std::vector<Frame> stack{{entry.begin, entry.end, {}}};
    for (int commandsLeft = kMaxCommands; commandsLeft > 0 && !scene.full; commandsLeft--) {
        while (!stack.empty() && stack.back().next == stack.back().end) stack.pop_back();
        if (stack.empty()) return;

        Turtle& turtle = stack.back().turtle;
        const Command& command = program.commands[stack.back().next++];
        switch (command.action) {
        case Action::Tube: addRings(scene, turtle, {0, 1}); break;
        case Action::Connect:
            if (!scene.points.empty()) addRings(scene, turtle, {1});
            break;
        case Action::Call:
            if (stack.size() < maxDepth) call(stack, program.rulesByName[command.name]);
            break;
        case Action::Rotate: turn(turtle, rotation(command.radians, command.vector)); break;
        case Action::Translate: turtle.position += turtle.axes * command.vector; break;
        case Action::Scale: turtle.scale *= command.vector; break;
        }
    }
}

} // namespace

qvx_shapes_mesh* qvx_shapes_create_lsystem(const char* text, int slices, int maxdepth)
{
    if (!text || slices < kMinRound || !gridFits(slices, 1) || maxdepth < 1) return nullptr;
    return guarded([&] {
        Scene scene = emptyScene(slices);
        grow(scene, compileProgram(text), std::min(maxdepth, kMaxDepth));
        return makeMesh(scene.points, scene.triangles).release();
    });
}
