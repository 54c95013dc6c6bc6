// Draws models from their own GPU buffers, and billboards and boxes through the batch.
#include "models/models.h"

#include "zkgl/batch.h"

#include <cmath>

using namespace zorvik;

namespace {

// Both bytes count as fractions of 255 and the product is truncated: a channel of 200 under a tint
// of 128 gives 100.39, stored as 100.
unsigned char tinted(unsigned char channel, unsigned char tint)
{
    return static_cast<unsigned char>(static_cast<int>(channel / 255.0 * (tint / 255.0) * 255.0));
}

} // namespace

void DrawModelEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale, Color tint)
{
    const float length = Vector3Length(rotationAxis);
    // A zero axis is left as it is, since dividing by its length would fill it with infinities or
    // NaN. An axis of (0, 2, 0) becomes (0, 1, 0).
    if (length != 1 && length != 0) rotationAxis = Vector3Scale(rotationAxis, 1 / length);
    const Matrix rotation = MatrixRotate(rotationAxis, rotationAngle * ZKMATH_DEG_TO_RAD);
    // Matrix products don't commute, so the order scale, rotation, translation matters: with the
    // translation earlier, the position would be scaled or turned too.
    const Matrix placement = MatrixMultiply(MatrixMultiply(MatrixScale(scale.x, scale.y, scale.z), rotation),
                                            MatrixTranslate(position.x, position.y, position.z));
    const Matrix transform = MatrixMultiply(model.transform, placement);

    for (int i = 0; i < model.meshCount; i++) {
        const int index = model.meshMaterial ? model.meshMaterial[i] : 0;
        // An index out of range gets a material with null slots, which takes the untinted path
        // below.
        const Material material =
            index >= 0 && index < model.materialCount ? model.materials[index] : Material{GetShaderDefault()};
        // A material without slots draws as the default one, untinted.
        if (!material.slots) {
            zkDrawMesh(model.meshes[i], material, transform);
            continue;
        }
        // The model came by value, but its slots pointer still leads to the caller's array, so the
        // tint is written into shared data and has to be undone after the draw.
        Color& color = material.slots[MATSLOT_DIFFUSE].color;
        const Color kept = color;
        color = {tinted(kept.r, tint.r), tinted(kept.g, tint.g), tinted(kept.b, tint.b), tinted(kept.a, tint.a)};
        zkDrawMesh(model.meshes[i], material, transform);
        // Without this the tint would build up over meshes that share the material and over later
        // draws: 200 under a tint of 128 would go to 100, then 50.
        color = kept;
    }
}

void DrawModel(Model model, Vector3 position, float scale, Color tint)
{
    // With an angle of 0 the axis only has to be valid, and a unit one skips the scaling.
    DrawModelEx(model, position, {0, 1, 0}, 0, {scale, scale, scale}, tint);
}

void DrawModelWires(Model model, Vector3 position, float scale, Color tint)
{
    zkEnableWireMode();
    DrawModel(model, position, scale, tint);
    zkDisableWireMode();
}

void DrawModelWiresEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                      Color tint)
{
    zkEnableWireMode();
    DrawModelEx(model, position, rotationAxis, rotationAngle, scale, tint);
    zkDisableWireMode();
}

void DrawBillboardRec(Camera camera, Texture texture, Rectangle sourceRec, Vector3 center, float size, Color tint)
{
    // A source or texture without area would give infinite corners or coordinates.
    if (sourceRec.width == 0 || texture.width == 0 || texture.height == 0) return;
    // The quad turns about the vertical only, so it stays upright however the camera leans.
    const Matrix view = MatrixLookAt(camera.position, camera.target, camera.up);
    // The size is the billboard's width, and the height follows the source's proportions: a 64 by
    // 32 source at size 2 is 1 high.
    const float height = size * sourceRec.height / sourceRec.width;
    // The first row of the view's rotation is the camera's right-hand direction in world space.
    const Vector3 right = Vector3Scale({view.m0, view.m4, view.m8}, size / 2);
    const Vector3 up = Vector3Scale({0, 1, 0}, height / 2);
    const Vector3 p1 = Vector3Add(right, up), p2 = Vector3Subtract(right, up);
    // Seen from the camera, a is the top left corner, b the top right, c the bottom right and d
    // the bottom left.
    const Vector3 a = Vector3Subtract(center, p2), b = Vector3Add(center, p1);
    const Vector3 c = Vector3Add(center, p2), d = Vector3Subtract(center, p1);

    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // Texture coordinates are fractions of the texture, so a source starting at pixel 32 of 128
    // has its left edge at 0.25.
    const float left = sourceRec.x / w, top = sourceRec.y / h;
    const float rightEdge = (sourceRec.x + sourceRec.width) / w, bottom = (sourceRec.y + sourceRec.height) / h;
    Quads3D(texture.id, 4).add({a, d, c, b}, quadCorners(left, top, rightEdge, bottom), tint);
}

void DrawBillboard(Camera camera, Texture texture, Vector3 center, float size, Color tint)
{
    const Rectangle whole{0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)};
    DrawBillboardRec(camera, texture, whole, center, size, tint);
}

void DrawBoundingBox(BoundingBox box, Color color)
{
    const Vector3 size{std::fabs(box.max.x - box.min.x), std::fabs(box.max.y - box.min.y),
                       std::fabs(box.max.z - box.min.z)};
    // Half the size is added to min because the cube is drawn about its centre: from 1 to 3 the
    // size is 2 and the centre 2.
    const Vector3 center{box.min.x + size.x / 2, box.min.y + size.y / 2, box.min.z + size.z / 2};
    DrawCubeWires(center, size.x, size.y, size.z, color);
}
