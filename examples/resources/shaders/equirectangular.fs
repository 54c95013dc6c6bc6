#version 120
// Turns a panorama (longitude across, latitude down, as images are stored) into the faces of a cube map.
uniform sampler2D panorama;
varying vec3 direction;

const vec2 inverseAtan = vec2(0.1591549, 0.3183099);

void main()
{
    vec3 d = normalize(direction);
    vec2 uv = vec2(atan(d.z, d.x), -asin(clamp(d.y, -1.0, 1.0))) * inverseAtan + 0.5;
    gl_FragColor = vec4(texture2D(panorama, uv).rgb, 1.0);
}
