// A mesh's arrays in GPU buffers: the upload, the partial re-uploads and the release.
#include "utils/memory.h"
#include "zkgl/attributes.h"

using namespace zorvik;

namespace {

// Also the number of ids that a mesh's `bufferIds` must have room for.
constexpr int kMeshBuffers = MESHBUF_INDICES + 1;

// The array behind one MeshBuffer. Its elements are vertices, or for the indices triangles.
struct MeshArray {
    GLenum target;
    const void* data;
    int count;
    size_t elementSize;

    // A size that checkedSize() can't give counts as 0 bytes.
    GLsizeiptr bytes(int elements) const { return checkedSize(elements, elementSize).value_or(0); }
};

MeshArray arrayOf(const Mesh& mesh, int buffer)
{
    if (buffer == MESHBUF_INDICES)
        return {GL_ELEMENT_ARRAY_BUFFER, mesh.indices, mesh.triangleCount, 3 * sizeof *mesh.indices};
    // Indexed by buffer number, so the order must follow the MESHBUF_ constants, as that of
    // kAttributes must.
    const void* const arrays[] = {mesh.positions, mesh.texcoords, mesh.normals,
                                  mesh.colors,    mesh.tangents,  mesh.texcoords2};
    return {GL_ARRAY_BUFFER, arrays[buffer], mesh.vertexCount, kAttributes[buffer].elementSize()};
}

GLenum usageOf(bool dynamic) { return dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW; }

} // namespace

// The caller provides the `bufferIds` array, and this fills each entry. An id of 0 marks an absent
// buffer, which later updates skip. Without an index buffer, a draw takes the vertices in order.
void zkLoadMesh(Mesh* mesh, bool dynamic)
{
    if (!mesh || !mesh->bufferIds) return;
    if (mesh->vertexArrayId != 0)
        return TraceLog(LOG_WARNING, "VAO: [ID %i] Trying to re-load an already loaded mesh", mesh->vertexArrayId);

    for (int buffer = 0; buffer < kMeshBuffers; buffer++) {
        const MeshArray array = arrayOf(*mesh, buffer);
        // Positions and texture coordinates get a buffer even when the mesh has no such array.
        const bool wanted = array.data || buffer == MESHBUF_POSITION || buffer == MESHBUF_TEXCOORD;
        const GLuint id = wanted ? loadBuffer(array.target, array.data, array.bytes(array.count), usageOf(dynamic)) : 0;
        // The buffer number doubles as the attribute's location, which LoadShaderProgram() binds
        // in the same order. Indices aren't a vertex attribute.
        if (buffer != MESHBUF_INDICES) feedAttribute(buffer, kAttributes[buffer], id);
        mesh->bufferIds[buffer] = id;
    }
    // Without a GL context the layer's calls do nothing, and the positions get no buffer.
    if (mesh->bufferIds[MESHBUF_POSITION] == 0)
        return TraceLog(LOG_WARNING, "VBO: Failed to upload mesh to VRAM (GPU)");
    TraceLog(LOG_INFO, "VBO: Mesh uploaded successfully to VRAM (GPU)");
}

unsigned int zkLoadAttribBuffer(unsigned int /*vertexArrayId*/, int location, const void* data, int size, bool dynamic)
{
    // A negative size counts as 0.
    const GLuint id = loadBuffer(GL_ARRAY_BUFFER, data, std::max(size, 0), usageOf(dynamic));
    feedAttribute(location, kAttributes[MESHBUF_TEXCOORD], id); // Any layout will do: each draw sets its own.
    return id;
}

// Counts and offsets are in elements: vertices, or triangles for the indices. The new data is read
// from the start of the mesh's array, whatever the index. With 2-byte indices, index 10 and count
// 5 write the array's first 30 bytes at byte 60 of the buffer.
void zkUpdateMeshAt(Mesh mesh, int buffer, int count, int index)
{
    if (buffer < 0 || buffer >= kMeshBuffers || !mesh.bufferIds || mesh.bufferIds[buffer] == 0) return;
    const MeshArray array = arrayOf(mesh, buffer);
    if (!array.data || count < 0 || index < 0) return;

    gl.BindBuffer(array.target, mesh.bufferIds[buffer]);
    // A full update specifies the storage anew, and a count beyond the mesh is cut to its size. A
    // partial one must fit entirely, or nothing is sent. The 64-bit sum keeps a large index and
    // count from overflowing.
    if (index == 0 && count >= array.count)
        gl.BufferData(array.target, array.bytes(array.count), array.data, GL_DYNAMIC_DRAW);
    else if (int64_t{index} + count <= array.count)
        gl.BufferSubData(array.target, array.bytes(index), array.bytes(count), array.data);
}

void zkUpdateMesh(Mesh mesh, int buffer, int count) { zkUpdateMeshAt(mesh, buffer, count, 0); }

// Here the size is in bytes, and must fit the storage that the buffer already has.
void zkUpdateBuffer(int bufferId, const void* data, int size)
{
    gl.BindBuffer(GL_ARRAY_BUFFER, bufferId);
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, size, data);
}

// Frees the CPU arrays as well as the GPU buffers, so the arrays must come from malloc's family or
// be null. The mesh is passed by value: the caller's copy keeps its old pointers and must not be
// used to reach them again.
void zkUnloadMesh(Mesh mesh)
{
    void* const arrays[] = {mesh.positions,       mesh.texcoords, mesh.texcoords2, mesh.normals,
                            mesh.tangents,        mesh.colors,    mesh.indices,    mesh.animatedPositions,
                            mesh.animatedNormals, mesh.boneIds,   mesh.boneWeights};
    for (void* array : arrays) std::free(array);
    if (mesh.bufferIds) std::for_each_n(mesh.bufferIds, kMeshBuffers, zkDeleteBuffers);
}

void zkDeleteBuffers(unsigned int id)
{
    if (id == 0) return;
    gl.DeleteBuffers(1, &id);
    TraceLog(LOG_INFO, "VBO: [ID %i] Unloaded vertex data from VRAM (GPU)", id);
}

// Loading a mesh makes buffers but no vertex array object, so there is nothing to release.
void zkDeleteVertexArrays(unsigned int) {}
