// An L-system's text, compiled so that running a command never looks at a word again.
#pragma once

#include "external/qvx_shapes/vector.h"

#include <string_view>
#include <vector>

namespace qvx_shapes {

enum class Action { Tube, Connect, Call, Rotate, Translate, Scale };

struct Command {
    Action action;
    Vec3 vector;   ///< The axis, the step or the factors.
    float radians; ///< For Rotate.
    size_t name;   ///< For Call: an index into Program::rulesByName.
};

struct Rule {
    size_t begin, end; ///< Its commands.
    int weight;
    float reach; ///< The highest draw that this rule, or an earlier one of its name, answers.
};

struct Program {
    std::vector<Command> commands;
    /// The first rule of the first name is the entry. A name that is only ever called has no rules.
    std::vector<std::vector<Rule>> rulesByName;
};

Program compileProgram(std::string_view text);

/// Picks by weight among the rules of one name, of which there is at least one; `draw` is in 0..1.
const Rule& chooseRule(const std::vector<Rule>& rules, float draw);

} // namespace qvx_shapes
