// A yard of boxes, columns and balls, seen through the camera controller. Keys 1 to 4 pick the free, orbital,
// first-person and third-person modes. In free mode a left click picks the box under the mouse.
#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <math.h>

// The boxes stand 30 degrees apart, so twelve close the circle. Another number needs another angle
// below.
#define BOXES 12

static const Color palette[] = {{230, 41, 55, 255}, {0, 121, 241, 255}, {0, 158, 47, 255}, {255, 161, 0, 255}};
static const Color ink = {40, 40, 40, 255};
// Indexed by the camera mode, so the order must follow the values of the CAMMODE_ constants.
static const char* const modeNames[] = {"custom", "free", "orbital", "first person", "third person"};

int main(void)
{
    InitWindow(800, 450, "zorvik: camera modes");
    SetTargetFPS(60);

    Camera camera = {{10, 6, 10}, {0, 1, 0}, {0, 1, 0}, 45, PROJ_PERSPECTIVE};
    int mode = CAMMODE_FREE;
    SetCameraMode(camera, mode);

    BoundingBox boxes[BOXES];
    for (int i = 0; i < BOXES; i++) {
        // The heights repeat 0.5, 1, 1.5, 2. Box 5 stands at 150 degrees with a height of 1, so
        // its centre is near x = -6.06, y = 0.5, z = 3.5.
        const float angle = (float)i * 30 * ZKMATH_DEG_TO_RAD, height = 0.5f + (float)(i % 4) * 0.5f;
        const Vector3 at = {7 * cosf(angle), height / 2, 7 * sinf(angle)};
        boxes[i] = (BoundingBox){{at.x - 0.5f, 0, at.z - 0.5f}, {at.x + 0.5f, height, at.z + 0.5f}};
    }
    // No box has this index, so none is highlighted.
    int picked = -1;

    while (!WindowShouldClose()) {
        for (int key = KEYCODE_1; key <= KEYCODE_4; key++) {
            if (!IsKeyPressed(key)) continue;
            // Relies on the keys and the modes both having consecutive values: key 3 is two past
            // key 1, which gives the mode two past free, first person.
            mode = CAMMODE_FREE + key - KEYCODE_1;
            if (mode == CAMMODE_FIRST_PERSON) {
                // Stand at the edge of the yard, facing out: first person turns the camera round on its
                // first update, so that it then faces the yard.
                camera.position = (Vector3){0, 1.85f, 9};
                camera.target = (Vector3){0, 1.85f, 10};
            }
            // Called after the camera has been moved, so that the controller is given the new
            // position and target.
            SetCameraMode(camera, mode);
        }
        // Comes before the picking, so that the mouse ray is cast from the same camera that draws
        // this frame.
        UpdateCamera(&camera);

        if (mode == CAMMODE_FREE && IsMouseButtonPressed(MOUSEBTN_LEFT)) {
            const Ray ray = GetMouseRay(GetMousePosition(), camera);
            // Larger than any squared distance in the yard, so the first box hit always replaces
            // it.
            float nearest = 1e30f;
            // Forgets the previous box, so a click that hits none clears the choice.
            picked = -1;
            for (int i = 0; i < BOXES; i++) {
                const Vector3 c = {(boxes[i].min.x + boxes[i].max.x) / 2, (boxes[i].min.y + boxes[i].max.y) / 2,
                                   (boxes[i].min.z + boxes[i].max.z) / 2};
                const float dx = c.x - camera.position.x, dy = c.y - camera.position.y, dz = c.z - camera.position.z;
                // Boxes that the ray hits are ranked by the distance from the camera to their
                // centres. It stays squared, as a root would not change the order.
                const float distance = dx * dx + dy * dy + dz * dz;
                if (CheckCollisionRayBox(ray, boxes[i]) && distance < nearest) {
                    nearest = distance;
                    picked = i;
                }
            }
        }

        BeginDrawing();
        ClearBackground((Color){245, 245, 245, 255});
        BeginMode3D(camera);
        // Slightly below zero, so that the plane and the grid do not flicker through each other at
        // the same depth.
        DrawPlane((Vector3){0, -0.01f, 0}, (Vector2){20, 20}, (Color){220, 220, 210, 255});
        DrawGrid(20, 1);
        for (int i = 0; i < BOXES; i++) {
            const BoundingBox b = boxes[i];
            const Vector3 center = {(b.min.x + b.max.x) / 2, b.max.y / 2, (b.min.z + b.max.z) / 2};
            const Vector3 size = {b.max.x - b.min.x, b.max.y - b.min.y, b.max.z - b.min.z};
            DrawCubeV(center, size, palette[i % 4]);
            DrawCubeWiresV(center, size, i == picked ? (Color){255, 255, 255, 255} : ink);
        }
        for (int i = 0; i < 4; i++) {
            // The two tests give the four corners in turn: (-3, 3), (-3, -3), (3, 3) and (3, -3).
            const float x = i < 2 ? -3.0f : 3.0f, z = i % 2 ? -3.0f : 3.0f;
            DrawCylinder((Vector3){x, 0, z}, 0.3f, 0.4f, 3, 16, (Color){200, 190, 170, 255});
            DrawCylinderWires((Vector3){x, 0, z}, 0.3f, 0.4f, 3, 16, (Color){120, 110, 90, 255});
            // A column is 3 high and the ball's radius is 0.4, so a centre at 3.4 rests the ball
            // on top.
            DrawSphere((Vector3){x, 3.4f, z}, 0.4f, palette[i]);
        }
        // A top radius of 0 makes this cylinder a cone, whose tip at height 2 is just below the
        // gizmo.
        DrawCylinder((Vector3){0, 0, 0}, 0, 1, 2, 32, (Color){255, 161, 0, 255});
        // In first person the target lies close ahead on the line of sight, where the marker would
        // be in the way.
        if (mode != CAMMODE_FIRST_PERSON) DrawSphereWires(camera.target, 0.1f, 8, 8, (Color){0, 0, 0, 255});
        DrawGizmo((Vector3){0, 2.2f, 0});
        // Ends the 3D view before the text, which is placed in screen pixels.
        EndMode3D();
        DrawText(TextFormat("%s camera", modeNames[mode]), 10, 10, 20, ink);
        DrawText("1: free   2: orbital   3: first person   4: third person   click: pick (free)", 10, 34, 10, ink);
        EndDrawing();
    }

    CloseWindow();
    return 0;
}
