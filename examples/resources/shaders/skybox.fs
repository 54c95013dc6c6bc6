#version 120
uniform samplerCube environment;
varying vec3 direction;

void main()
{
    vec3 color = textureCube(environment, direction).rgb;
    gl_FragColor = vec4(color / (color + vec3(1.0)) * 2.0, 1.0);
}
