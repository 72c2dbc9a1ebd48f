// The frame mixed with the six captured before it (Texture1 newest ... Texture6 oldest), each
// earlier frame weighing less; "strength" 0 shows the frame alone.
#version 120

uniform sampler2D Texture0;
uniform sampler2D Texture1;
uniform sampler2D Texture2;
uniform sampler2D Texture3;
uniform sampler2D Texture4;
uniform sampler2D Texture5;
uniform sampler2D Texture6;
uniform float strength = 1.0;

void main() {
    vec2 uv = gl_TexCoord[0].st;
    float w = clamp(strength, 0.0, 1.0);
    vec3 sum = texture2D(Texture0, uv).rgb;
    float total = 1.0;
    float weight = 0.7 * w;
    sum += texture2D(Texture1, uv).rgb * weight; total += weight; weight *= 0.7;
    sum += texture2D(Texture2, uv).rgb * weight; total += weight; weight *= 0.7;
    sum += texture2D(Texture3, uv).rgb * weight; total += weight; weight *= 0.7;
    sum += texture2D(Texture4, uv).rgb * weight; total += weight; weight *= 0.7;
    sum += texture2D(Texture5, uv).rgb * weight; total += weight; weight *= 0.7;
    sum += texture2D(Texture6, uv).rgb * weight; total += weight;
    gl_FragColor = vec4(sum / total, 1.0);
}
