/*
 * Sends uniform values to shaders and remembers which texture each sampler uniform should read.
 * SetShaderValueTexture() records a program, location and texture in one list shared by all
 * programs; bindSamplers() later replays the entries of one program, giving them texture units in
 * turn. The setters make the shader's program current and leave it so. Entries go when their
 * uniform is set to plain integers or their program is forgotten.
 */
#include "zkgl/uniforms.h"

#include "utils/static_text.h"

#include <vector>

namespace zorvik {
namespace {

// OpenGL keeps a sampler's unit with the program, but not the texture on that unit. We do.
struct Sampler {
    GLuint program;
    int location;
    GLuint texture;
};

// Holds at most one entry for a program and location, because SetShaderValueTexture() removes the
// old one before it adds.
std::vector<Sampler> samplers;

void forgetSampler(GLuint program, int location)
{
    std::erase_if(samplers, [&](const Sampler& s) { return s.program == program && s.location == location; });
}

} // namespace

void bindSamplers(GLuint program)
{
    int unit = kMaterialSlots; // The units below belong to the batch's texture and to materials.
    // Units follow the order of the list: a program's first entry gets kMaterialSlots, its second
    // the next unit. Removing an entry shifts the later ones, which is why the uniform is sent
    // again each time.
    for (const Sampler& sampler : samplers) {
        if (sampler.program != program) continue;
        gl.ActiveTexture(GL_TEXTURE0 + unit);
        gl.BindTexture(GL_TEXTURE_2D, sampler.texture);
        gl.Uniform1i(sampler.location, unit++);
    }
}

void forgetSamplersOfProgram(GLuint program)
{
    std::erase_if(samplers, [&](const Sampler& sampler) { return sampler.program == program; });
}

void forgetSamplersOfTexture(GLuint texture)
{
    // Keeps the entry and its unit but points it at no texture, so the later entries of the
    // program do not move.
    for (Sampler& sampler : samplers)
        if (sampler.texture == texture) sampler.texture = 0;
}

void forgetSamplers() { samplers.clear(); }

} // namespace zorvik

using namespace zorvik;

int GetShaderLocation(Shader shader, const char* uniformName)
{
    const char* name = viewOf(uniformName).data();
    const int location = gl.GetUniformLocation(shader.id, name);
    // Also the answer for a uniform that the shader declares but does not use, as the linker may
    // drop it.
    if (location == -1)
        TraceLog(LOG_WARNING, "SHADER: [ID %i] Failed to find shader uniform: %s", shader.id, name);
    else
        TraceLog(LOG_INFO, "SHADER: [ID %i] Shader uniform (%s) set at location: %i", shader.id, name, location);
    return location;
}

void SetShaderValueV(Shader shader, int location, const void* values, int type, int count)
{
    const auto* floats = static_cast<const GLfloat*>(values);
    const auto* integers = static_cast<const GLint*>(values);
    // Comes before the null test, so the program becomes current even when there is nothing to
    // send.
    gl.UseProgram(shader.id);
    if (!values) return;
    switch (type) {
    case SHVAL_FLOAT: return gl.Uniform1fv(location, count, floats);
    case SHVAL_VEC2: return gl.Uniform2fv(location, count, floats);
    case SHVAL_VEC3: return gl.Uniform3fv(location, count, floats);
    case SHVAL_VEC4: return gl.Uniform4fv(location, count, floats);
    case SHVAL_INT:
    // Integers can set a sampler's unit directly. An entry left in the list would overwrite that
    // unit at the next bindSamplers().
    case SHVAL_SAMPLER2D: forgetSampler(shader.id, location); return gl.Uniform1iv(location, count, integers);
    case SHVAL_IVEC2: return gl.Uniform2iv(location, count, integers);
    case SHVAL_IVEC3: return gl.Uniform3iv(location, count, integers);
    case SHVAL_IVEC4: return gl.Uniform4iv(location, count, integers);
    default: TraceLog(LOG_WARNING, "SHADER: [ID %i] Failed to set uniform, data type not recognized", shader.id);
    }
}

void SetShaderValue(Shader shader, int location, const void* value, int type)
{
    SetShaderValueV(shader, location, value, type, 1);
}

void SetShaderValueMatrix(Shader shader, int location, Matrix matrix)
{
    gl.UseProgram(shader.id);
    sendMatrix(location, matrix);
}

void SetShaderValueTexture(Shader shader, int location, Texture texture)
{
    gl.UseProgram(shader.id);
    // OpenGL ignores a uniform at -1, but an entry for it would still take up a texture unit at
    // every bind.
    if (location < 0) return;
    forgetSampler(shader.id, location);
    samplers.push_back({shader.id, location, texture.id});
    bindSamplers(shader.id);
    // bindSamplers() leaves its last unit active, and later texture bindings would land there
    // instead of on unit 0.
    gl.ActiveTexture(GL_TEXTURE0);
}
