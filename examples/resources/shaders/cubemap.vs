#version 120
// Draws the environment maps' capture cube, seen from its centre, with the direction to each point.
attribute vec3 vertexPosition;
uniform mat4 projection;
uniform mat4 view;
varying vec3 direction;

void main()
{
    direction = vertexPosition;
    gl_Position = projection * view * vec4(vertexPosition, 1.0);
}
