/// @file
/// Builds and edits small triangle meshes in main memory. Needs no window and never logs.
///
/// Whatever returns a new mesh returns null if an argument is out of range, the mesh would pass QVX_SHAPES_MAX_POINTS
/// or memory runs out; every function accepts that null. Threads may work on different meshes at the same time.
#ifndef QVX_SHAPES_H
#define QVX_SHAPES_H

#include "export.h"

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/// As many points as a 16-bit index can tell apart.
#define QVX_SHAPES_MAX_POINTS 65536

/// The record and each of its arrays come from malloc(). An array that the mesh lacks is null.
typedef struct qvx_shapes_mesh {
    float* points; ///< 3 for each point.
    int npoints;
    uint16_t* triangles; ///< 3 point indices for each triangle, each below `npoints`.
    int ntriangles;
    float* normals; ///< 3 for each point.
    float* tcoords; ///< 2 for each point.
} qvx_shapes_mesh;

/// Writes the point of a surface that belongs to (u, v), both in 0..1.
typedef void (*qvx_shapes_surface_fn)(const float* uv, float* xyz, void* userdata);

/// @name Lifetime
/// @{

/// A mesh with no points and no triangles.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_empty(void);
/// Releases the record and its arrays.
ZORVIK_API void qvx_shapes_free_mesh(qvx_shapes_mesh* mesh);
/// Copies a mesh over `target`, or into a new record if that is null, and returns the copy.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_clone(const qvx_shapes_mesh* mesh, qvx_shapes_mesh* target);
/// Appends `src` to `dst`; normals or texture coordinates that only one of them has are zero for the other.
/// Does nothing if the result would have too many points.
ZORVIK_API void qvx_shapes_merge(qvx_shapes_mesh* dst, const qvx_shapes_mesh* src);
/// As qvx_shapes_merge(), then releases `src`, whether or not it fitted.
ZORVIK_API void qvx_shapes_merge_and_free(qvx_shapes_mesh* dst, qvx_shapes_mesh* src);
/// Writes a Wavefront OBJ file. A failure is not reported.
ZORVIK_API void qvx_shapes_export(const qvx_shapes_mesh* mesh, const char* path);

/// @}
/// @name Transforms
/// @{

/// Moves every point.
ZORVIK_API void qvx_shapes_translate(qvx_shapes_mesh* mesh, float x, float y, float z);
/// Turns points and normals about an axis through the origin: 3 floats, used as they are. An axis whose length is not 1
/// gives a transform that is more than a turn, and a zero axis scales by the cosine of the angle.
ZORVIK_API void qvx_shapes_rotate(qvx_shapes_mesh* mesh, float radians, const float* axis);
/// Scales every point. The normals stay as they are, even if the factors differ.
ZORVIK_API void qvx_shapes_scale(qvx_shapes_mesh* mesh, float x, float y, float z);
/// Writes 6 floats: the least x, y and z, then the greatest. All are 0 for a mesh without points.
ZORVIK_API void qvx_shapes_compute_aabb(const qvx_shapes_mesh* mesh, float* aabb);

/// @}
/// @name Triangles and normals
/// @{

/// Reverses the winding of `nfaces` triangles from `face` on; 0 means all the rest.
ZORVIK_API void qvx_shapes_invert(qvx_shapes_mesh* mesh, int face, int nfaces);
/// Gives every corner a point of its own, unless that makes too many. Without `createIndices` the triangles keep
/// their old indices, for the caller to replace.
ZORVIK_API void qvx_shapes_unweld(qvx_shapes_mesh* mesh, bool createIndices);
/// A new mesh in which near points are one. `epsilon` bounds their squared distance, with each side of the bounding box
/// counted as 19. `mapping`, unless null, receives the new index of each old point.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_weld(const qvx_shapes_mesh* mesh, float epsilon, uint16_t* mapping);
/// Replaces the normals with the area-weighted mean of the triangles at each point; zero where there are none.
ZORVIK_API void qvx_shapes_compute_normals(qvx_shapes_mesh* mesh);
/// Drops the triangles whose area is below `minarea`, and keeps every point.
ZORVIK_API void qvx_shapes_remove_degenerate(qvx_shapes_mesh* mesh, float minarea);

/// @}
/// @name Parametric surfaces
/// Grids of (slices + 1) x (stacks + 1) points, with (u, v) as texture coordinates and normals that are smooth across
/// seams. Stacks divide u and slices v; there must be at least 3 of each unless a function says otherwise.
/// @{

/// Samples a surface of the caller's, with at least 1 slice and 1 stack.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_parametric(qvx_shapes_surface_fn fn, int slices, int stacks,
                                                         void* userdata);
/// An open tube of radius 1 from z = 0 to z = 1, with at least 1 stack.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_cylinder(int slices, int stacks);
/// The unit sphere, with its poles on the z axis.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_parametric_sphere(int slices, int stacks);
/// The open half of the unit sphere that has y >= 0.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_hemisphere(int slices, int stacks);
/// A ring of radius 1 about the z axis; `radius`, 0.1 to 1, is that of its tube.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_torus(int slices, int stacks, float radius);
/// A knot whose tube has a tenth of `radius`, 0.5 to 3.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_trefoil_knot(int slices, int stacks, float radius);
/// A Klein bottle along the z axis, about 16 long.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_klein_bottle(int slices, int stacks);
/// The square from (0, 0, 0) to (1, 1, 0), with at least 1 slice and 1 stack.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_plane(int slices, int stacks);

/// @}
/// @name Solids
/// They have no texture coordinates, and normals only where it says so.
/// @{

/// 12 points at distance 1 from the origin, 20 triangles.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_icosahedron(void);
/// 20 points at distance 1 from the origin, 36 triangles.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_dodecahedron(void);
/// 6 points at distance 1 from the origin, 8 triangles.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_octahedron(void);
/// 4 points and 4 triangles, standing on the plane y = 0.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_tetrahedron(void);
/// 8 points from (0, 0, 0) to (1, 1, 1), 12 triangles.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_cube(void);
/// A unit sphere with normals: an icosahedron whose triangles are quartered `nsubd` times, 0 to 5.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_subdivided_sphere(int nsubd);
/// A subdivided sphere made lumpy and flattened below y = 0, with normals. The same seed gives the same rock.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_rock(int seed, int nsubd);

/// @}
/// @name Other shapes
/// @{

/// A fan of at least 1 triangle, turned from +z to face `normal`. Its normals start as `normal` and are turned with it.
/// For (0, 0, -1) the fan is only mirrored through its centre, and still faces +z.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_disk(float radius, int slices, const float* center, const float* normal);

/// Grows tubes of at least 3 slices, without normals, from a program: pairs of words with spaces between all words.
///
///     rule NAME[.WEIGHT]  starts a rule; the pairs before the first one are run
///     call NAME           runs a rule of that name, picked by weight with rand(), up to `maxdepth` levels in all
///     shape WORD          adds a tube; "connect" joins its far end to the last tube instead
///     rx ry rz DEGREES    tx ty tz DISTANCE    sx sy sz sa FACTOR    turn, move and scale until the rule ends
///
/// Every program ends: growth stops when the mesh is full or after 2^25 commands, and calls nest at most 2^18 deep.
/// A program stopped either way gives the tubes it had grown by then.
ZORVIK_API qvx_shapes_mesh* qvx_shapes_create_lsystem(const char* text, int slices, int maxdepth);

/// @}

#ifdef __cplusplus
}
#endif

#endif
