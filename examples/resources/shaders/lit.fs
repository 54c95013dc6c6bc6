#version 120
#extension GL_ARB_shader_texture_lod : require
// Diffuse light from the irradiance map, and mirrored light from the prefiltered map, whose five levels go from
// smooth to rough, scaled by the BRDF table.
uniform samplerCube irradianceMap;
uniform samplerCube prefilterMap;
uniform sampler2D brdfMap;
uniform vec4 colDiffuse;
uniform float roughness;
uniform float metalness;
varying vec3 normal;
varying vec3 toEye;

void main()
{
    vec3 n = normalize(normal), v = normalize(toEye), r = reflect(-v, n);
    float nDotV = max(dot(n, v), 0.0);
    vec3 albedo = colDiffuse.rgb;
    vec3 f0 = mix(vec3(0.04), albedo, metalness);
    vec2 brdf = texture2D(brdfMap, vec2(nDotV, roughness)).rg;
    vec3 specular = textureCubeLod(prefilterMap, r, roughness * 4.0).rgb * (f0 * brdf.x + brdf.y);
    vec3 diffuse = textureCube(irradianceMap, n).rgb * albedo * (1.0 - metalness);
    vec3 color = diffuse + specular;
    gl_FragColor = vec4(color / (color + vec3(1.0)) * 2.0, 1.0);
}
