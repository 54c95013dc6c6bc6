#version 120
// Draws a cube around the camera that never moves with it, so its faces look infinitely far away.
attribute vec3 vertexPosition;
uniform mat4 projection;
uniform mat4 view;
varying vec3 direction;

void main()
{
    direction = vertexPosition;
    mat4 turn = mat4(mat3(view[0].xyz, view[1].xyz, view[2].xyz));
    gl_Position = (projection * turn * vec4(vertexPosition, 1.0)).xyww;
}
