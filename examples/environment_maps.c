// Lights a row of spheres, from smooth to rough, with maps made from a panorama: the diffuse light it gives
// (irradiance), the light it mirrors at each roughness (prefiltered), and the BRDF table that scales the two.
// The shaders are in resources/shaders beside the program; copy them for programs of your own.
#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <stdio.h>

static char shaderFolder[1024];

static Shader loadShader(const char* vertex, const char* fragment)
{
    char vertexPath[1100], fragmentPath[1100];
    snprintf(vertexPath, sizeof vertexPath, "%s/%s", shaderFolder, vertex);
    snprintf(fragmentPath, sizeof fragmentPath, "%s/%s", shaderFolder, fragment);
    return LoadShader(vertexPath, fragmentPath);
}

// A sky that fades to a bright horizon over a chequered ground, with a sun.
static Texture makePanorama(void)
{
    Image panorama = GenImageGradientV(512, 256, (Color){40, 90, 200, 255}, (Color){230, 220, 200, 255});
    Image ground = GenImageChecked(512, 128, 32, 16, (Color){60, 50, 40, 255}, (Color){120, 110, 90, 255});
    ImageDraw(&panorama, ground, (Rectangle){0, 0, 512, 128}, (Rectangle){0, 128, 512, 128},
              (Color){255, 255, 255, 255});
    ImageDrawCircle(&panorama, 384, 60, 14, (Color){255, 250, 220, 255});
    const Texture texture = LoadTextureFromImage(panorama);
    UnloadImage(ground);
    UnloadImage(panorama);
    return texture;
}

int main(int argc, char** argv)
{
    (void)argc;
    snprintf(shaderFolder, sizeof shaderFolder, "%s/resources/shaders", GetDirectoryPath(argv[0]));
    InitWindow(960, 540, "zorvik: environment maps");
    SetTargetFPS(60);

    // The maps are made once, outside any drawing mode.
    const Texture panorama = makePanorama();
    const Shader cubemapShader = loadShader("cubemap.vs", "equirectangular.fs");
    const Shader irradianceShader = loadShader("cubemap.vs", "irradiance.fs");
    const Shader prefilterShader = loadShader("cubemap.vs", "prefilter.fs");
    const Shader brdfShader = loadShader("brdf.vs", "brdf.fs");
    const TextureCubemap environment = GenTextureCubemap(cubemapShader, panorama, 512);
    const TextureCubemap irradiance = GenTextureIrradiance(irradianceShader, environment, 32);
    const TextureCubemap prefilter = GenTexturePrefilter(prefilterShader, environment, 128);
    const Texture brdf = GenTextureBRDF(brdfShader, 256);
    zkEnableBackfaceCulling();

    // The sky: a cube round the camera, drawn first and without depth.
    Model sky = LoadModelFromMesh(GenMeshCube(1, 1, 1));
    sky.materials[0].shader = loadShader("skybox.vs", "skybox.fs");
    sky.materials[0].shader.locs[LOCSLOT_SAMPLER0 + MATSLOT_CUBE1] =
        GetShaderLocation(sky.materials[0].shader, "environment");
    SetMaterialTexture(&sky.materials[0], MATSLOT_CUBE1, environment);

    // The spheres share one material, whose maps the lit shader reads from the cube slots and an extra one.
    Model sphere = LoadModelFromMesh(GenMeshSphere(1, 32, 32));
    Material* lit = &sphere.materials[0];
    lit->shader = loadShader("lit.vs", "lit.fs");
    lit->shader.locs[LOCSLOT_MODEL] = GetShaderLocation(lit->shader, "matModel");
    lit->shader.locs[LOCSLOT_SAMPLER0 + MATSLOT_CUBE1] = GetShaderLocation(lit->shader, "irradianceMap");
    lit->shader.locs[LOCSLOT_SAMPLER0 + MATSLOT_CUBE2] = GetShaderLocation(lit->shader, "prefilterMap");
    lit->shader.locs[LOCSLOT_SAMPLER0 + MATSLOT_EXTRA1] = GetShaderLocation(lit->shader, "brdfMap");
    SetMaterialTexture(lit, MATSLOT_CUBE1, irradiance);
    SetMaterialTexture(lit, MATSLOT_CUBE2, prefilter);
    SetMaterialTexture(lit, MATSLOT_EXTRA1, brdf);
    SetMaterialTexture(lit, MATSLOT_DIFFUSE, (Texture){0});
    const int roughnessLocation = GetShaderLocation(lit->shader, "roughness");
    const int metalnessLocation = GetShaderLocation(lit->shader, "metalness");
    const int viewLocation = GetShaderLocation(lit->shader, "viewPosition");

    Camera camera = {{0, 2, 11}, {0, 0, 0}, {0, 1, 0}, 45, PROJ_PERSPECTIVE};
    SetCameraMode(camera, CAMMODE_FREE);
    const Color gold = {255, 200, 120, 255};
    while (!WindowShouldClose()) {
        UpdateCamera(&camera);
        SetShaderValue(lit->shader, viewLocation, &camera.position, SHVAL_VEC3);

        BeginDrawing();
        ClearBackground((Color){0, 0, 0, 255});
        BeginMode3D(camera);
        zkDisableBackfaceCulling();
        zkDisableDepthTest();
        DrawModel(sky, camera.position, 1, (Color){255, 255, 255, 255});
        zkEnableDepthTest();
        zkEnableBackfaceCulling();
        for (int i = 0; i < 5; i++) {
            const float roughness = i / 4.0f, metalness = 1;
            SetShaderValue(lit->shader, roughnessLocation, &roughness, SHVAL_FLOAT);
            SetShaderValue(lit->shader, metalnessLocation, &metalness, SHVAL_FLOAT);
            DrawModel(sphere, (Vector3){(i - 2) * 2.4f, 0, 0}, 1, gold);
        }
        EndMode3D();
        DrawText("smooth  ->  rough", 10, 10, 20, (Color){255, 255, 255, 255});
        EndDrawing();
    }

    UnloadShader(sky.materials[0].shader);
    UnloadShader(lit->shader);
    UnloadModel(sky);
    UnloadModel(sphere);
    UnloadTexture(brdf);
    UnloadTexture(prefilter);
    UnloadTexture(irradiance);
    UnloadTexture(environment);
    UnloadTexture(panorama);
    UnloadShader(brdfShader);
    UnloadShader(prefilterShader);
    UnloadShader(irradianceShader);
    UnloadShader(cubemapShader);
    CloseWindow();
    return 0;
}
