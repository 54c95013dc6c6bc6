#version 120
// The light that a matte surface facing each direction receives from the whole environment.
uniform samplerCube environment;
varying vec3 direction;

const float PI = 3.14159265;
const float STEP = 0.1;

void main()
{
    vec3 normal = normalize(direction);
    vec3 up = abs(normal.y) < 0.999 ? vec3(0.0, 1.0, 0.0) : vec3(1.0, 0.0, 0.0);
    vec3 right = normalize(cross(up, normal));
    up = cross(normal, right);

    vec3 sum = vec3(0.0);
    float samples = 0.0;
    for (float phi = 0.0; phi < 2.0 * PI; phi += STEP) {
        for (float theta = 0.0; theta < 0.5 * PI; theta += STEP) {
            vec3 tangent = vec3(sin(theta) * cos(phi), sin(theta) * sin(phi), cos(theta));
            vec3 sample = tangent.x * right + tangent.y * up + tangent.z * normal;
            sum += textureCube(environment, sample).rgb * cos(theta) * sin(theta);
            samples += 1.0;
        }
    }
    gl_FragColor = vec4(PI * sum / samples, 1.0);
}
