// Negative of the frame; "time" (seconds) fades the effect in over the first half second.
#version 120

uniform sampler2D Texture0;
uniform float time;

void main() {
    vec3 colour = texture2D(Texture0, gl_TexCoord[0].st).rgb;
    float amount = clamp(time * 2.0, 0.0, 1.0);
    gl_FragColor = vec4(mix(colour, vec3(1.0) - colour, amount), 1.0);
}
