/*
 * Compares the public headers with the built library by running the compiler, nm and readelf and
 * reading their output. The headers must compile as C and as C++, and the names they declare must
 * be exactly those that the library exports. Sources are written under relative names, so the
 * tests that compile create a ScratchDirectory first. A failed command is expected to show as an
 * exception from run.
 */
#include "support/process.h"
#include "support/scratch_directory.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <regex>
#include <set>
#include <sstream>

using namespace zorvik::test;
using namespace testing;
namespace fs = std::filesystem;

namespace {

const std::string kIncludeDir = ZORVIK_SOURCE_DIR "/include";
const std::string kLibrary = ZORVIK_BINARY_DIR "/libzorvik.so";
// Makes the compiler work for the same word size as these tests when they are built for 32 bits.
const std::string kWordSize = sizeof(void*) == 4 ? " -m32" : "";

// The empty braces stand for the end iterator. A directory is listed in no particular order.
std::vector<fs::path> publicHeaders() { return {fs::directory_iterator(kIncludeDir + "/zorvik"), {}}; }

// The file has no extension, so -x names the language. Warnings count as errors, and
// -Wstrict-prototypes is given for C only.
void compile(const std::string& source)
{
    createFile("program", source + "int main(void) { return 0; }\n");
    const std::string options =
        kWordSize + " -pedantic -Wall -Wextra -Werror -fsyntax-only -I'" + kIncludeDir + "' program 2>&1";
    run("cc -x c -std=c99 -Wstrict-prototypes" + options);
    run("c++ -x c++ -std=c++11" + options);
}

/// The functions that the headers define, as the compiler sees them.
std::set<std::string> definedFunctions(const std::string& source)
{
    createFile("headers.c", source);
    std::istringstream lines(run("cc -E -std=c99" + kWordSize + " -I'" + kIncludeDir + "' headers.c"));
    // The preprocessor writes lines such as # 12 "path" wherever the source file changes. The
    // second pattern needs "static inline", the name and its parenthesis on one line, so a
    // definition split before its name would not be found.
    const std::regex marker(R"re(^# \d+ "([^"]*)")re"), definition(R"(\bstatic inline\b[^(;=]*?\b(\w+) *\()");
    std::set<std::string> names;
    bool inHeaders = false;
    std::smatch match;
    for (std::string line; std::getline(lines, line);) {
        // Remembers whether the following lines come from the public headers, so that inline
        // functions of system headers are not counted.
        if (std::regex_search(line, match, marker))
            inHeaders = match[1].str().starts_with(kIncludeDir);
        else if (inHeaders && std::regex_search(line, match, definition))
            names.insert(match[1]);
    }
    return names;
}

std::set<std::string> declaredNames()
{
    // Matches only lines that begin with one of the two macros, and takes the last word before a
    // parenthesis or bracket, so arrays are found as well as functions.
    const std::regex declaration(R"(^(?:ZORVIK|ZKMATH)_API [^(\[]*?(\w+)[(\[])");
    std::set<std::string> names;
    for (const fs::path& header : publicHeaders()) {
        std::istringstream lines(contentsOf(header));
        std::smatch match;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, match, declaration)) names.insert(match[1]);
    }
    return names;
}

std::set<std::string> exportedNames()
{
    std::istringstream names(run("nm --dynamic --defined-only --format=just-symbols '" + kLibrary + "'"));
    return {std::istream_iterator<std::string>(names), {}};
}

} // namespace

TEST(Headers, CompileAloneAndBesideOpenGLAsCAndAsCpp)
{
    ScratchDirectory scratch;
    std::string all;
    for (const fs::path& header : publicHeaders()) {
        const std::string include = "#include <zorvik/" + header.filename().string() + ">\n";
        // Each header is compiled alone to show that it includes everything it needs itself.
        EXPECT_NO_THROW(compile(include));
        all += include;
    }
    // OpenGL's header is tried before and after the others, since a clash may show in only one
    // order.
    EXPECT_NO_THROW(compile("#include <GL/gl.h>\n" + all));
    EXPECT_NO_THROW(compile(all + "#include <GL/gl.h>\n"));
}

TEST(Headers, LeaveProgramsEveryNameButTheInterfaces)
{
    ScratchDirectory scratch;
    std::string all;
    for (const fs::path& header : publicHeaders()) all += "#include <zorvik/" + header.filename().string() + ">\n";
    // A function defined in a header is one of the interface's, which the library exports too.
    const std::set<std::string> defined = definedFunctions(all), exported = exportedNames();
    // If the patterns stopped matching, the set would be empty and the check below would pass
    // without testing anything.
    EXPECT_THAT(defined, Contains("MatrixInvert"));
    std::vector<std::string> unexported;
    // Needs both ranges sorted, which std::set ensures. What remains is defined in a header but
    // not exported.
    std::ranges::set_difference(defined, exported, std::back_inserter(unexported));
    EXPECT_THAT(unexported, IsEmpty());
    // The headers' workings are hidden, and names like theirs are the program's to take.
    EXPECT_NO_THROW(compile(all + "typedef struct ZkmathMinors { int count; } ZkmathMinors;\n"
                                  "float zkmathMin(float a, float b) { return a < b ? a : b; }\n"
                                  "float zkmathMax(float a, float b) { return a > b ? a : b; }\n"
                                  "ZkmathMinors zkmathMinors(Matrix m) { ZkmathMinors n = {(int)m.m0}; return n; }\n"
                                  "float zkmathDeterminant(ZkmathMinors n) { return (float)n.count; }\n"));
}

TEST(Library, ExportsWhatTheHeadersDeclareAndNothingElse)
{
    const std::set<std::string> exported = exportedNames();
    // Two empty sets would be equal, so this makes sure that nm listed something.
    EXPECT_THAT(exported, Contains("TraceLog"));
    EXPECT_THAT(exported, ContainerEq(declaredNames()));
}

TEST(Library, HasASonameAndNeedsOnlyGlfwAndTheLanguageRuntimes)
{
    const std::string dynamicSection = "readelf --dynamic '" + kLibrary + "'";
    EXPECT_THAT(run(dynamicSection), HasSubstr("[libzorvik.so.3]"));

    // Keeps the part of each needed library's name before its first dot, so [libc.so.6] becomes
    // libc.
    std::istringstream needed(run(dynamicSection + R"( | sed -n 's/.*(NEEDED).*\[\([^.]*\).*/\1/p')"));
    // The sanitizers' runtimes are allowed so that builds using them pass too. Requiring libc
    // keeps an empty list from passing.
    EXPECT_THAT(
        std::vector<std::string>(std::istream_iterator<std::string>(needed), {}),
        AllOf(Contains("libc"), Each(MatchesRegex("ld-linux.*|lib(glfw|c|m|stdc\\+\\+|gcc_s|asan|ubsan|tsan)"))));
}
