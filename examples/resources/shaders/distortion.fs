#version 120
// Shows each eye's half of the stereo picture through a barrel lens, with its colours split a little apart.
uniform sampler2D texture0;
uniform vec2 leftLensCenter;
uniform vec2 rightLensCenter;
uniform vec2 leftScreenCenter;
uniform vec2 rightScreenCenter;
uniform vec2 scale;
uniform vec2 scaleIn;
uniform vec4 hmdWarpParam;
uniform vec4 chromaAbParam;
varying vec2 fragTexCoord;

void main()
{
    bool left = fragTexCoord.x < 0.5;
    vec2 lensCenter = left ? leftLensCenter : rightLensCenter;
    vec2 screenCenter = left ? leftScreenCenter : rightScreenCenter;

    vec2 theta = (fragTexCoord - lensCenter) * scaleIn;
    float rSq = dot(theta, theta);
    vec2 warped = theta * (hmdWarpParam.x + hmdWarpParam.y * rSq + hmdWarpParam.z * rSq * rSq +
                           hmdWarpParam.w * rSq * rSq * rSq);
    vec2 blue = lensCenter + scale * warped * (chromaAbParam.z + chromaAbParam.w * rSq);
    vec2 green = lensCenter + scale * warped;
    vec2 red = lensCenter + scale * warped * (chromaAbParam.x + chromaAbParam.y * rSq);

    vec2 lower = screenCenter - vec2(0.25, 0.5), upper = screenCenter + vec2(0.25, 0.5);
    if (any(lessThan(blue, lower)) || any(greaterThan(blue, upper))) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
        return;
    }
    gl_FragColor = vec4(texture2D(texture0, red).r, texture2D(texture0, green).g, texture2D(texture0, blue).b, 1.0);
}
