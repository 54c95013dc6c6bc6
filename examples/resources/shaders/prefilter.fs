#version 120
// The environment as a surface of some roughness mirrors it, one roughness to each level of the map.
uniform samplerCube environment;
uniform float roughness;
varying vec3 direction;

const float PI = 3.14159265;
const int SAMPLES = 64;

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

vec3 sampleGgx(vec2 xi, vec3 normal, float a)
{
    float phi = 2.0 * PI * xi.x;
    float cosTheta = sqrt((1.0 - xi.y) / (1.0 + (a * a - 1.0) * xi.y));
    float sinTheta = sqrt(max(1.0 - cosTheta * cosTheta, 0.0));
    vec3 up = abs(normal.z) < 0.999 ? vec3(0.0, 0.0, 1.0) : vec3(1.0, 0.0, 0.0);
    vec3 tangent = normalize(cross(up, normal));
    vec3 bitangent = cross(normal, tangent);
    return normalize(tangent * cos(phi) * sinTheta + bitangent * sin(phi) * sinTheta + normal * cosTheta);
}

void main()
{
    vec3 normal = normalize(direction);
    float a = roughness * roughness;
    vec3 sum = vec3(0.0);
    float weight = 0.0;
    for (int i = 0; i < SAMPLES; i++) {
        vec3 halfway = sampleGgx(vec2(float(i) / float(SAMPLES), radicalInverse(i)), normal, a);
        vec3 light = normalize(2.0 * dot(normal, halfway) * halfway - normal);
        float nDotL = dot(normal, light);
        if (nDotL > 0.0) {
            sum += textureCube(environment, light).rgb * nDotL;
            weight += nDotL;
        }
    }
    gl_FragColor = vec4(sum / max(weight, 0.0001), 1.0);
}
