#include "zkgl/batch.h"
#include "zkgl/state.h"

#include <cstring>

using namespace zorvik;

namespace {

Matrix& currentMatrix()
{
    if (ZKGL.currentMatrix == MatrixTarget::Transform) return batch.transform;
    return ZKGL.currentMatrix == MatrixTarget::Projection ? ZKGL.projection : ZKGL.modelview;
}

void applyFirst(const Matrix& matrix) { currentMatrix() = MatrixMultiply(matrix, currentMatrix()); }

void applyLast(const Matrix& matrix) { currentMatrix() = MatrixMultiply(currentMatrix(), matrix); }

} // namespace

void zorvik::resetMatrices()
{
    ZKGL.modelview = ZKGL.projection = batch.transform = MatrixIdentity();
    batch.transformActive = false;
}

void zkMatrixMode(int mode)
{
    if (mode == GL_PROJECTION) ZKGL.currentMatrix = MatrixTarget::Projection;
    if (mode == GL_MODELVIEW) ZKGL.currentMatrix = MatrixTarget::Modelview;
    ZKGL.matrixMode = mode;
}

void zkPushMatrix()
{
    const bool full = ZKGL.stackCount == kMatrixStackSize;
    if (full) TraceLog(LOG_ERROR, "ZKGL: Matrix stack overflow (MAX_MATRIX_STACK_SIZE)");

    // The modelview matrix holds for a whole flush, so a shape's own placement is baked into its vertices.
    if (ZKGL.matrixMode == GL_MODELVIEW) {
        batch.transformActive = true;
        ZKGL.currentMatrix = MatrixTarget::Transform;
    }
    if (!full) ZKGL.stack[ZKGL.stackCount++] = currentMatrix();
}

void zkPopMatrix()
{
    if (ZKGL.stackCount > 0) currentMatrix() = ZKGL.stack[--ZKGL.stackCount];
    if (ZKGL.stackCount == 0 && ZKGL.matrixMode == GL_MODELVIEW) {
        batch.transformActive = false;
        ZKGL.currentMatrix = MatrixTarget::Modelview;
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

void SetMatrixProjection(Matrix projection) { ZKGL.projection = projection; }

Matrix GetMatrixProjection() { return ZKGL.projection; }

void SetMatrixModelview(Matrix modelview) { ZKGL.modelview = modelview; }

Matrix GetMatrixModelview() { return ZKGL.modelview; }

Vector3 zkUnproject(Vector3 source, Matrix projection, Matrix view)
{
    const Matrix inverse = MatrixInvert(MatrixMultiply(view, projection));
    const Quaternion point = QuaternionTransform({source.x, source.y, source.z, 1}, inverse);
    return {point.x / point.w, point.y / point.w, point.z / point.w};
}
