/// @file
/// Reads Wavefront OBJ and MTL text, whatever the locale. Keeps no state and never logs; any thread may call it.
#ifndef ZKOBJ_LOADER_H
#define ZKOBJ_LOADER_H

#include "export.h"

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/// Stands for a texture coordinate or a normal that a corner does not give.
#define ZKOBJ_MISSING_INDEX (-2147483647 - 1)

typedef enum zkobj_result {
    ZKOBJ_SUCCESS = 0,
    ZKOBJ_ERROR_MEMORY = -1,
    ZKOBJ_ERROR_ARGUMENT = -2, ///< A null argument or an empty text.
    ZKOBJ_ERROR_FILE = -3      ///< The MTL file cannot be read, or is not a regular file.
} zkobj_result;

typedef enum zkobj_flag {
    ZKOBJ_FLAG_TRIANGULATE = 1 ///< Splits every face into a fan of triangles.
} zkobj_flag;

/// Indices from 0. They are the file's word and may lie outside their arrays: check them before use.
typedef struct zkobj_corner {
    int position, texcoord, normal;
} zkobj_corner;

/// The geometry of a whole file. An array with no elements is null.
typedef struct zkobj_attrib {
    unsigned int positionCount, normalCount, texcoordCount, faceCount, cornerCount;
    float* positions;      ///< 3 for each position.
    float* normals;        ///< 3 for each normal.
    float* texcoords;      ///< 2 for each texture coordinate.
    zkobj_corner* corners; ///< Face after face.
    int* faceSizes;        ///< The number of corners of each face.
    int* faceMaterials;    ///< The index of each face's material, or -1.
} zkobj_attrib;

/// A group or object that has faces. It counts "f" lines, however many triangles each of them became.
typedef struct zkobj_shape {
    char* name; ///< Null if it has none.
    unsigned int firstFace, faceCount;
} zkobj_shape;

/// A texture that the material does not name is null.
typedef struct zkobj_material {
    char* name;                ///< The rest of the newmtl line, without its trailing blanks.
    float ambient[3];          ///< Ka
    float diffuse[3];          ///< Kd
    float specular[3];         ///< Ks
    float transmittance[3];    ///< Kt
    float emission[3];         ///< Ke
    float shininess;           ///< Ns; 1 by default.
    float refractionIndex;     ///< Ni; 1 by default.
    float dissolve;            ///< d, or 1 - Tr; 1 by default.
    int illumination;          ///< illum
    char* ambientTexture;      ///< map_Ka
    char* diffuseTexture;      ///< map_Kd
    char* specularTexture;     ///< map_Ks
    char* highlightTexture;    ///< map_Ns
    char* bumpTexture;         ///< map_bump or bump
    char* displacementTexture; ///< disp
    char* alphaTexture;        ///< map_d
} zkobj_material;

/// @name OBJ
/// @{

/// Parses `len` bytes (a 32-bit count; no NUL is needed) and returns a zkobj_result. Lines end at a line feed, a NUL
/// or a lone carriage return; those over 4094 bytes are skipped. The materials are those of the last mtllib, if it can
/// be read from the working directory; mtllib and usemtl take the rest of their line without trailing blanks.
/// Release all three results.
ZORVIK_API int zkobj_parse_obj(zkobj_attrib* attrib, zkobj_shape** shapes, unsigned int* num_shapes,
                               zkobj_material** materials, unsigned int* num_materials, const char* text, size_t len,
                               unsigned int flags);
/// Makes a record empty, without releasing anything.
ZORVIK_API void zkobj_attrib_init(zkobj_attrib* attrib);
/// Releases the arrays and leaves the record empty.
ZORVIK_API void zkobj_attrib_free(zkobj_attrib* attrib);
/// Releases the names and the array, which may be null.
ZORVIK_API void zkobj_shapes_free(zkobj_shape* shapes, unsigned int num_shapes);

/// @}
/// @name MTL
/// @{

/// Reads a material library, whose lines end as those of zkobj_parse_obj() do, and returns a zkobj_result.
/// The array is null if there are no materials.
ZORVIK_API int zkobj_parse_mtl_file(zkobj_material** materials, unsigned int* num_materials, const char* filename);
/// Releases the strings and the array, which may be null.
ZORVIK_API void zkobj_materials_free(zkobj_material* materials, unsigned int num_materials);
/// Reads a whole line, with its line feed, into a buffer of `*size` bytes from malloc(), doubling it as needed.
/// Returns the buffer, or null at the end of the file and on failure.
ZORVIK_API char* dynamic_fgets(char** buffer, unsigned int* size, FILE* file);

/// @}

#ifdef __cplusplus
}
#endif

#endif
