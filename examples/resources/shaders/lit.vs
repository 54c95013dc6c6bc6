#version 120
// A model lit by the environment: its normal and the direction to the eye, in the world.
attribute vec3 vertexPosition;
attribute vec3 vertexNormal;
uniform mat4 mvp;
uniform mat4 matModel;
uniform vec3 viewPosition;
varying vec3 normal;
varying vec3 toEye;

void main()
{
    vec4 world = matModel * vec4(vertexPosition, 1.0);
    normal = mat3(matModel) * vertexNormal;
    toEye = viewPosition - world.xyz;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
