/*
 * Turns a text of word pairs into one flat list of commands and, for each name, the rules that are
 * ranges of it. compileProgram() cuts the text into words and hands each pair to a Compiler, which
 * adds commands to the rule started last. Once all the rules are known, shareOutDraws() turns
 * their weights into the thresholds that chooseRule() searches, so chooseRule() needs rules that
 * have been through it.
 */
#include "external/qvx_shapes/lsystem_program.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace qvx_shapes {
namespace {

constexpr struct {
    std::string_view word;
    Action action;
    bool x, y, z;
} kTransforms[] = {
    {"rx", Action::Rotate, true, false, false},    {"ry", Action::Rotate, false, true, false},
    {"rz", Action::Rotate, false, false, true},    {"tx", Action::Translate, true, false, false},
    {"ty", Action::Translate, false, true, false}, {"tz", Action::Translate, false, false, true},
    {"sx", Action::Scale, true, false, false},     {"sy", Action::Scale, false, true, false},
    {"sz", Action::Scale, false, false, true},     {"sa", Action::Scale, true, true, true},
};

// The words of a copy of the text in which every space is a NUL, so that each word can be read as a C string.
// Empty at the end of the text.
std::string_view takeWord(std::string_view& words)
{
    // At the end of the text the search gives npos, which std::min() cuts down to what is left.
    words.remove_prefix(std::min(words.find_first_not_of('\0'), words.size()));
    const std::string_view word = words.substr(0, words.find('\0'));
    words.remove_prefix(word.size());
    return word;
}

float numberIn(std::string_view word)
{
    // The plain strtod() follows the program's locale, which may expect a comma. This one is
    // created once and kept.
    static const locale_t plainLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return static_cast<float>(strtod_l(word.data(), nullptr, plainLocale));
}

int weightIn(std::string_view word)
{
    // A word that is no number weighs 0, and one beyond the range of int is held at its nearest
    // end.
    const long long weight = std::strtoll(word.data(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(weight, INT_MIN, INT_MAX));
}

std::optional<Command> compileTransform(std::string_view word, std::string_view argument)
{
    for (const auto& transform : kTransforms) {
        if (transform.word != word) continue;
        // Gives the chosen axes one value and the rest another. "tx 2" becomes the step (2, 0, 0),
        // but "sx 2" becomes (2, 1, 1), since a factor of 1 changes nothing. "rx 90" becomes the
        // axis (1, 0, 0) and half of pi.
        const auto onAxes = [&](float on, float off) {
            return Vec3{transform.x ? on : off, transform.y ? on : off, transform.z ? on : off};
        };
        const float value = numberIn(argument);
        if (transform.action == Action::Rotate)
            return Command{Action::Rotate, onAxes(1, 0), static_cast<float>(value * kPi / 180)};
        return Command{transform.action, onAxes(value, transform.action == Action::Scale ? 1 : 0)};
    }
    return std::nullopt;
}

// Negative weights make the running sum fall. Its peak never does, which lets chooseRule() bisect.
void shareOutDraws(std::vector<Rule>& rules)
{
    int64_t total = 0;
    for (const Rule& rule : rules) total += rule.weight;
    // Weights 1 and 3 give reaches 0.25 and 1. Weights 2, -1 and 3 give sums 0.5, 0.25 and 1 but
    // reaches 0.5, 0.5 and 1, so the second rule is never drawn. If all are 0, the sums are NaN,
    // std::max() keeps the peak at -1, and the last rule takes every draw.
    float sum = 0, peak = -1;
    for (Rule& rule : rules) {
        sum += static_cast<float>(rule.weight) / static_cast<float>(total);
        rule.reach = peak = std::max(peak, sum);
    }
}

struct Compiler {
    Program program;
    // The keys point into compileProgram()'s copy of the text, which must outlive them.
    std::map<std::string_view, size_t> names;
    size_t currentName = 0;

    size_t indexOf(std::string_view name)
    {
        // A new name gets the next free index and a known one keeps its own. The resize then gives
        // a new name an empty list of rules.
        const size_t index = names.try_emplace(name, names.size()).first->second;
        program.rulesByName.resize(names.size());
        return index;
    }

    void startRule(std::string_view heading)
    {
        // "leaf.3" is a rule for "leaf" with weight 3; without a point the weight is 1.
        const size_t point = heading.find('.'), next = program.commands.size();
        const int weight = point == std::string_view::npos ? 1 : weightIn(heading.substr(point + 1));
        currentName = indexOf(heading.substr(0, point));
        program.rulesByName[currentName].push_back({next, next, weight});
    }

    void add(const Command& command)
    {
        program.commands.push_back(command);
        // Only the rule started last grows, which keeps the commands of each rule together in the
        // list.
        program.rulesByName[currentName].back().end++;
    }

    // Any shape but "connect" is a tube, and a pair with an unknown first word is skipped. A call
    // may name a rule that comes later, because indexOf() reserves its index.
    void readPair(std::string_view word, std::string_view argument)
    {
        if (word == "rule")
            startRule(argument);
        else if (word == "shape")
            add({argument == "connect" ? Action::Connect : Action::Tube});
        else if (word == "call")
            add({.action = Action::Call, .name = indexOf(argument)});
        else if (const std::optional<Command> transform = compileTransform(word, argument))
            add(*transform);
    }
};

} // namespace

Program compileProgram(std::string_view text)
{
    std::string copy(text);
    std::replace(copy.begin(), copy.end(), ' ', '\0');
    std::string_view words = copy;

    Compiler compiler;
    // Gives the entry index 0 and a first rule, so commands ahead of any "rule" have a place to go
    // and add() always finds a rule to extend.
    compiler.startRule("entry");
    while (true) {
        const std::string_view word = takeWord(words), argument = takeWord(words);
        // A last word without a partner is dropped.
        if (argument.empty()) break;
        compiler.readPair(word, argument);
    }
    for (std::vector<Rule>& rules : compiler.program.rulesByName) shareOutDraws(rules);
    return std::move(compiler.program);
}

const Rule& chooseRule(const std::vector<Rule>& rules, float draw)
{
    // The last rule also takes the draws that rounding leaves to nobody.
    return *std::partition_point(rules.begin(), rules.end() - 1, [&](const Rule& rule) { return rule.reach < draw; });
}

} // namespace qvx_shapes
