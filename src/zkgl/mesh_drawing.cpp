// Draws a mesh at once from its own buffers, outside the batch, with a material's shader, colours and textures.
#include "zkgl/attributes.h"
#include "zkgl/uniforms.h"

using namespace zorvik;

namespace {

GLenum targetOf(int slot)
{
    return slot >= MATSLOT_CUBE1 && slot <= MATSLOT_CUBE3 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
}

void sendUniforms(const Material& material, const Matrix& transform)
{
    const auto matrix = [&](LocationSlot slot, const Matrix& value) {
        if (const int location = locationOf(material.shader, slot); location != -1) sendMatrix(location, value);
    };
    // Turns bytes into the 0 to 1 range that shaders use: 255 becomes 1 and 51 becomes 0.2.
    const auto color = [&](LocationSlot slot, Color value) {
        if (const int location = locationOf(material.shader, slot); location != -1)
            gl.Uniform4f(location, value.r / 255.0f, value.g / 255.0f, value.b / 255.0f, value.a / 255.0f);
    };
    matrix(LOCSLOT_MODEL, transform);
    color(LOCSLOT_DIFFUSE, material.slots[MATSLOT_DIFFUSE].color);
    color(LOCSLOT_SPECULAR, material.slots[MATSLOT_SPECULAR].color);
    matrix(LOCSLOT_VIEW, matrices.modelview);
    matrix(LOCSLOT_PROJECTION, matrices.projection);
}

void bindTextures(const Material& material)
{
    bindSamplers(material.shader.id);
    for (int slot = 0; slot < kMaterialSlots; slot++) {
        // One number serves as material slot, texture unit and sampler offset. Slot 1 binds to
        // GL_TEXTURE1, and the sampler at LOCSLOT_SAMPLER0 + 1 is set to 1. GL ignores a uniform
        // whose location is -1.
        if (material.slots[slot].texture.id == 0) continue;
        gl.ActiveTexture(GL_TEXTURE0 + slot);
        gl.BindTexture(targetOf(slot), material.slots[slot].texture.id);
        gl.Uniform1i(locationOf(material.shader, LOCSLOT_SAMPLER0 + slot), slot);
    }
}

void unbindTextures()
{
    for (int slot = 0; slot < kMaterialSlots; slot++) {
        gl.ActiveTexture(GL_TEXTURE0 + slot);
        gl.BindTexture(targetOf(slot), 0);
    }
}

void drawMesh(const Mesh& mesh, const Material& material, const Matrix& transform)
{
    const GLuint indices = mesh.bufferIds[MESHBUF_INDICES];
    // Uniform calls write to the program in use, so this precedes them.
    gl.UseProgram(material.shader.id);
    sendUniforms(material, transform);
    bindTextures(material);
    feedAttributes(material.shader, mesh.bufferIds);
    if (indices != 0) gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);

    // The mesh's own transform acts first, then the pushed one, then the modelview. The model
    // uniform sent above holds the first alone. forEachEye() adds the projection.
    const Matrix modelview = MatrixMultiply(transform, MatrixMultiply(matrices.transform, matrices.modelview));
    // Just this matrix differs between the eyes, so the buffers, textures and other uniforms are
    // set once for both.
    forEachEye(modelview, [&](const Matrix& mvp) {
        sendMatrix(locationOf(material.shader, LOCSLOT_MVP), mvp);
        // With an index buffer bound, the null pointer means offset 0 in it. Two triangles read
        // six indices.
        if (indices != 0)
            gl.DrawElements(GL_TRIANGLES, mesh.triangleCount * 3, GL_UNSIGNED_SHORT, nullptr);
        else
            gl.DrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
    });

    unbindTextures();
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    if (indices != 0) gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.UseProgram(0);
}

} // namespace

// Draws immediately and does not flush the batch, so shapes still waiting there can be drawn after
// the mesh.
void zkDrawMesh(Mesh mesh, Material material, Matrix transform)
{
    // No position buffer means the mesh was never uploaded, or its upload failed.
    if (!mesh.bufferIds || mesh.bufferIds[MESHBUF_POSITION] == 0) return;
    if (material.slots) return drawMesh(mesh, material, transform);

    // The slots not listed are zeroed, so their texture id is 0 and bindTextures() passes over
    // them. The array lives on the stack for the length of the draw.
    MaterialSlot defaultSlots[kMaterialSlots] = {{GetTextureDefault(), kWhite}, {{}, kWhite}};
    drawMesh(mesh, {ZKGL.defaultShader, defaultSlots}, transform);
}
