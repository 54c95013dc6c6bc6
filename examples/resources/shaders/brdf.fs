#version 120
// The scale and bias of a surface's reflectance at normal incidence: across, the cosine of the view angle; up,
// the roughness.
varying vec2 fragTexCoord;

const float PI = 3.14159265;
const int SAMPLES = 128;

float radicalInverse(int i)
{
    float result = 0.0, fraction = 0.5;
    for (int bit = 0; bit < 16; bit++) {
        if (i == 0) break;
        if (mod(float(i), 2.0) == 1.0) result += fraction;
        i = i / 2;
        fraction *= 0.5;
    }
    return result;
}

float geometry(float nDotX, float roughness)
{
    float k = roughness * roughness / 2.0;
    return nDotX / (nDotX * (1.0 - k) + k);
}

void main()
{
    float nDotV = max(fragTexCoord.x, 0.001), roughness = fragTexCoord.y, a = roughness * roughness;
    vec3 view = vec3(sqrt(1.0 - nDotV * nDotV), 0.0, nDotV);
    float scale = 0.0, bias = 0.0;
    for (int i = 0; i < SAMPLES; i++) {
        vec2 xi = vec2(float(i) / float(SAMPLES), radicalInverse(i));
        float phi = 2.0 * PI * xi.x;
        float cosTheta = sqrt((1.0 - xi.y) / (1.0 + (a * a - 1.0) * xi.y));
        float sinTheta = sqrt(max(1.0 - cosTheta * cosTheta, 0.0));
        vec3 halfway = vec3(cos(phi) * sinTheta, sin(phi) * sinTheta, cosTheta);
        vec3 light = normalize(2.0 * dot(view, halfway) * halfway - view);
        float nDotL = max(light.z, 0.0), nDotH = max(halfway.z, 0.0), vDotH = max(dot(view, halfway), 0.0);
        if (nDotL > 0.0) {
            float g = geometry(nDotV, roughness) * geometry(nDotL, roughness);
            float visibility = g * vDotH / (nDotH * nDotV);
            float fresnel = pow(1.0 - vDotH, 5.0);
            scale += (1.0 - fresnel) * visibility;
            bias += fresnel * visibility;
        }
    }
    gl_FragColor = vec4(scale / float(SAMPLES), bias / float(SAMPLES), 0.0, 1.0);
}
