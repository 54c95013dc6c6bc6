/*
 * Compiles and links shader programs, finds the locations of their inputs, and switches the shader
 * that the batch uses. A Shader pairs a program with a table of kLocationSlots locations, where -1
 * means absent. The default shader must be loaded first, because its stages stand in for a missing
 * custom stage and its record is what a failed load returns. Its table is static, while a custom
 * shader owns an allocated one that UnloadShader() frees. BeginShaderMode() flushes the batch
 * before it changes the shared current shader.
 */
#include "utils/files.h"
#include "zkgl/attributes.h"
#include "zkgl/uniforms.h"

namespace zorvik {
namespace {

// The inputs are found by name, so renaming `mvp` here without its entry in kUniforms would leave
// its slot at -1.
constexpr const char* kDefaultVertexSource = R"(#version 120
attribute vec3 vertexPosition;
attribute vec2 vertexTexCoord;
attribute vec4 vertexColor;
uniform mat4 mvp;
varying vec2 fragTexCoord;
varying vec4 fragColor;

void main()
{
    fragTexCoord = vertexTexCoord;
    fragColor = vertexColor;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

constexpr const char* kDefaultFragmentSource = R"(#version 120
varying vec2 fragTexCoord;
varying vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;

void main()
{
    gl_FragColor = texture2D(texture0, fragTexCoord) * colDiffuse * fragColor;
}
)";

// Names that a custom shader can use to have its slot filled on loading. A slot without a name
// here or in kAttributes stays at -1.
constexpr struct {
    const char* name;
    int slot;
} kUniforms[] = {
    {"mvp", LOCSLOT_MVP},
    {"projection", LOCSLOT_PROJECTION},
    {"view", LOCSLOT_VIEW},
    {"colDiffuse", LOCSLOT_DIFFUSE},
    {"texture0", LOCSLOT_SAMPLER0},
    {"texture1", LOCSLOT_SAMPLER0 + 1},
    {"texture2", LOCSLOT_SAMPLER0 + 2},
};

// The value starts at 0 because the getter may leave it unwritten. A status query then reads as a
// failure.
GLint query(GLuint object, GLenum property, decltype(gl.GetShaderiv) getter)
{
    GLint value = 0;
    getter(object, property, &value);
    return value;
}

void warnWithInfoLog(const char* step, GLuint object, GLint length, decltype(gl.GetShaderInfoLog) getter)
{
    // The extra zeroed byte ends the text even when the log is empty, and the 64-bit sum can't
    // overflow. If the allocation fails, the warning is still logged, without the text.
    const Block<char> text = allocateZeroed<char>(int64_t{length} + 1);
    if (text) getter(object, length, nullptr, text.data());
    TraceLog(LOG_WARNING, "SHADER: [ID %i] %s error: %s", object, step, text ? text.data() : "");
}

// A stage that fails is returned all the same; linking it then fails too.
GLuint CompileShader(const char* source, GLenum type)
{
    const GLuint stage = gl.CreateShader(type);
    gl.ShaderSource(stage, 1, &source, nullptr);
    gl.CompileShader(stage);
    if (query(stage, GL_COMPILE_STATUS, gl.GetShaderiv) == GL_TRUE) {
        TraceLog(LOG_INFO, "SHADER: [ID %i] Compiled successfully", stage);
    } else {
        TraceLog(LOG_WARNING, "SHADER: [ID %i] Failed to compile shader code", stage);
        warnWithInfoLog("Compile", stage, query(stage, GL_INFO_LOG_LENGTH, gl.GetShaderiv), gl.GetShaderInfoLog);
    }
    return stage;
}

GLuint LoadShaderProgram(GLuint vertexStage, GLuint fragmentStage)
{
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertexStage);
    gl.AttachShader(program, fragmentStage);
    // A binding takes effect at the next link, so this must come before it. Fixed locations let
    // one buffer layout serve each program, since zkLoadMesh() uses the same numbers.
    for (GLuint location = 0; location < kAttributes.size(); location++)
        gl.BindAttribLocation(program, location, kAttributes[location].name);
    gl.LinkProgram(program);
    if (query(program, GL_LINK_STATUS, gl.GetProgramiv) == GL_TRUE) {
        TraceLog(LOG_INFO, "SHADER: [ID %i] Program loaded successfully", program);
        return program;
    }
    TraceLog(LOG_WARNING, "SHADER: [ID %i] Failed to link shader program", program);
    warnWithInfoLog("Link", program, query(program, GL_INFO_LOG_LENGTH, gl.GetProgramiv), gl.GetProgramInfoLog);
    // Failure is reported as program 0, with nothing left to delete. The stages remain the
    // caller's.
    gl.DeleteProgram(program);
    return 0;
}

// `locs` must have room for kLocationSlots entries. All are set to -1 first, so program 0 ends
// with a table of absent slots.
void findLocations(Shader shader)
{
    std::fill_n(shader.locs, kLocationSlots, -1);
    if (shader.id == 0) return;
    for (const Attribute& attribute : kAttributes)
        shader.locs[attribute.slot] = gl.GetAttribLocation(shader.id, attribute.name);
    for (const auto& uniform : kUniforms) shader.locs[uniform.slot] = gl.GetUniformLocation(shader.id, uniform.name);
}

Block<char> readSource(const char* fileName) { return fileName ? readTextFile(fileName) : Block<char>(); }

} // namespace

void loadDefaultShader()
{
    // The stages are kept after linking, because LoadShaderCode() links them into programs that
    // bring just one stage of their own.
    ZKGL.defaultVertexStage = CompileShader(kDefaultVertexSource, GL_VERTEX_SHADER);
    ZKGL.defaultFragmentStage = CompileShader(kDefaultFragmentSource, GL_FRAGMENT_SHADER);
    const GLuint program = LoadShaderProgram(ZKGL.defaultVertexStage, ZKGL.defaultFragmentStage);
    if (program != 0)
        TraceLog(LOG_INFO, "SHADER: [ID %i] Default shader loaded successfully", program);
    else
        TraceLog(LOG_WARNING, "SHADER: [ID %i] Failed to load default shader", program);
    // Set even when the program failed to load: the id is then 0, but the table is still valid to
    // read and write.
    ZKGL.currentShader = ZKGL.defaultShader = {program, defaultLocations.data()};
    findLocations(ZKGL.defaultShader);
}

void unloadDefaultShader()
{
    // GL puts off deleting a program in use, so it is taken out of use first. A deleted stage
    // likewise lives on while attached, hence the detaching.
    gl.UseProgram(0);
    for (const GLuint stage : {ZKGL.defaultVertexStage, ZKGL.defaultFragmentStage}) {
        gl.DetachShader(ZKGL.defaultShader.id, stage);
        gl.DeleteShader(stage);
    }
    zkDeleteShader(ZKGL.defaultShader.id);
}

} // namespace zorvik

using namespace zorvik;

// A missing source takes the default stage. With a fragment source alone, the default vertex stage
// feeds it `fragTexCoord` and `fragColor`.
Shader LoadShaderCode(const char* vertexSource, const char* fragmentSource)
{
    if (!vertexSource && !fragmentSource) return ZKGL.defaultShader;
    const GLuint vertex = vertexSource ? CompileShader(vertexSource, GL_VERTEX_SHADER) : ZKGL.defaultVertexStage;
    const GLuint fragment =
        fragmentSource ? CompileShader(fragmentSource, GL_FRAGMENT_SHADER) : ZKGL.defaultFragmentStage;
    const GLuint program = LoadShaderProgram(vertex, fragment);
    // An attached stage lives until its program goes, so the custom ones can be given up now. The
    // default stages are still needed and stay.
    if (vertexSource) gl.DeleteShader(vertex);
    if (fragmentSource) gl.DeleteShader(fragment);

    Block<int> locations = allocate<int>(kLocationSlots);
    if (program == 0 || !locations) {
        // Covers both failures: id 0 is ignored, and a good program without a table is deleted.
        zkDeleteShader(program);
        TraceLog(LOG_WARNING, "SHADER: Failed to load custom shader code");
        return ZKGL.defaultShader;
    }
    // The table passes to the returned record, and UnloadShader() frees it.
    const Shader shader{program, locations.release()};
    findLocations(shader);
    return shader;
}

Shader LoadShader(const char* vertexFileName, const char* fragmentFileName)
{
    const Block<char> vertexSource = readSource(vertexFileName);
    const Block<char> fragmentSource = readSource(fragmentFileName);
    return LoadShaderCode(vertexSource.data(), fragmentSource.data());
}

void UnloadShader(Shader shader)
{
    // A failed load hands out the default shader, so unloading it has to do nothing. Its table is
    // static and must not reach std::free. Testing the table as well catches a copy whose id is no
    // longer the default one.
    if (shader.id == ZKGL.defaultShader.id || shader.locs == defaultLocations.data()) return;
    if (shader.id != 0) {
        zkDeleteShader(shader.id);
        TraceLog(LOG_INFO, "SHADER: [ID %i] Unloaded shader program data from VRAM (GPU)", shader.id);
    }
    // Compared before the table is freed. The batch must not go on with a shader whose program and
    // table are gone.
    if (shader.locs == ZKGL.currentShader.locs) ZKGL.currentShader = ZKGL.defaultShader;
    std::free(shader.locs);
}

void zkDeleteShader(unsigned int id)
{
    if (id == 0) return;
    // GL may give a deleted program's id to a new one, which must not inherit the old samplers.
    forgetSamplersOfProgram(id);
    gl.DeleteProgram(id);
}

void BeginShaderMode(Shader shader)
{
    if (shader.id == ZKGL.currentShader.id) return;
    // Shapes already in the batch belong to the old shader, so they are drawn before the switch.
    // Choosing the same program again costs no flush.
    zkglDraw();
    ZKGL.currentShader = shader;
}

// Goes back to the default shader, not the previous one. Beginning A, then B, then ending once
// leaves the default current.
void EndShaderMode() { BeginShaderMode(ZKGL.defaultShader); }
