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

std::vector<fs::path> publicHeaders() { return {fs::directory_iterator(kIncludeDir + "/zorvik"), {}}; }

void compile(const std::string& source)
{
    createFile("program", source + "int main(void) { return 0; }\n");
    const std::string options = std::string(sizeof(void*) == 4 ? " -m32" : "") +
                                " -pedantic -Wall -Wextra -Werror -fsyntax-only -I'" + kIncludeDir + "' program 2>&1";
    run("cc -x c -std=c99 -Wstrict-prototypes" + options);
    run("c++ -x c++ -std=c++11" + options);
}

std::set<std::string> declaredNames()
{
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
        EXPECT_NO_THROW(compile(include));
        all += include;
    }
    EXPECT_NO_THROW(compile("#include <GL/gl.h>\n" + all));
    EXPECT_NO_THROW(compile(all + "#include <GL/gl.h>\n"));
}

TEST(Library, ExportsWhatTheHeadersDeclareAndNothingElse)
{
    const std::set<std::string> exported = exportedNames();
    EXPECT_THAT(exported, Contains("TraceLog"));
    EXPECT_THAT(exported, ContainerEq(declaredNames()));
}

TEST(Library, HasASonameAndNeedsOnlyGlfwAndTheLanguageRuntimes)
{
    const std::string dynamicSection = "readelf --dynamic '" + kLibrary + "'";
    EXPECT_THAT(run(dynamicSection), HasSubstr("[libzorvik.so.3]"));

    std::istringstream needed(run(dynamicSection + R"( | sed -n 's/.*(NEEDED).*\[\([^.]*\).*/\1/p')"));
    EXPECT_THAT(
        std::vector<std::string>(std::istream_iterator<std::string>(needed), {}),
        AllOf(Contains("libc"), Each(MatchesRegex("ld-linux.*|lib(glfw|c|m|stdc\\+\\+|gcc_s|asan|ubsan|tsan)"))));
}
