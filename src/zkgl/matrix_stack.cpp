/*
 * Holds the projection, modelview and transform matrices, and edits whichever one
 * `matrices.current` selects. zkMatrixMode() makes that choice, but a push in modelview mode
 * redirects the edits to the transform, until the pop that empties the stack. Translating,
 * rotating and scaling act before what the matrix already does, while the projections and
 * zkMultMatrixf() act after it. The setters for projection and modelview bypass the selection and
 * the stack.
 */
#include "zkgl/matrix_stack.h"
#include "zkgl/state.h"

#include <cstring>

using namespace zorvik;

namespace {

Matrix& currentMatrix()
{
    if (matrices.current == MatrixTarget::Transform) return matrices.transform;
    return matrices.current == MatrixTarget::Projection ? matrices.projection : matrices.modelview;
}

// MatrixMultiply() applies its left argument first, so the latest call acts on a point first.
// After zkTranslatef(10, 0, 0) and zkScalef(2, 2, 2), x = 1 becomes 2 and then 12.
void applyFirst(const Matrix& matrix) { currentMatrix() = MatrixMultiply(matrix, currentMatrix()); }

void applyLast(const Matrix& matrix) { currentMatrix() = MatrixMultiply(currentMatrix(), matrix); }

} // namespace

void zorvik::resetMatrices()
{
    // The fields not named here become zero: an empty stack, no active transform, and Modelview as
    // the current target.
    matrices = {.modelview = MatrixIdentity(), .projection = MatrixIdentity(), .transform = MatrixIdentity()};
}

void zkMatrixMode(int mode)
{
    // Any other mode is recorded but leaves the target as it was.
    if (mode == GL_PROJECTION) matrices.current = MatrixTarget::Projection;
    if (mode == GL_MODELVIEW) matrices.current = MatrixTarget::Modelview;
    matrices.mode = mode;
}

void zkPushMatrix()
{
    const bool full = matrices.count == kMatrixStackSize;
    if (full) TraceLog(LOG_ERROR, "ZKGL: Matrix stack overflow (MAX_MATRIX_STACK_SIZE)");

    // The modelview matrix holds for a whole flush, so a shape's own placement is baked into its vertices.
    if (matrices.mode == GL_MODELVIEW) {
        matrices.transformActive = true;
        matrices.current = MatrixTarget::Transform;
    }
    // Read after the redirection, so a modelview push saves the transform and not the modelview
    // matrix. A push beyond 32 saves nothing and leaves the count alone.
    if (!full) matrices.saved[matrices.count++] = currentMatrix();
}

void zkPopMatrix()
{
    // Restored before the test below, while the transform is still the target. Popping an empty
    // stack restores nothing.
    if (matrices.count > 0) currentMatrix() = matrices.saved[--matrices.count];
    if (matrices.count == 0 && matrices.mode == GL_MODELVIEW) {
        matrices.transformActive = false;
        matrices.current = MatrixTarget::Modelview;
    }
}

void zkLoadIdentity() { currentMatrix() = MatrixIdentity(); }

void zkTranslatef(float x, float y, float z) { applyFirst(MatrixTranslate(x, y, z)); }

void zkRotatef(float angle, float x, float y, float z)
{
    applyFirst(MatrixRotate({x, y, z}, angle * ZKMATH_DEG_TO_RAD));
}

void zkScalef(float x, float y, float z) { applyFirst(MatrixScale(x, y, z)); }

void zkMultMatrixf(const float* elements)
{
    if (!elements) return;
    Matrix columns;
    std::memcpy(&columns, elements, sizeof columns);
    // The input is sixteen floats, column by column as OpenGL has them. The plain copy puts
    // columns where Matrix keeps rows, and the transpose sets that right.
    applyLast(MatrixTranspose(columns));
}

void zkFrustum(double left, double right, double bottom, double top, double zNear, double zFar)
{
    applyLast(MatrixFrustum(left, right, bottom, top, zNear, zFar));
}

void zkOrtho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    applyLast(MatrixOrtho(left, right, bottom, top, zNear, zFar));
}

void SetMatrixProjection(Matrix projection) { matrices.projection = projection; }

Matrix GetMatrixProjection() { return matrices.projection; }

void SetMatrixModelview(Matrix modelview) { matrices.modelview = modelview; }

Matrix GetMatrixModelview() { return matrices.modelview; }

Vector3 zkUnproject(Vector3 source, Matrix projection, Matrix view)
{
    // Undoes the view and projection together, so `source` is in normalized device coordinates, -1
    // to 1 on each axis. Dividing by w then undoes the perspective.
    const Matrix inverse = MatrixInvert(MatrixMultiply(view, projection));
    const Quaternion point = QuaternionTransform({source.x, source.y, source.z, 1}, inverse);
    return {point.x / point.w, point.y / point.w, point.z / point.w};
}
